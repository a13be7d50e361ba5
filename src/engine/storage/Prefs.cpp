#include "engine/storage/Prefs.h"

#include "engine/log/Debug.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// How a value is stored: the kind column says which getter may read it.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind "
                                       "INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* SetSql = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* GetSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
constexpr const char* CheckpointSql = "PRAGMA wal_checkpoint(TRUNCATE)";

std::string ErrnoText() {
    return std::strerror(errno);
}

// The data folder's single-instance lock. flock locks belong to the open file description, so a second
// process (or a second open of the file) cannot take it while this one holds it; the kernel drops it
// when the game dies, so a crash never leaves a stale lock behind.
class InstanceLock {
public:
    explicit InstanceLock(const fs::path& folder) {
        auto path = folder / "pairpath.lock";
        _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (_fd < 0) {
            throw PrefsError("Cannot create the lock file " + path.string() + ": " + ErrnoText());
        }
        if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            auto holder = ReadHolder();
            ::close(_fd);
            if (error == EWOULDBLOCK) {
                throw PrefsError("Another copy of Pairpath is already running with the data folder " +
                                 folder.string() + holder + ". Close it and start again.");
            }
            throw PrefsError("Cannot lock " + path.string() + ": " + std::strerror(error));
        }
        WriteHolder();
    }
    ~InstanceLock() { ::close(_fd); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    // The holder's process id, for the message a second copy shows.
    void WriteHolder() {
        auto text = std::to_string(::getpid()) + "\n";
        if (::ftruncate(_fd, 0) != 0 || ::pwrite(_fd, text.data(), text.size(), 0) < 0) {
            Debug::LogWarning("Cannot write the process id into the lock file: " + ErrnoText());
        }
    }

    std::string ReadHolder() const {
        char buffer[32] = {};
        auto count = ::pread(_fd, buffer, sizeof(buffer) - 1, 0);
        if (count <= 0) {
            return {};
        }
        std::string pid(buffer, static_cast<std::size_t>(count));
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) {
            pid.pop_back();
        }
        return pid.empty() ? std::string() : " (process " + pid + ")";
    }

    int _fd = -1;
};

struct OpenFailure {
    std::string Reason;
    bool Damaged = false; // the file is not a usable store (as opposed to a folder we cannot write)
};

bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// One open database with its prepared statements. Statements are prepared once; keys and values are
// always bound, never spliced into SQL.
class Store {
public:
    static std::unique_ptr<Store> Open(const fs::path& folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void Set(std::string_view key, Kind kind, const auto& bindValue);
    // Runs `read` on the value column when the key exists with the wanted kind.
    template <class T, class Read> T Get(std::string_view key, Kind kind, T fallback, Read read);
    bool Has(std::string_view key);
    void Delete(std::string_view key);
    void DeleteAll();
    void Save();
    const fs::path& Path() const { return _path; }

private:
    Store(fs::path path, std::unique_ptr<InstanceLock> lock)
        : _path(std::move(path)), _lock(std::move(lock)) {}
    std::optional<OpenFailure> OpenDatabase();
    std::optional<OpenFailure> Prepare(const char* sql, sqlite3_stmt*& statement);
    std::optional<OpenFailure> CheckIntegrity();
    void CloseDatabase();
    std::string LastError() const { return _db ? sqlite3_errmsg(_db) : "out of memory"; }
    void Fail(const std::string& action, std::string_view key) const;

    fs::path _path;
    std::unique_ptr<InstanceLock> _lock;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _checkpoint = nullptr;
};

// Resets a statement when the operation using it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string TimestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames a damaged store (and its write-ahead log) out of the way so that the player's old data is kept
// for inspection, and a fresh store can take its name.
void MoveAside(const fs::path& path, const std::string& reason) {
    auto base = path.string() + ".corrupt-" + TimestampSuffix();
    auto aside = fs::path(base);
    for (int n = 2; fs::exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        throw PrefsError("The preference store " + path.string() + " is damaged (" + reason +
                         ") and cannot be moved aside: " + error.message());
    }
    fs::path wal = path.string() + "-wal";
    if (fs::exists(wal)) {
        fs::rename(wal, aside.string() + "-wal", error);
    }
    fs::remove(path.string() + "-shm", error);
    Debug::LogError("The preference store " + path.string() + " is damaged (" + reason + "); moved it to " +
                    aside.string() + " and started a fresh store");
}

std::unique_ptr<Store> Store::Open(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw PrefsError("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
    auto store =
        std::unique_ptr<Store>(new Store(folder / "prefs.db", std::make_unique<InstanceLock>(folder)));
    auto failure = store->OpenDatabase();
    if (failure && failure->Damaged) {
        MoveAside(store->_path, failure->Reason);
        failure = store->OpenDatabase();
    }
    if (failure) {
        throw PrefsError("Cannot open the preference store " + store->_path.string() + ": " +
                         failure->Reason);
    }
    return store;
}

Store::~Store() {
    CloseDatabase();
}

void Store::CloseDatabase() {
    for (auto* statement : {_set, _get, _delete, _deleteAll, _checkpoint}) {
        sqlite3_finalize(statement);
    }
    _set = _get = _delete = _deleteAll = _checkpoint = nullptr;
    if (_db) {
        sqlite3_close_v2(_db);
    }
    _db = nullptr;
}

std::optional<OpenFailure> Store::OpenDatabase() {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(_path.c_str(), &_db, flags, nullptr);
    std::optional<OpenFailure> failure;
    if (code != SQLITE_OK) {
        failure = OpenFailure{LastError(), IsDamageCode(code)};
    } else {
        sqlite3_extended_result_codes(_db, 1);
        failure = CheckIntegrity();
    }
    sqlite3_stmt* mode = nullptr;
    if (!failure) {
        failure = Prepare("PRAGMA journal_mode=WAL", mode);
    }
    if (!failure) {
        bool wal = sqlite3_step(mode) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
        if (!wal) {
            Debug::LogWarning("The preference store runs without a write-ahead log: " + LastError());
        }
        sqlite3_finalize(mode);
    }
    if (!failure && sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = OpenFailure{LastError(), false};
    }
    if (!failure) {
        int created = sqlite3_exec(_db, CreateTableSql, nullptr, nullptr, nullptr);
        if (created != SQLITE_OK) {
            failure = OpenFailure{LastError(), IsDamageCode(created)};
        }
    }
    for (auto [sql, statement] : {std::pair{SetSql, &_set},
                                  {GetSql, &_get},
                                  {DeleteSql, &_delete},
                                  {DeleteAllSql, &_deleteAll},
                                  {CheckpointSql, &_checkpoint}}) {
        if (!failure) {
            failure = Prepare(sql, *statement);
        }
    }
    if (failure) {
        CloseDatabase();
    }
    return failure;
}

std::optional<OpenFailure> Store::Prepare(const char* sql, sqlite3_stmt*& statement) {
    int code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code == SQLITE_OK) {
        return std::nullopt;
    }
    return OpenFailure{LastError(), IsDamageCode(code)};
}

std::optional<OpenFailure> Store::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    // A few findings are enough for the log; the damaged file is kept for a closer look.
    if (auto failure = Prepare("PRAGMA integrity_check(3)", check)) {
        return failure;
    }
    int code = sqlite3_step(check);
    std::optional<OpenFailure> failure;
    if (code == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string result = text ? text : "";
        std::replace(result.begin(), result.end(), '\n', ' ');
        if (result != "ok") {
            failure = OpenFailure{"integrity check: " + result, true};
        }
    } else {
        failure = OpenFailure{LastError(), IsDamageCode(code)};
    }
    sqlite3_finalize(check);
    return failure;
}

void Store::Fail(const std::string& action, std::string_view key) const {
    Debug::LogError("Prefs: cannot " + action + " \"" + std::string(key) + "\": " + LastError());
}

void Store::Set(std::string_view key, Kind kind, const auto& bindValue) {
    StatementUse use(_set);
    BindKey(_set, key);
    sqlite3_bind_int(_set, 2, static_cast<int>(kind));
    bindValue(_set, 3);
    if (sqlite3_step(_set) != SQLITE_DONE) {
        Fail("store", key);
    }
}

template <class T, class Read> T Store::Get(std::string_view key, Kind kind, T fallback, Read read) {
    StatementUse use(_get);
    BindKey(_get, key);
    int code = sqlite3_step(_get);
    if (code == SQLITE_ROW) {
        if (sqlite3_column_int(_get, 0) == static_cast<int>(kind)) {
            return read(_get, 1);
        }
    } else if (code != SQLITE_DONE) {
        Fail("read", key);
    }
    return fallback;
}

