#pragma once
// Where the mobile backend lives: the realtime database, the analytics upload address and the
// cross-promotion version document. Each is empty when the game has none (it then plays offline with its
// packaged configuration). A developer points the game at a backend with --backend URL, or with the file
// <data>/backend.json:
//   {"url": "http://127.0.0.1:8765"}                      every address below this base, or
//   {"database_url": "...", "analytics_url": "...", "crosspromo_url": "..."}   each on its own.
// A base URL gives <url>/db, <url>/analytics and <url>/crosspromo/version.json (the layout of
// tools/dev-backend). Only http and https addresses are taken.
#include <filesystem>
#include <string>

namespace sdk {

struct BackendSettings {
    std::string DatabaseUrl;
    std::string AnalyticsUrl;
    std::string CrossPromoUrl;

    static BackendSettings FromBaseUrl(std::string baseUrl);
    // <folder>/backend.json, or no addresses when there is none; a faulty file is logged and ignored.
    static BackendSettings Load(const std::filesystem::path& folder);
    static bool IsWebAddress(const std::string& url);
    bool IsEmpty() const { return DatabaseUrl.empty() && AnalyticsUrl.empty() && CrossPromoUrl.empty(); }
};

} // namespace sdk
