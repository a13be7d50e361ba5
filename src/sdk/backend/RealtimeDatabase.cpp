/*
 * Turns a path into one HTTP read of a JSON document. RealtimeDatabase holds the address and gives
 * out references, which carry their own copy of it, so a later SetUrl does not move them.
 * GetValueAsync checks the path before any request, and failures arrive through the task as
 * DatabaseError.
 */
#include "sdk/backend/RealtimeDatabase.h"

#include "engine/log/Debug.h"
#include "engine/net/HttpAsync.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace sdk {

RealtimeDatabase& RealtimeDatabase::DefaultInstance() {
    static RealtimeDatabase instance;
    return instance;
}

void RealtimeDatabase::SetUrl(std::string url) {
    while (url.ends_with('/')) {
        url.pop_back();
    }
    if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://")) {
        engine::Debug::LogError("Realtime database: the address must be http or https, not " + url);
        url.clear();
    }
    _url = std::move(url);
}

std::optional<DatabaseReference> RealtimeDatabase::RootReference() const {
    if (_url.empty()) {
        return std::nullopt;
    }
    return DatabaseReference(_url, "");
}

engine::Task<DataSnapshot> RealtimeDatabase::GetValueAsync(const std::string& path) const {
    auto root = RootReference();
    if (!root) {
        return engine::Task<DataSnapshot>::FromException(
            std::make_exception_ptr(DatabaseError("the realtime database has no address")));
    }
    return root->Child(path).GetValueAsync();
}

bool DatabaseReference::IsValidPath(const std::string& path) {
    std::stringstream keys(path);
    std::string key;
    int count = 0;
    while (std::getline(keys, key, '/')) {
        if (key.empty() ||
            key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") !=
                std::string::npos) {
            return false;
        }
        ++count;
    }
    // getline gives no empty last key for "a/b/", so the final slash needs its own test; an empty
    // path has no keys and fails, which makes the root itself unreadable.
    return count > 0 && !path.ends_with('/');
}

DatabaseReference DatabaseReference::Child(const std::string& path) const {
    // Nothing is checked here: "a" with child "b" gives "a/b", and a bad key shows up only when
    // the value is read.
    return DatabaseReference(_baseUrl, _path.empty() ? path : _path + "/" + path);
}

std::string DatabaseReference::Url() const {
    return _baseUrl + "/" + _path + ".json";
}

namespace {

// A coroutine of its own with everything by value: the reference it was started from is often a
// temporary that is gone before the answer arrives.
engine::Task<DataSnapshot> Read(std::string url, std::string path, engine::HttpOptions options) {
    auto result = co_await engine::GetAsync(std::move(url), options);
    if (!result.Succeeded()) {
        throw DatabaseError(result.Error);
    }
    // Whatever is served must at least be JSON: an error page or a file cut short is a fault, not a value.
    if (!nlohmann::json::accept(result.Body)) {
        throw DatabaseError("the value at " + path + " is not JSON");
    }
    co_return DataSnapshot(std::move(result.Body));
}

} // namespace

engine::Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
    if (!IsValidPath(_path)) {
        return engine::Task<DataSnapshot>::FromException(
            std::make_exception_ptr(DatabaseError("\"" + _path + "\" is not a database path")));
    }
    // Limits and timeouts come from the default instance, whichever instance made the reference.
    return Read(Url(), _path, RealtimeDatabase::DefaultInstance().Options);
}

} // namespace sdk