bool Store::Has(std::string_view key) {
    StatementUse use(_get);
    BindKey(_get, key);
    int code = sqlite3_step(_get);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Fail("read", key);
    }
    return code == SQLITE_ROW;
}

void Store::Delete(std::string_view key) {
    StatementUse use(_delete);
    BindKey(_delete, key);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        Fail("delete", key);
    }
}

void Store::DeleteAll() {
    StatementUse use(_deleteAll);
    if (sqlite3_step(_deleteAll) != SQLITE_DONE) {
        Fail("delete", "all keys");
    }
}

// A checkpoint with synchronous=NORMAL syncs the log before copying it and the database after, so the
// whole store is on the disk when it returns.
void Store::Save() {
    StatementUse use(_checkpoint);
    int code = sqlite3_step(_checkpoint);
    if (code != SQLITE_ROW) {
        Fail("save", "the store");
    } else if (sqlite3_column_int(_checkpoint, 0) != 0) {
        Debug::LogWarning("Prefs: the store is busy; the save did not finish");
    }
}

struct PrefsState {
    std::mutex Mutex;
    std::unique_ptr<Store> Open;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Runs `action` on the open store under the lock; without a store it logs the misuse and gives `fallback`.
template <class T, class Action>
T WithStore(std::string_view what, std::string_view key, T fallback, Action action) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Open) {
        Debug::LogError("Prefs: " + std::string(what) + " \"" + std::string(key) + "\" before Prefs::Open");
        return fallback;
    }
    return action(*state.Open);
}

template <class Action> void WithStore(std::string_view what, std::string_view key, Action action) {
    WithStore(what, key, 0, [&](Store& store) {
        action(store);
        return 0;
    });
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

} // namespace

void Prefs::Open(const std::filesystem::path& folder) {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Open.reset(); // releases the instance lock before a reopen of the same folder takes it
    state.Open = Store::Open(folder);
}

void Prefs::Close() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Open.reset();
}

bool Prefs::IsOpen() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Open != nullptr;
}

std::filesystem::path Prefs::DatabasePath() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Open ? state.Open->Path() : std::filesystem::path();
}

void Prefs::SetInt(std::string_view key, int value) {
    WithStore("SetInt", key, [&](Store& store) {
        store.Set(key, Kind::Int, [&](sqlite3_stmt* s, int column) { sqlite3_bind_int(s, column, value); });
    });
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return WithStore("GetInt", key, defaultValue, [&](Store& store) {
        return store.Get(key, Kind::Int, defaultValue,
                         [](sqlite3_stmt* s, int column) { return sqlite3_column_int(s, column); });
    });
}

// SQLite keeps a NaN as NULL; the kind column still says float, so NULL reads back as NaN.
void Prefs::SetFloat(std::string_view key, float value) {
    WithStore("SetFloat", key, [&](Store& store) {
        store.Set(key, Kind::Float,
                  [&](sqlite3_stmt* s, int column) { sqlite3_bind_double(s, column, value); });
    });
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return WithStore("GetFloat", key, defaultValue, [&](Store& store) {
        return store.Get(key, Kind::Float, defaultValue, [](sqlite3_stmt* s, int column) {
            if (sqlite3_column_type(s, column) == SQLITE_NULL) {
                return std::nanf("");
            }
            return static_cast<float>(sqlite3_column_double(s, column));
        });
    });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    WithStore("SetString", key, [&](Store& store) {
        store.Set(key, Kind::String, [&](sqlite3_stmt* s, int column) {
            sqlite3_bind_text(s, column, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        });
    });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return WithStore("GetString", key, std::string(defaultValue), [&](Store& store) {
        return store.Get(key, Kind::String, std::string(defaultValue), ColumnText);
    });
}

bool Prefs::HasKey(std::string_view key) {
    return WithStore("HasKey", key, false, [&](Store& store) { return store.Has(key); });
}

void Prefs::DeleteKey(std::string_view key) {
    WithStore("DeleteKey", key, [&](Store& store) { store.Delete(key); });
}

void Prefs::DeleteAll() {
    WithStore("DeleteAll", "", [](Store& store) { store.DeleteAll(); });
}

void Prefs::Save() {
    WithStore("Save", "", [](Store& store) { store.Save(); });
}

} // namespace engine
