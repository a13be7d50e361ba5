/*
 * Stores events and user properties in SQLite through short-lived prepared statements. Append
 * inserts a row as unsent and then trims the table to its bound; Unsent reads the oldest waiting
 * rows, and MarkSent flips their flag by id. Sent rows stay until trimming needs their room. A
 * failed open leaves the handle null, which the public database methods test before they touch
 * SQLite.
 */
#include "sdk/backend/AnalyticsStore.h"

#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

namespace sdk {
namespace {

using engine::Debug;

// Every clause has IF NOT EXISTS because this runs at each open. AUTOINCREMENT never reuses an id,
// so marking an event that was trimmed meanwhile matches no row instead of hitting a newer event.
// The index serves the unsent queries, which filter on sent and order by id.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL, "
    "user_id TEXT NOT NULL, screen TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL, "
    "sent INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS events_unsent ON events(sent, id);"
    "CREATE TABLE IF NOT EXISTS user_properties(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// A prepared statement that finalizes itself; every value goes in through a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            Debug::LogError(std::string("Analytics store: ") + sqlite3_errmsg(db));
            _statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return _statement != nullptr; }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once. Append binds a temporary JSON
        // string that is gone before Run, so a borrowed pointer would dangle.
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, double value) { sqlite3_bind_double(_statement, index, value); }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    bool Row() { return _statement && sqlite3_step(_statement) == SQLITE_ROW; }
    bool Run() {
        if (!_statement) {
            return false;
        }
        int code = sqlite3_step(_statement);
        // The reset lets the same statement run again with new values, as MarkSent does for each
        // id; the step's result is saved first for the check below.
        sqlite3_reset(_statement);
        if (code != SQLITE_DONE && code != SQLITE_ROW) {
            Debug::LogError(std::string("Analytics store: ") + sqlite3_errmsg(_db));
            return false;
        }
        return true;
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(_statement, column); }
    double Real(int column) { return sqlite3_column_double(_statement, column); }
    std::string Text(int column) {
        // The text is fetched before its byte count, so the count belongs to the UTF-8 form. A
        // NULL column gives an empty string.
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                    : std::string();
    }

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

} // namespace

AnalyticsStore::AnalyticsStore(const std::filesystem::path& file, std::int64_t maxRows) : _maxRows(maxRows) {
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        Debug::LogError("Analytics store: cannot open " + file.string() + ": " + sqlite3_errmsg(_db));
        // SQLite usually hands back a handle even when opening fails; it supplies the message
        // above and still has to be closed.
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    // Waits up to 1000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(_db, 1000);
    // Write-ahead logging with NORMAL syncing keeps the insert per event cheap: a crash of the
    // game loses no committed row, though a power cut may lose the newest ones. The chain stops at
    // the first failure.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL") || !Execute(SchemaSql)) {
        Debug::LogError("Analytics store: " + file.string() + " is not usable; events are only logged");
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    _rows = RowCount();
}

AnalyticsStore::~AnalyticsStore() {
    // Statements are local to the methods, so none is still open here to make the close fail; a
    // null handle is accepted.
    sqlite3_close(_db);
}

bool AnalyticsStore::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Debug::LogError(std::string("Analytics store: ") + (error ? error : "unknown error"));
        // The message was allocated by SQLite and must go back through its own free function.
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::string AnalyticsStore::ParametersToJson(std::span<const AnalyticsParameter> parameters) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        // The visit keeps the type: integer 7 is written as 7 and text "7" in quotes. A repeated
        // name overwrites the earlier value, and a NaN or infinite number becomes null.
        std::visit([&](const auto& value) { object[parameter.Name] = value; }, parameter.Value);
    }
    // A text that is not valid UTF-8 is replaced rather than refused: the event still counts.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsStore::Append(double time, const std::string& userId, const std::string& screen,
                            const std::string& name, std::span<const AnalyticsParameter> parameters) {
    if (!_db) {
        return;
    }
    Statement insert(_db,
                     "INSERT INTO events(time, user_id, screen, name, params) VALUES(?1, ?2, ?3, ?4, ?5)");
    if (!insert) {
        return;
    }
    insert.Bind(1, time);
    insert.Bind(2, userId);
    insert.Bind(3, screen);
    insert.Bind(4, name);
    insert.Bind(5, ParametersToJson(parameters));
    if (insert.Run()) {
        ++_rows;
        Trim();
    }
}

