#include "engine/storage/Prefs.h"

#include "engine/log/Debug.h"
#include "engine/log/PlayerNotices.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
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

// The data folder's single-instance lock, taken on the folder itself: a folder that holds the store
// cannot be deleted from under the game the way a lock file can, so a second copy never gets the lock
// while the first runs. flock locks belong to the open file description and the kernel drops them when
// the game dies, so a crash never leaves a stale lock behind. pairpath.lock beside the store only carries
// the holder's process id for the second copy's message.
class InstanceLock {
public:
    explicit InstanceLock(const fs::path& folder) : _holderPath(folder / "pairpath.lock") {
        _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_fd < 0) {
            throw PrefsError("Cannot open the data folder " + folder.string() + ": " + ErrnoText());
        }
        if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            ::close(_fd);
            if (error == EWOULDBLOCK) {
                throw PrefsError("Another copy of Pairpath is already running with the data folder " +
                                 folder.string() + ReadHolder() + ". Close it and start again.");
            }
            throw PrefsError("Cannot lock the data folder " + folder.string() + ": " + std::strerror(error));
        }
        WriteHolder();
    }
    ~InstanceLock() { ::close(_fd); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    void WriteHolder() const {
        auto text = std::to_string(::getpid()) + "\n";
        int fd = ::open(_holderPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) < 0) {
            Debug::LogWarning("Cannot write the process id into " + _holderPath.string() + ": " +
                              ErrnoText());
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }

    std::string ReadHolder() const {
        char buffer[32] = {};
        int fd = ::open(_holderPath.c_str(), O_RDONLY | O_CLOEXEC);
        auto count = fd < 0 ? -1 : ::read(fd, buffer, sizeof(buffer) - 1);
        if (fd >= 0) {
            ::close(fd);
        }
        if (count <= 0) {
            return {};
        }
        std::string pid(buffer, static_cast<std::size_t>(count));
        while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) {
            pid.pop_back();
        }
        return pid.empty() ? std::string() : " (process " + pid + ")";
    }

    fs::path _holderPath;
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

// One typed value as the store keeps it.
struct StoredValue {
    Kind ValueKind = Kind::Int;
    int Int = 0;
    float Float = 0;
    std::string Text;

    void Bind(sqlite3_stmt* statement, int column) const {
        switch (ValueKind) {
        case Kind::Int:
            sqlite3_bind_int(statement, column, Int);
            break;
        case Kind::Float:
            sqlite3_bind_double(statement, column, Float); // SQLite keeps a NaN as NULL
            break;
        case Kind::String:
            sqlite3_bind_text(statement, column, Text.data(), static_cast<int>(Text.size()), SQLITE_STATIC);
            break;
        }
    }
};

// One open database with its prepared statements. Statements are prepared once; keys and values are
// always bound, never spliced into SQL.
// A write the disk refuses (full, read-only, failing) is not dropped: it waits in memory, reads see it,
// and it is tried again before every later write, on Save and on Close. The first failure of a run of
// failures is logged, the rest only counted; when writes keep failing, the player is told once why
// progress can't be saved.
class Store {
public:
    static constexpr int FailuresBeforeTelling = 3;

    static std::unique_ptr<Store> Open(const fs::path& folder);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // nullopt deletes the key.
    void Write(std::string_view key, std::optional<StoredValue> value);
    void DeleteAll();
    std::optional<StoredValue> Read(std::string_view key);
    void Save();
    const fs::path& Path() const { return _path; }

private:
    Store(fs::path path, std::unique_ptr<InstanceLock> lock)
        : _path(std::move(path)), _lock(std::move(lock)) {}
    std::optional<OpenFailure> OpenDatabase();
    std::optional<OpenFailure> Configure();
    std::optional<OpenFailure> Prepare(const char* sql, sqlite3_stmt*& statement);
    std::optional<OpenFailure> CheckIntegrity();
    void CloseDatabase();
    std::string LastError() const { return _db ? sqlite3_errmsg(_db) : "out of memory"; }

    int Put(std::string_view key, const std::optional<StoredValue>& value);
    int Step(sqlite3_stmt* statement);
    // Writes everything still waiting; false when the disk refused again.
    bool RetryPending();
    // A full disk may have room once the write-ahead log is folded in and cut back.
    bool FreeSpace();
    void Failed(int code, std::string_view action, std::string_view key);
    void Succeeded();
    std::string WhyCannotSave(int code) const;

    fs::path _path;
    std::unique_ptr<InstanceLock> _lock;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _checkpoint = nullptr;

