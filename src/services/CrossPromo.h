#pragma once
// Keeps the list of the maker's other applications and their icons up to date. At start the newer of the
// cached "crosspromo.dat" and the packaged "crosspromo" is taken, the running application and the
// entries not promoted on Android are dropped, the next application in rotation is picked and its icon
// made sure of (packaged, already in the data folder, or downloaded there). Then the version document is
// fetched once; a newer list replaces the cached one (only after it arrived whole and parsed) and a pick
// is made from it. A file name from the server is a name, never a path: anything that could leave the
// data folder is refused with a logged error. Downloads resume on the main thread.
#include "engine/async/Task.h"
#include "engine/core/Singleton.h"
#include "engine/net/Http.h"
#include "services/LocalJsonCache.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace RizuvEzarez {

class CrossPromo : public engine::Singleton<CrossPromo> {
public:
    using JsonDataReadyCallback = std::function<void(const std::string& sJson)>;

    // The version document's address when the preference "crosspromo_url" is not set; empty: no check.
    std::string sDefaultCrosspromoURL;

    CrossPromo();
    ~CrossPromo() override;

    void Awake() override;

    void Initialize();
    std::shared_ptr<JsonObject> LoadJsonFromLocal(const std::string& sFileName) const;
    void SaveJsonToLocal(const std::string& sFileName, const JsonObject& objJson) const;
    void DeleteCurrentAppFromList();
    bool RemoveDisabled();
    void RemoveDisabledApps();
    std::string GetNextPromoKey();
    void PreloadNext();
    void PreloadImage(const std::string& sFileName, const std::string& sFileURL);
    void LoadImageFromServer(const std::string& sFileName, const std::string& sFileURL);
    static std::filesystem::path GetLocalPath(const std::string& sFileName);
    static bool IsFileExistsOnSDCard(const std::string& sFileName);
    bool SaveImageToFile(const std::string& sSaveName, std::span<const std::uint8_t> data);
    void LoadJsonFromServer(const std::string& sPromoDataURL);
    void OnDataVersionReceived(const std::string& sJson);

    // A plain file name ending .png or .jpg: no folders, no "..", nothing absolute, no odd characters.
    static bool IsSafeFileName(const std::string& sFileName);

    const JsonObject* PromoData() const { return promo_data.get(); }
    const std::string& CurrentKey() const { return sCurrentKey; }
    int Downloading() const { return nDownloading; }
    bool IsCrossPromoEnabled() const { return bCrossPromoEnabled; }

    engine::HttpOptions JsonOptions{.MaxBodyBytes = 1024 * 1024, .MaxRedirects = 3};
    engine::HttpOptions ImageOptions{.MaxBodyBytes = 4 * 1024 * 1024, .MaxRedirects = 3};

private:
    engine::Task<void> CheckJsonVersion(std::string sURL, JsonDataReadyCallback callback);
    engine::Task<void> LoadJsonFromHttp(std::string sFileName, std::string sURL);
    engine::Task<void> LoadImageFromHttp(std::string sFileName, std::string sURL);
    std::vector<std::string> AppKeys() const;

    LocalJsonCache _cache;
    int iPromoIndex = 0;
    std::string sCurrentKey;
    std::shared_ptr<JsonObject> promo_data;
    int nDownloading = 0;
    bool bCrossPromoEnabled = true;
};

} // namespace RizuvEzarez