// Runs after each insert. At a bound of 10,000, row 10,001 gives an excess of 1, so up to 501 sent
// rows are deleted and the next 500 inserts need no deletion.
void AnalyticsStore::Trim() {
    auto excess = RowCount() - _maxRows;
    if (excess <= 0) {
        return;
    }
    Statement sent(
        _db, "DELETE FROM events WHERE id IN (SELECT id FROM events WHERE sent = 1 ORDER BY id LIMIT ?1)");
    // Rows already uploaded go a twentieth of the bound at a time, so a full queue is not trimmed per event.
    sent.Bind(1, excess + _maxRows / 20);
    sent.Run();
    excess = RowCount() - _maxRows;
    if (excess <= 0) {
        return;
    }
    // An excess left at this point means the sent rows ran out, so the oldest rows by id are
    // unsent ones. Just the excess goes here, to lose as few events as possible.
    Statement unsent(_db, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
    unsent.Bind(1, excess);
    bool dropped = unsent.Run();
    _rows = RowCount();
    if (dropped) {
        Debug::LogWarning("Analytics store: the queue is full (" + std::to_string(_maxRows) +
                          " events); dropped the oldest " + std::to_string(excess) + " unsent");
    }
}

std::vector<StoredAnalyticsEvent> AnalyticsStore::Unsent(int limit) const {
    std::vector<StoredAnalyticsEvent> events;
    if (!_db) {
        return events;
    }
    Statement select(_db, "SELECT id, time, user_id, screen, name, params FROM events WHERE sent = 0 "
                          "ORDER BY id LIMIT ?1");
    select.Bind(1, static_cast<std::int64_t>(limit));
    while (select.Row()) {
        events.push_back(
            {select.Int(0), select.Real(1), select.Text(2), select.Text(3), select.Text(4), select.Text(5)});
    }
    return events;
}

void AnalyticsStore::MarkSent(std::span<const std::int64_t> ids) {
    if (!_db || ids.empty()) {
        return;
    }
    // One transaction makes the whole batch a single commit; without it each id would be committed
    // on its own.
    Execute("BEGIN");
    Statement update(_db, "UPDATE events SET sent = 1 WHERE id = ?1");
    for (auto id : ids) {
        update.Bind(1, id);
        update.Run();
    }
    Execute("COMMIT");
}

std::int64_t AnalyticsStore::UnsentCount() const {
    if (!_db) {
        return 0;
    }
    Statement count(_db, "SELECT COUNT(*) FROM events WHERE sent = 0");
    return count.Row() ? count.Int(0) : 0;
}

std::int64_t AnalyticsStore::RowCount() const {
    if (!_db) {
        return 0;
    }
    Statement count(_db, "SELECT COUNT(*) FROM events");
    return count.Row() ? count.Int(0) : 0;
}

void AnalyticsStore::SetUserProperty(const std::string& name, const std::string& value) {
    if (!_db) {
        return;
    }
    // The name is the primary key, so setting a property again replaces its value in place.
    Statement upsert(_db, "INSERT INTO user_properties(name, value) VALUES(?1, ?2) "
                          "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    upsert.Bind(1, name);
    upsert.Bind(2, value);
    upsert.Run();
}

std::map<std::string, std::string> AnalyticsStore::UserProperties() const {
    std::map<std::string, std::string> properties;
    if (!_db) {
        return properties;
    }
    Statement select(_db, "SELECT name, value FROM user_properties");
    while (select.Row()) {
        properties[select.Text(0)] = select.Text(1);
    }
    return properties;
}

} // namespace sdk
