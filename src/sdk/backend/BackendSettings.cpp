/*
 * Reads the backend's service addresses from a JSON file. Load first derives all three from a
 * common base address, then lets single keys replace them; each address passes through AddressAt,
 * which drops unusable values with a log line. A missing file gives default settings silently.
 */
#include "sdk/backend/BackendSettings.h"

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using engine::Debug;

// The address under `key`, when the file gives a usable one.
std::string AddressAt(const nlohmann::json& json, const char* key, const std::filesystem::path& file) {
    // An absent key is normal and not logged; the caller sees an empty string, as it does for a
    // refused value.
    if (!json.contains(key)) {
        return {};
    }
    const auto& value = json[key];
    if (value.is_string() && BackendSettings::IsWebAddress(value.get<std::string>())) {
        return value.get<std::string>();
    }
    Debug::LogError("Backend settings: \"" + std::string(key) + "\" in " + file.string() +
                    " is not an http or https address; ignored");
    return {};
}

} // namespace

bool BackendSettings::IsWebAddress(const std::string& url) {
    // The lengths are those of the prefixes, so a scheme with nothing after it is refused. Nothing
    // more of the address is checked, and upper-case schemes do not match.
    return (url.starts_with("http://") && url.size() > 7) || (url.starts_with("https://") && url.size() > 8);
}

BackendSettings BackendSettings::FromBaseUrl(std::string baseUrl) {
    // Trailing slashes go first so that the joined paths get exactly one: a base ending in
    // "/api//" yields "/api/db". The address is tested afterwards because stripping can eat into a
    // bare scheme.
    while (baseUrl.ends_with('/')) {
        baseUrl.pop_back();
    }
    if (!IsWebAddress(baseUrl)) {
        Debug::LogError("Backend settings: \"" + baseUrl +
                        "\" is not an http or https address; playing offline");
        return {};
    }
    return {baseUrl + "/db", baseUrl + "/analytics", baseUrl + "/crosspromo/version.json"};
}

BackendSettings BackendSettings::Load(const std::filesystem::path& folder) {
    auto file = folder / "backend.json";
    auto text = engine::AtomicFile::ReadText(file);
    if (!text) {
        return {};
    }
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below like an array or a number would.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        Debug::LogError("Backend settings: " + file.string() + " is not a JSON object; playing offline");
        return {};
    }
    BackendSettings settings;
    if (auto base = AddressAt(json, "url", file); !base.empty()) {
        settings = FromBaseUrl(base);
    }
    // Runs after the base so that single keys win. With "url" and "analytics_url" both valid, only
    // the analytics address differs from the derived set; a refused value leaves the derived one
    // in place.
    for (auto [key, field] : {std::pair{"database_url", &BackendSettings::DatabaseUrl},
                              std::pair{"analytics_url", &BackendSettings::AnalyticsUrl},
                              std::pair{"crosspromo_url", &BackendSettings::CrossPromoUrl}}) {
        if (auto address = AddressAt(json, key, file); !address.empty()) {
            settings.*field = address;
        }
    }
    return settings;
}

} // namespace sdk
