/*
 * Keeps a list of applications to promote and fetches the icon of the next one. At start the
 * cached list is used at once, then a version document is requested; only a higher data_version
 * there leads to a download of the full list, which replaces the one in memory and in the cache.
 * These steps share promo_data, which is null until a list is found. The downloads are coroutines
 * that go through Download(), which gives nothing once the component is gone, so they stop there
 * before touching a member.
 */
#include "services/CrossPromo.h"

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/net/HttpAsync.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

namespace RizuvEzarez {
namespace {

using engine::Debug;

constexpr const char* Prefix = "CrossPromo: ";
// Sits in the list beside the application entries, so code that counts or removes applications has
// to skip it.
constexpr const char* VersionKey = "data_version";

void Log(const std::string& text) {
    Debug::Log(Prefix + text);
}

void LogError(const std::string& text) {
    Debug::LogError(Prefix + text);
}

// The text of an entry's field, or "" when it is missing or no text.
std::string TextField(const JsonObject& entry, const char* key) {
    // The const operator[] must not be used with an absent key, so contains() has to come first.
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) {
        return "";
    }
    return entry[key].get<std::string>();
}

bool BoolField(const JsonObject& entry, const char* key) {
    // Strict about the type: a missing field, the number 1 and the text "true" all count as false.
    return entry.is_object() && entry.contains(key) && entry[key].is_boolean() && entry[key].get<bool>();
}

// The packaged picture's name: every ".jpg" and ".png" in the file name goes, not only the last one.
std::string WithoutPictureExtension(std::string name) {
    // "icon.png.jpg" loses ".jpg" first and ".png" second, which gives "icon".
    for (const char* extension : {".jpg", ".png"}) {
        for (auto at = name.find(extension); at != std::string::npos; at = name.find(extension, at)) {
            // Both extensions are four characters long; one of another length would need its own
            // count here.
            name.erase(at, 4);
        }
    }
    return name;
}

// The length of a UTF-8 text in characters: a list with "é" in a name is one character longer per
// letter, not two.
std::size_t CharacterCount(const std::string& text) {
    // Skips bytes of the form 10xxxxxx, the continuation bytes of UTF-8. "é" is C3 A9: C3 is
    // counted, while A9 masks to 80 and is not.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

} // namespace

CrossPromo::CrossPromo()
    : _cache({Prefix, std::string(Prefix) + "Error during version check! Using default values!", false}) {}

CrossPromo::~CrossPromo() = default;

void CrossPromo::Awake() {
    Singleton::Awake();
    if (doNotClear) {
        return;
    }
    Initialize();
}

void CrossPromo::Initialize() {
    // The cached list goes first, so an icon can be chosen before the network answers. It is
    // filtered anew at each start, since the cache holds the list as it was downloaded.
    promo_data = LoadJsonFromLocal("crosspromo.dat");
    if (promo_data) {
        DeleteCurrentAppFromList();
        RemoveDisabledApps();
        PreloadNext();
    }
    // A stored address wins over the default even when it is empty, and an empty one turns the
    // check off.
    auto address = engine::Prefs::HasKey("crosspromo_url") ? engine::Prefs::GetString("crosspromo_url")
                                                           : sDefaultCrosspromoURL;
    if (address.empty()) {
        Log("No cross-promotion address is set; the list is not checked");
        return;
    }
    LoadJsonFromServer(address);
}

std::shared_ptr<JsonObject> CrossPromo::LoadJsonFromLocal(const std::string& sFileName) const {
    return _cache.Load(sFileName);
}

void CrossPromo::SaveJsonToLocal(const std::string& sFileName, const JsonObject& objJson) const {
    _cache.Save(sFileName, objJson);
}

void CrossPromo::DeleteCurrentAppFromList() {
    if (!promo_data) {
        return;
    }
    const std::string self(engine::Application::Identifier());
    for (auto it = promo_data->begin(); it != promo_data->end(); ++it) {
        if (it.key() != self && TextField(it.value(), "ios_bundle_id") != self) {
            continue;
        }
        // The switch for this game is in its own entry, so it is read before the entry is erased.
        // Without such an entry the flag keeps its value.
        bCrossPromoEnabled = BoolField(it.value(), "enable_cross_promo");
        Log(bCrossPromoEnabled ? "Enabled!" : "Disabled!");
        promo_data->erase(it);
        // erase() leaves the iterator unusable, so the walk ends here and at most one entry is
        // removed.
        return;
    }
}

bool CrossPromo::RemoveDisabled() {
    if (!promo_data) {
        return false;
    }
    for (auto it = promo_data->begin(); it != promo_data->end(); ++it) {
        // data_version is kept, because OnDataVersionReceived() compares the server's number with
        // it.
        if (it.key() != VersionKey && !BoolField(it.value(), "enabled_android")) {
            promo_data->erase(it);
            return true;
        }
    }
    return false;
}

void CrossPromo::RemoveDisabledApps() {
    // The walk starts over after each removal. Each true means one entry fewer, so the loop ends,
    // at the latest when only data_version is left.
    while (RemoveDisabled()) {
    }
}

std::vector<std::string> CrossPromo::AppKeys() const {
    std::vector<std::string> keys;
    if (promo_data) {
        for (const auto& [key, value] : promo_data->items()) {
            if (key != VersionKey) {
                keys.push_back(key);
            }
        }
    }
    return keys;
}

std::string CrossPromo::GetNextPromoKey() {
    auto keys = AppKeys();
    int i = iPromoIndex;
    // Steps first and reads afterwards: with three keys an index of 0 gives keys[1], then keys[2],
    // then 3 >= 3 wraps to keys[0]. An index left over from a longer list wraps the same way.
    iPromoIndex = i + 1;
    // Counted over the applications alone, so a list without "data_version" still reaches its last entry.
    if (i + 1 >= static_cast<int>(keys.size())) {
        iPromoIndex = 0;
    }
    // With no applications the wrapped index 0 is not below the size 0, and the caller gets an
    // empty key.
    return iPromoIndex < static_cast<int>(keys.size()) ? keys[static_cast<std::size_t>(iPromoIndex)] : "";
}

void CrossPromo::PreloadNext() {
    Log("Preload next advert");
    if (!promo_data) {
        return;
    }
    sCurrentKey = GetNextPromoKey();
    Log("Next advert is [" + sCurrentKey + "]");
    // An empty key must not reach operator[] below, which would add an entry of that name to the
    // list.
    if (sCurrentKey.empty()) {
        return;
    }
    nDownloading = 0;
    const auto& entry = (*promo_data)[sCurrentKey];
    auto file = TextField(entry, "icon_filename");
    auto link = TextField(entry, "icon_link");
    if (file.empty() || link.empty()) {
        LogError("The entry [" + sCurrentKey + "] has no icon_filename or icon_link; its icon is skipped");
        return;
    }
    PreloadImage(file, link);
}

// Takes names of 1 to 128 characters made of letters, digits, '_', '-' and '.', ending in
// lower-case .png or .jpg. "icon_2.png" passes; "icon.PNG", "a/b.png" and "a..b.png" do not. The
// name comes from the list and becomes part of a file path, so separators are refused.
bool CrossPromo::IsSafeFileName(const std::string& sFileName) {
    if (sFileName.empty() || sFileName.size() > 128 || sFileName.front() == '.') {
        return false;
    }
    // The unsigned char matters: std::isalnum is undefined for the negative values a plain char
    // can hold.
    bool plain = std::all_of(sFileName.begin(), sFileName.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
    bool picture = sFileName.ends_with(".png") || sFileName.ends_with(".jpg");
    return plain && picture && sFileName.find("..") == std::string::npos;
}

void CrossPromo::PreloadImage(const std::string& sFileName, const std::string& sFileURL) {
    if (!IsSafeFileName(sFileName)) {
        LogError("Refused the icon file name [" + sFileName +
                 "]: only a plain .png or .jpg file name is taken");
        return;
    }
    // Looks nearest first: the packaged picture, then the cache folder, then the network. Packaged
    // pictures are looked up without the extension, files in the folder with it.
    if (engine::Resources::PicturePath("crosspromo/" + WithoutPictureExtension(sFileName))) {
        Log("Image present in Resources [crosspromo/" + sFileName + "]");
    } else if (IsFileExistsOnSDCard(sFileName)) {
        Log("Image present on SDCard [" + sFileName + "]");
    } else {
        LoadImageFromServer(sFileName, sFileURL);
    }
}

void CrossPromo::LoadImageFromServer(const std::string& sFileName, const std::string& sFileURL) {
    if (!IsSafeFileName(sFileName)) {
        LogError("Refused the icon file name [" + sFileName +
                 "]: only a plain .png or .jpg file name is taken");
        return;
    }
    ++nDownloading;
    engine::Forget(LoadImageFromHttp(sFileName, sFileURL));
}

// Joins without a check of its own, so callers test the name with IsSafeFileName() first.
std::filesystem::path CrossPromo::GetLocalPath(const std::string& sFileName) {
    return LocalJsonCache::Folder() / sFileName;
}

bool CrossPromo::IsFileExistsOnSDCard(const std::string& sFileName) {
    std::error_code ignored;
    // A refused name is not looked up on disk. A file system error reads as "not there", which
    // makes PreloadImage() download the icon.
    return IsSafeFileName(sFileName) && std::filesystem::is_regular_file(GetLocalPath(sFileName), ignored);
}

bool CrossPromo::SaveImageToFile(const std::string& sSaveName, std::span<const std::uint8_t> data) {
    if (!IsSafeFileName(sSaveName)) {
        LogError("Refused the icon file name [" + sSaveName +
                 "]: only a plain .png or .jpg file name is taken");
        return false;
    }
    auto path = GetLocalPath(sSaveName);
    if (!engine::AtomicFile::Write(path, data)) {
        return false;
    }
    Log("File saved! [" + path.string() + "]");
    return true;
}

namespace {

// One GET for any of the three downloads: the body when it arrived and the promo is still there, else
// nothing (a failure is logged). Everything by value: the caller's strings may be gone by the answer.
engine::Task<std::optional<engine::HttpResult>> Download(engine::Ref<CrossPromo> self, std::string url,
                                                         engine::HttpOptions options) {
    auto result = co_await engine::GetAsync(url, options);
    // The component can be destroyed while the request is out; the Ref shows this, where a plain
    // pointer would not.
    if (!self) {
        co_return std::nullopt;
    }
    if (!result.Succeeded()) {
        LogError("A www error occurred during file loading: " + result.Error);
        co_return std::nullopt;
    }
    co_return std::optional(std::move(result));
}

} // namespace

engine::Task<void> CrossPromo::LoadImageFromHttp(std::string sFileName, std::string sURL) {
    Log("Load file [" + sFileName + "] from URL [" + sURL + "]");
    auto result = co_await Download(this, sURL, ImageOptions);
    // The coroutine keeps this as a plain pointer. A result in hand means the component still
    // exists, so members are used only after this test.
    if (!result) {
        co_return;
    }
    if (!SaveImageToFile(sFileName, result->Bytes())) {
        co_return;
    }
    --nDownloading;
    Log("File [" + sFileName + "] loaded from http! " + std::to_string(result->Body.size()) + " bytes");
}

void CrossPromo::LoadJsonFromServer(const std::string& sPromoDataURL) {
    // The lambda holds a plain this, which works because CheckJsonVersion() calls it only after
    // Download() has returned a result.
    engine::Forget(
        CheckJsonVersion(sPromoDataURL, [this](const std::string& sJson) { OnDataVersionReceived(sJson); }));
}

engine::Task<void> CrossPromo::CheckJsonVersion(std::string sURL, JsonDataReadyCallback callback) {
    Log("Check for new data on URL [" + sURL + "]");
    if (auto result = co_await Download(this, sURL, JsonOptions)) {
        callback(result->Body);
    }
}

void CrossPromo::OnDataVersionReceived(const std::string& sJson) {
    // With exceptions turned off, broken text parses to a discarded value, which is no object and
    // so ends as a missing version.
    auto document = JsonObject::parse(sJson, nullptr, false);
    auto server = document.is_object() ? LocalJsonCache::DataVersion(document) : std::nullopt;
    if (!server) {
        LogError("The version document has no integer data_version; the list stays as it is");
        return;
    }
    // The local version is read from the list itself and is 0 when there is no list or no integer
    // in it. Against a server version of 4, a local 3 downloads, while 4 or 5 does not.
    int local = promo_data ? LocalJsonCache::DataVersion(*promo_data).value_or(0) : 0;
    if (local >= *server) {
        Log("Data version uptodate! [" + std::to_string(local) + "]");
        return;
    }
    Log("New version available. [Server:" + std::to_string(*server) + "] [Local:" + std::to_string(local) +
        "]");
    engine::Forget(LoadJsonFromHttp("crosspromo.json", TextField(document, "data_pool")));
}

engine::Task<void> CrossPromo::LoadJsonFromHttp(std::string sFileName, std::string sURL) {
    Log("Load file [" + sFileName + "] from URL [" + sURL + "]");
    auto result = co_await Download(this, sURL, JsonOptions);
    if (!result) {
        co_return;
    }
    Log(result->Body);
    auto list = JsonObject::parse(result->Body, nullptr, false);
    // A list cut off mid-way or not an object leaves the list and its cache as they were.
    if (!list.is_object()) {
        LogError("The list from [" + sURL + "] is not a JSON object; the cached list stays");
        co_return;
    }
    promo_data = std::make_shared<JsonObject>(std::move(list));
    // Cuts the five characters of ".json", so "crosspromo.json" is saved as "crosspromo.dat", the
    // name Initialize() loads. Saving comes before the game's own entry is deleted, so the next
    // start can read enable_cross_promo from it again.
    SaveJsonToLocal(sFileName.substr(0, sFileName.size() - 5) + ".dat", *promo_data);
    DeleteCurrentAppFromList();
    PreloadNext();
    Log("File [" + sFileName + "] loaded from http! " + std::to_string(CharacterCount(result->Body)) +
        " bytes");
}

} // namespace RizuvEzarez