    std::map<std::string, std::optional<StoredValue>, std::less<>> _pending; // nullopt: a deletion
    bool _pendingDeleteAll = false;                                          // runs before the pending values
    int _failures = 0; // failed attempts since the last write that worked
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

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

std::string TimestampSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* CannotSaveTopic = "prefs.cannot-save";

// Renames a damaged store (and its write-ahead log) out of the way so that the player's old data is kept
// for inspection, and a fresh store can take its name. The player hears of it once, with the place.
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
    PlayerNotices::Post("prefs.moved-aside",
                        "Your saved progress could not be read, so the game starts afresh. The old save file "
                        "is kept as " +
                            aside.string() + ".");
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
    if (sqlite3_db_readonly(store->_db, "main") == 1) {
        // Playing on is better than refusing to start, but the player must know nothing is kept.
        Debug::LogWarning("The preference store " + store->_path.string() +
                          " is read-only; nothing can be saved");
        PlayerNotices::Post(CannotSaveTopic,
                            "Your progress can't be saved: " + store->WhyCannotSave(SQLITE_READONLY) + ".");
    }
    return store;
}

Store::~Store() {
    if (!RetryPending()) {
        std::string keys;
        for (const auto& [key, value] : _pending) {
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        }
        Debug::LogError("Prefs: the store closes with changes the disk refused; lost: " +
                        (_pendingDeleteAll ? std::string("the deletion of every key ") : std::string()) +
                        keys);
    }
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
    if (!failure) {
        failure = Configure();
    }
    if (!failure) {
        int created = sqlite3_exec(_db, CreateTableSql, nullptr, nullptr, nullptr);
        if (created != SQLITE_OK && sqlite3_db_readonly(_db, "main") != 1) {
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

// A write-ahead log (a set is one append, and a crash never leaves a half-written store), folded into the
// database often and cut back after each fold, so the log stays small on a small disk.
std::optional<OpenFailure> Store::Configure() {
    sqlite3_stmt* mode = nullptr;
    if (auto failure = Prepare("PRAGMA journal_mode=WAL", mode)) {
        return failure;
    }
    bool wal = sqlite3_step(mode) == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    if (!wal) {
        Debug::LogWarning("The preference store runs without a write-ahead log: " + LastError());
    }
    sqlite3_finalize(mode);
    for (const char* pragma :
         {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=64", "PRAGMA journal_size_limit=65536"}) {
        if (sqlite3_exec(_db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return OpenFailure{LastError(), false};
        }
    }
    return std::nullopt;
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

int Store::Step(sqlite3_stmt* statement) {
    StatementUse use(statement);
    return sqlite3_step(statement);
}

int Store::Put(std::string_view key, const std::optional<StoredValue>& value) {
    auto* statement = value ? _set : _delete;
    StatementUse use(statement);
    BindKey(statement, key);
    if (value) {
        sqlite3_bind_int(statement, 2, static_cast<int>(value->ValueKind));
        value->Bind(statement, 3);
    }
    return sqlite3_step(statement);
}

void Store::Write(std::string_view key, std::optional<StoredValue> value) {
    const bool earlierWritten = RetryPending();
    int code = Put(key, value);
    if (code != SQLITE_DONE && (code & 0xff) == SQLITE_FULL && FreeSpace()) {
        code = Put(key, value);
    }
    if (code == SQLITE_DONE) {
        if (auto it = _pending.find(key); it != _pending.end()) {
            _pending.erase(it);
        }
        if (earlierWritten) {
            Succeeded();
        }
        return;
    }
    const char* action = value ? "store" : "delete";
    _pending.insert_or_assign(std::string(key), std::move(value));
    Failed(code, action, key);
}

void Store::DeleteAll() {
    RetryPending();
    _pending.clear();
    int code = Step(_deleteAll);
    if (code == SQLITE_DONE) {
        _pendingDeleteAll = false;
        Succeeded();
        return;
    }
    _pendingDeleteAll = true;
    Failed(code, "delete", "all keys");
}

bool Store::RetryPending() {
    if (_pending.empty() && !_pendingDeleteAll) {
        return true;
    }
    if (_pendingDeleteAll) {
        int code = Step(_deleteAll);
        if (code != SQLITE_DONE) {
            Failed(code, "delete", "all keys");
            return false;
        }
        _pendingDeleteAll = false;
    }
    while (!_pending.empty()) {
        auto it = _pending.begin();
        int code = Put(it->first, it->second);
        if (code != SQLITE_DONE && (code & 0xff) == SQLITE_FULL && FreeSpace()) {
            code = Put(it->first, it->second);
        }
        if (code != SQLITE_DONE) {
            Failed(code, it->second ? "store" : "delete", it->first);
            return false;
        }
        _pending.erase(it);
    }
    Succeeded();
    return true;
}

bool Store::FreeSpace() {
    StatementUse use(_checkpoint);
    return sqlite3_step(_checkpoint) == SQLITE_ROW && sqlite3_column_int(_checkpoint, 0) == 0;
}

void Store::Failed(int code, std::string_view action, std::string_view key) {
    if (++_failures == 1) {
        Debug::LogError("Prefs: cannot " + std::string(action) + " \"" + std::string(key) +
                        "\": " + LastError() +
                        "; the change is kept while the game runs and tried again with the next save");
    }
    if (_failures == FailuresBeforeTelling) {
        Debug::LogError("Prefs: saving keeps failing: " + WhyCannotSave(code));
        PlayerNotices::Post(CannotSaveTopic, "Your progress can't be saved: " + WhyCannotSave(code) +
                                                 ". The game keeps trying while it runs.");
    }
}

void Store::Succeeded() {
    if (_failures > 0) {
        Debug::Log("Prefs: saving works again after " + std::to_string(_failures) + " failed attempts");
    }
    _failures = 0;
}

std::string Store::WhyCannotSave(int code) const {
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "the disk holding " + _path.parent_path().string() + " is full";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return "the save file " + _path.string() + " can't be written (it or its folder is read-only)";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program holds the save file " + _path.string();
    case SQLITE_IOERR:
        return "the disk reports an error writing " + _path.string();
    default:
        return std::string(sqlite3_errstr(code)) + " (" + _path.string() + ")";
    }
}

std::optional<StoredValue> Store::Read(std::string_view key) {
    if (auto it = _pending.find(key); it != _pending.end()) {
        return it->second;
    }
    if (_pendingDeleteAll) {
        return std::nullopt;
    }
    StatementUse use(_get);
    BindKey(_get, key);
    int code = sqlite3_step(_get);
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE) {
            Debug::LogError("Prefs: cannot read \"" + std::string(key) + "\": " + LastError());
        }
        return std::nullopt;
    }
    StoredValue value;
    value.ValueKind = static_cast<Kind>(sqlite3_column_int(_get, 0));
    switch (value.ValueKind) {
    case Kind::Int:
        value.Int = sqlite3_column_int(_get, 1);
        break;
    case Kind::Float:
        value.Float = sqlite3_column_type(_get, 1) == SQLITE_NULL
                          ? std::nanf("")
                          : static_cast<float>(sqlite3_column_double(_get, 1));
        break;
    case Kind::String:
        value.Text = ColumnText(_get, 1);
        break;
    }
    return value;
}

// A checkpoint with synchronous=NORMAL syncs the log before copying it and the database after, so the
// whole store is on the disk when it returns.
void Store::Save() {
    RetryPending();
    StatementUse use(_checkpoint);
    int code = sqlite3_step(_checkpoint);
    if (code != SQLITE_ROW) {
        Debug::LogError("Prefs: cannot save the store: " + LastError());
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

// The value under the key when it has the wanted kind.
std::optional<StoredValue> ReadKind(std::string_view what, std::string_view key, Kind kind) {
    return WithStore(what, key, std::optional<StoredValue>(), [&](Store& store) {
        auto value = store.Read(key);
        return value && value->ValueKind == kind ? value : std::nullopt;
    });
}

void WriteValue(std::string_view what, std::string_view key, StoredValue value) {
    WithStore(what, key, [&](Store& store) { store.Write(key, std::move(value)); });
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
    WriteValue("SetInt", key, StoredValue{.ValueKind = Kind::Int, .Int = value});
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    auto value = ReadKind("GetInt", key, Kind::Int);
    return value ? value->Int : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) {
    WriteValue("SetFloat", key, StoredValue{.ValueKind = Kind::Float, .Float = value});
}

// A NaN is kept as NULL; the kind column still says float, so it reads back as NaN.
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    auto value = ReadKind("GetFloat", key, Kind::Float);
    return value ? value->Float : defaultValue;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    WriteValue("SetString", key, StoredValue{.ValueKind = Kind::String, .Text = std::string(value)});
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = ReadKind("GetString", key, Kind::String);
    return value ? std::move(value->Text) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return WithStore("HasKey", key, false, [&](Store& store) { return store.Read(key).has_value(); });
}

void Prefs::DeleteKey(std::string_view key) {
    WithStore("DeleteKey", key, [&](Store& store) { store.Write(key, std::nullopt); });
}

void Prefs::DeleteAll() {
    WithStore("DeleteAll", "", [](Store& store) { store.DeleteAll(); });
}

void Prefs::Save() {
    WithStore("Save", "", [](Store& store) { store.Save(); });
}

} // namespace engine
