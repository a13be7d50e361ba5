#pragma once
// The newer of a cached JSON document in the persistent data folder and the copy packaged with the game,
// as the backend's configuration and the cross-promotion list both keep theirs. The cache wins only when
// its "data_version" is strictly greater; equal versions, or a version that is missing or not an
// integer, leave the packaged copy in force, so an update that ships a newer default takes over at once.
// A cache that cannot be read counts as missing (two error lines); the cache is written atomically, so a
// failed write keeps the old one.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace RizuvEzarez {

using JsonObject = nlohmann::ordered_json;

class LocalJsonCache {
public:
    struct Messages {
        std::string Prefix;             // "Backend: ", "CrossPromo: "
        std::string VersionCheckFailed; // logged when a version is not an integer
        bool LogMissingPackaged = true; // a line when the game ships no copy
    };

    explicit LocalJsonCache(Messages messages) : _messages(std::move(messages)) {}

    // The document in force, or nothing when there is neither a cache nor a packaged copy.
    std::shared_ptr<JsonObject> Load(const std::string& fileName) const;
    void Save(const std::string& fileName, const JsonObject& object) const;

    static std::filesystem::path Folder();
    // "data_version" as an integer: a number, or a text of decimal digits.
    static std::optional<int> DataVersion(const JsonObject& object);
    // A JSON value as the text the game reads: a string's characters, a number's digits, True or False.
    static std::string ValueText(const JsonObject& value);
    // The whole text as a 32-bit signed decimal integer.
    static std::optional<int> ParseInt(const std::string& text);

private:
    std::shared_ptr<JsonObject> LoadCached(const std::string& fileName) const;
    std::shared_ptr<JsonObject> LoadPackaged(const std::string& fileName) const;
    void LogTwo(const std::string& what, const std::string& message) const;

    Messages _messages;
};

} // namespace RizuvEzarez
