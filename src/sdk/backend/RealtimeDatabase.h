#pragma once
// The mobile backend's realtime database, read over plain HTTP: the value at a path is
// GET <database-url>/<path>.json, so any static file server (tools/dev-backend among them) can serve a
// folder of JSON files as the database. Without a database address there is no root reference and every
// read faults. Paths are slash-separated keys of letters, digits, '_' and '-' only, so a path can never
// reach outside the database's address. Reads resume on the main thread.
#include "engine/async/Task.h"
#include "engine/net/Http.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace sdk {

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a read returned: the value as JSON text, exactly as served.
class DataSnapshot {
public:
    explicit DataSnapshot(std::string rawJson) : _rawJson(std::move(rawJson)) {}
    const std::string& GetRawJsonValue() const { return _rawJson; }
    // A missing key reads as the JSON text null.
    bool Exists() const { return _rawJson != "null"; }

private:
    std::string _rawJson;
};

class DatabaseReference {
public:
    DatabaseReference(std::string baseUrl, std::string path)
        : _baseUrl(std::move(baseUrl)), _path(std::move(path)) {}
    // A reference below this one; a path with an unsafe key gives a reference whose reads fault.
    DatabaseReference Child(const std::string& path) const;
    const std::string& Path() const { return _path; }
    std::string Url() const;
    engine::Task<DataSnapshot> GetValueAsync() const;

    static bool IsValidPath(const std::string& path);

private:
    std::string _baseUrl;
    std::string _path;
};

class RealtimeDatabase {
public:
    static RealtimeDatabase& DefaultInstance();

    // The database's address, such as "http://127.0.0.1:8765/db"; empty when there is none.
    void SetUrl(std::string url);
    const std::string& Url() const { return _url; }
    std::optional<DatabaseReference> RootReference() const;
    // A read of any path; faults when there is no address.
    engine::Task<DataSnapshot> GetValueAsync(const std::string& path) const;

    engine::HttpOptions Options{.ConnectTimeout = std::chrono::milliseconds(5'000),
                                .TotalTimeout = std::chrono::milliseconds(15'000),
                                .MaxBodyBytes = 1024 * 1024,
                                .MaxRedirects = 3};

private:
    std::string _url;
};

} // namespace sdk
