#pragma once
// The analytics event queue on disk, <data>/analytics.db (SQLite). Every event is one row with its time,
// user id, screen and parameters as JSON; a row is marked sent once a batch holding it was accepted by
// the analytics server. The table is bounded: past MaxRows the oldest sent rows go first, and only when
// every row is still unsent are the oldest unsent ones dropped (with a warning), so the file never grows
// without end on a device that is always offline. User properties are kept beside the events, one row
// per name. Main thread only; a store that cannot be opened logs why and reports IsOpen() false.
#include "sdk/backend/AnalyticsParameter.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sqlite3;

namespace sdk {

struct StoredAnalyticsEvent {
    std::int64_t Id = 0;
    double Time = 0; // seconds since 1970
    std::string UserId;
    std::string Screen;
    std::string Name;
    std::string ParametersJson; // {"level_num":7,"play_time_sec":12.5}
};

class AnalyticsStore {
public:
    static constexpr std::int64_t DefaultMaxRows = 10'000;

    explicit AnalyticsStore(const std::filesystem::path& file, std::int64_t maxRows = DefaultMaxRows);
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    bool IsOpen() const { return _db != nullptr; }

    void Append(double time, const std::string& userId, const std::string& screen, const std::string& name,
                std::span<const AnalyticsParameter> parameters);
    // The oldest unsent events, at most `limit` of them, oldest first.
    std::vector<StoredAnalyticsEvent> Unsent(int limit) const;
    void MarkSent(std::span<const std::int64_t> ids);
    std::int64_t UnsentCount() const;
    std::int64_t RowCount() const;

    void SetUserProperty(const std::string& name, const std::string& value);
    std::map<std::string, std::string> UserProperties() const;

    static std::string ParametersToJson(std::span<const AnalyticsParameter> parameters);

private:
    bool Execute(const char* sql) const;
    void Trim();

    sqlite3* _db = nullptr;
    std::int64_t _maxRows;
    std::int64_t _rows = 0;
};

} // namespace sdk
