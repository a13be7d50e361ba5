/*
 * Registers a SQLite file system that wraps the platform's default one and forwards to it except
 * where a fault is set. SQLite calls Open, which builds a File in memory SQLite has allocated and
 * attaches the Methods table; later calls on that file arrive at the functions here, which unwrap
 * the inner file. Faults are decided in Open, Write and Sync. SQLite's callbacks are plain
 * functions, so settings and counters sit in one static object, and a second FaultyVfs must not be
 * created while one is alive.
 */
#include "FaultyVfs.h"

#include <cstring>
#include <string>
#include <system_error>

namespace testing_support {
namespace {

namespace fs = std::filesystem;

struct Faults {
    sqlite3_vfs* Base = nullptr;
    // SQLite keeps the pointer it is given at registration, so this must stay at a fixed address;
    // static storage provides that.
    sqlite3_vfs Vfs{};
    int Writes = 0;
    int Failures = 0;
    int FailAt = 0; // 0: none
    bool FailOnward = false;
    int Code = SQLITE_IOERR_WRITE;
    fs::path SpaceFolder;
    // Negative means no limit, while 0 refuses any write that makes a file grow.
    std::int64_t SpaceLimit = -1;
    bool ReadOnlyDatabases = false;
};

Faults faults;

// Our file: the platform's file follows this header in the same allocation.
struct File {
    // Must stay the first member: SQLite sees just this part, and Real casts its pointer back to
    // File.
    sqlite3_file Base;
    sqlite3_file* Real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->Real;
}

// Counts one write or sync and says whether it is to fail.
bool NextFails() {
    ++faults.Writes;
    // With FailAt 3, writes 3, 4, 5 and so on fail when FailOnward is set, and write 3 alone when
    // it is not. The count goes up in either case, so a run without faults also tells how many
    // writes there were.
    bool fails = faults.FailAt > 0 &&
                 (faults.FailOnward ? faults.Writes >= faults.FailAt : faults.Writes == faults.FailAt);
    faults.Failures += fails ? 1 : 0;
    return fails;
}

// Adds up the regular files directly in the folder, without its subfolders. A folder that cannot
// be opened counts as 0 bytes.
std::int64_t FolderBytes() {
    std::int64_t total = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(faults.SpaceFolder, error)) {
        if (entry.is_regular_file(error)) {
            total += static_cast<std::int64_t>(entry.file_size(error));
        }
    }
    return total;
}

bool OutOfSpace(sqlite3_file* file, int amount, sqlite3_int64 offset) {
    if (faults.SpaceLimit < 0) {
        return false;
    }
    sqlite3_int64 size = 0;
    Real(file)->pMethods->xFileSize(Real(file), &size);
    // Bytes by which the write extends the file: 4096 bytes at offset 4096 of a 4096-byte file
    // give 4096, at offset 0 they give 0. Overwriting existing content is therefore allowed even
    // on a full disk.
    auto growth = offset + amount - size;
    return growth > 0 && FolderBytes() + growth > faults.SpaceLimit;
}

int Close(sqlite3_file* file) {
    // The inner file has no method table if its open failed, and then there is nothing to close.
    int code = Real(file)->pMethods ? Real(file)->pMethods->xClose(Real(file)) : SQLITE_OK;
    return code;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Asked before the space check, so that a write refused for lack of space is counted in Writes
    // too.
    if (NextFails()) {
        return faults.Code;
    }
    if (OutOfSpace(file, amount, offset)) {
        ++faults.Failures;
        return SQLITE_FULL;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
// Neither counted nor made to fail, so a file can still be cut back to free space while the limit
// is in force.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    if (NextFails()) {
        // A failed sync reports its own code; the one given to FailFrom or FailOnly applies to
        // writes.
        return SQLITE_IOERR_FSYNC;
    }
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
// No memory-mapped reads: every page goes through Read, as the counting expects.
int Fetch(sqlite3_file* /*file*/, sqlite3_int64 /*offset*/, int /*amount*/, void** out) {
    *out = nullptr;
    // Success with a null page tells SQLite to fall back to xRead; an error code would fail the
    // read instead.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* /*file*/, sqlite3_int64 /*offset*/, void* /*page*/) {
    return SQLITE_OK;
}

// The order is fixed by SQLite's struct. Version 3 is what makes it look at Fetch and Unfetch, and
// version 2 added the four Shm entries that the write-ahead log needs.
const sqlite3_io_methods Methods = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs* /*vfs*/, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    // The inner file starts right behind our header, in the extra room the constructor asks for
    // through szOsFile.
    ours->Real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->Base.pMethods = nullptr;
    // Limited to the main database, so log and journal files keep their flags. Create has to go
    // together with read-write, since SQLite does not allow it with read-only.
    if (faults.ReadOnlyDatabases && (flags & SQLITE_OPEN_MAIN_DB)) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int code = faults.Base->xOpen(faults.Base, name, ours->Real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the inner
    // file's pointer, not the return code, gets that file closed exactly when it needs it.
    if (ours->Real->pMethods) {
        ours->Base.pMethods = &Methods;
    }
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return faults.Base->xDelete(faults.Base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return faults.Base->xAccess(faults.Base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return faults.Base->xFullPathname(faults.Base, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return faults.Base->xRandomness(faults.Base, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return faults.Base->xSleep(faults.Base, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return faults.Base->xCurrentTime(faults.Base, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return faults.Base->xGetLastError(faults.Base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return faults.Base->xCurrentTimeInt64(faults.Base, out);
}

} // namespace

FaultyVfs::FaultyVfs() {
    faults = Faults{};
    // Must run before our own registration below; afterwards the default would be this file
    // system, and its calls would forward to themselves.
    faults.Base = sqlite3_vfs_find(nullptr);
    auto& vfs = faults.Vfs;
    // Version 2 is needed for SQLite to use xCurrentTimeInt64.
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for a file: our header plus whatever the platform's file
    // takes.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + faults.Base->szOsFile;
    vfs.mxPathname = faults.Base->mxPathname;
    vfs.zName = "pairpath-faulty";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 1);
}

// Makes the platform's file system the default again. A store still open at this point keeps
// working, because its files go through the static table and state, which outlive this object.
FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&faults.Vfs);
    sqlite3_vfs_register(faults.Base, 1);
}

void FaultyVfs::FailFrom(int write, int code) {
    // Counting starts afresh here, so write 1 is the first one after this call, whatever opening
    // the store has written before.
    faults.Writes = faults.Failures = 0;
    faults.FailAt = write;
    faults.FailOnward = true;
    faults.Code = code;
}

void FaultyVfs::FailOnly(int write, int code) {
    FailFrom(write, code);
    faults.FailOnward = false;
}

void FaultyVfs::FailNothing() {
    // The counters are kept, so the failures so far can still be read.
    faults.FailAt = 0;
}

void FaultyVfs::LimitSpace(const std::filesystem::path& folder, std::int64_t bytes) {
    faults.SpaceFolder = folder;
    faults.SpaceLimit = bytes;
}

void FaultyVfs::OpenDatabasesReadOnly(bool readOnly) {
    faults.ReadOnlyDatabases = readOnly;
}

int FaultyVfs::Writes() const {
    return faults.Writes;
}

int FaultyVfs::Failures() const {
    return faults.Failures;
}

} // namespace testing_support
