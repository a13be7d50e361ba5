/*
 * Reads a cached and a packaged JSON object under one file name and picks between them by version.
 * Load gets both from LoadCached and LoadPackaged, which turn a failure into two log lines and a
 * null result, then compares what DataVersion extracts through ValueText and ParseInt. Save writes
 * the copy that a later Load finds as the cache.
 */
#include "services/LocalJsonCache.h"

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace RizuvEzarez {

using engine::Debug;

std::filesystem::path LocalJsonCache::Folder() {
    return engine::DataFolder::Path();
}

std::string LocalJsonCache::ValueText(const JsonObject& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "True" : "False";
    }
    if (value.is_null()) {
        return "";
    }
    return value.dump();
}

std::optional<int> LocalJsonCache::ParseInt(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    auto end = text.find_last_not_of(" \t\r\n");
    // A blank text must leave here, because both positions are npos and the pointers below would
    // be out of range.
    if (begin == std::string::npos) {
        return std::nullopt;
    }
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars accepts no plus sign, so it is skipped: "+7" gives 7. In "+-7" the plus stays and
    // the parse fails, as it does for a lone "+".
    if (*first == '+' && last - first > 1 && first[1] != '-') {
        ++first;
    }
    int value = 0;
    auto [stop, error] = std::from_chars(first, last, value);
    // Both tests are needed: "12a" parses 12 but stops at the a, while 2147483648 is out of range
    // for an int.
    if (error != std::errc() || stop != last) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> LocalJsonCache::DataVersion(const JsonObject& object) {
    if (!object.is_object() || !object.contains("data_version")) {
        return std::nullopt;
    }
    const auto& version = object["data_version"];
    // Fractional numbers are refused even when whole: 2 and "2" give version 2, but 2.0 gives
    // none.
    if (!version.is_string() && !version.is_number_integer()) {
        return std::nullopt;
    }
    return ParseInt(ValueText(version));
}

void LocalJsonCache::LogTwo(const std::string& what, const std::string& message) const {
    Debug::LogError(_messages.Prefix + what);
    Debug::LogError(_messages.Prefix + message);
}

std::shared_ptr<JsonObject> LocalJsonCache::LoadCached(const std::string& fileName) const {
    auto path = Folder() / fileName;
    std::error_code error;
    // This form of exists does not throw, which matters outside the try; a failed check counts as
    // no cache.
    if (!std::filesystem::exists(path, error)) {
        return nullptr;
    }
    try {
        auto text = engine::AtomicFile::ReadText(path);
        if (!text) {
            throw std::runtime_error("cannot read " + path.string());
        }
        auto object = std::make_shared<JsonObject>(JsonObject::parse(*text));
        if (!object->is_object()) {
            throw std::runtime_error(path.string() + " does not hold a JSON object");
        }
        return object;
    } catch (const std::exception& e) {
        LogTwo("Load json exception!", e.what());
        return nullptr;
    }
}

std::shared_ptr<JsonObject> LocalJsonCache::LoadPackaged(const std::string& fileName) const {
    // Packaged assets are looked up without the .dat ending: config.dat becomes config, while
    // config.json keeps its full name.
    auto assetName = fileName.ends_with(".dat") ? fileName.substr(0, fileName.size() - 4) : fileName;
    try {
        auto text = engine::Resources::LoadText(assetName);
        // A missing text and a blank one both end as npos, so neither reaches the parser or logs
        // an error.
        auto begin = text ? text->find_first_not_of(" \t\r\n") : std::string::npos;
        if (begin == std::string::npos) {
            return nullptr;
        }
        auto object = std::make_shared<JsonObject>(JsonObject::parse(text->substr(begin)));
        if (object->is_null()) {
            return nullptr;
        }
        if (!object->is_object()) {
            throw std::runtime_error("the packaged " + assetName + " is not a JSON object");
        }
        return object;
    } catch (const std::exception& e) {
        LogTwo("Load json from resources exception!", e.what());
        return nullptr;
    }
}

std::shared_ptr<JsonObject> LocalJsonCache::Load(const std::string& fileName) const {
    auto cached = LoadCached(fileName);
    auto packaged = LoadPackaged(fileName);
    if (!packaged) {
        // Without a packaged copy the cache is returned whatever its version, and it may be null
        // itself.
        if (_messages.LogMissingPackaged) {
            Debug::Log(_messages.Prefix + "Packaged " + fileName + " not found");
        }
        return cached;
    }
    if (!cached) {
        return packaged;
    }
    auto cachedVersion = DataVersion(*cached);
    auto packagedVersion = DataVersion(*packaged);
    if (!cachedVersion || !packagedVersion) {
        Debug::LogError(_messages.VersionCheckFailed);
        return packaged;
    }
    // The versions are compared as numbers, so a cached "10" beats a packaged "9".
    return *cachedVersion > *packagedVersion ? cached : packaged;
}

void LocalJsonCache::Save(const std::string& fileName, const JsonObject& object) const {
    auto path = Folder() / fileName;
    Debug::Log(_messages.Prefix + "Save json to " + path.string());
    try {
        // Invalid UTF-8 is replaced instead of making dump throw, so one bad string can't prevent
        // the save.
        if (!engine::AtomicFile::Write(path,
                                       object.dump(-1, ' ', false, JsonObject::error_handler_t::replace))) {
            throw std::runtime_error("cannot write " + path.string());
        }
        Debug::Log(_messages.Prefix + "File saved! [" + path.string() + "]");
    } catch (const std::exception& e) {
        LogTwo("Save json exception!", e.what());
    }
}

} // namespace RizuvEzarez
