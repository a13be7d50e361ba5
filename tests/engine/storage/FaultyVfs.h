#pragma once
// A SQLite file system over the platform's one that fails on demand, for the store's fault tests: while it
// lives it is the default, so Prefs::Open uses it. It can fail every write and sync from the n-th on (the
// disk gone), fail only the n-th (a passing fault), make the folder's files share a small amount of space
// (a full disk) and open database files read-only (a save file without write permission). Writes and
// syncs are counted from the last FailFrom/FailOnly.
#include <cstdint>
#include <filesystem>
#include <sqlite3.h>

namespace testing_support {

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    void FailFrom(int write, int code = SQLITE_IOERR_WRITE);
    void FailOnly(int write, int code = SQLITE_IOERR_WRITE);
    void FailNothing();
    // The files in `folder` may together hold this many bytes; a write that would need more is refused
    // with SQLITE_FULL. A negative limit lifts it.
    void LimitSpace(const std::filesystem::path& folder, std::int64_t bytes);
    void OpenDatabasesReadOnly(bool readOnly);

    int Writes() const;
    int Failures() const;
};

} // namespace testing_support
