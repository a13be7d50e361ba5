/*
 * Moves whole files between memory and disk with POSIX calls. Both Write overloads pass a pointer
 * and size to WriteBytes, which fills and syncs a temporary file, renames it over the target and
 * then syncs the folder. Both readers instantiate ReadAll with their container type. The calls
 * share no state here, and failures are logged before the result goes back.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/log/Debug.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// write() may take fewer bytes than asked, so the loop goes on from there: if 4 of 10 bytes are
// taken, 6 remain from offset 4.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        auto written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Takes the error as a number because a later close() or unlink() may change errno.
bool Fail(const fs::path& path, const std::string& what, int error) {
    Debug::LogError("Cannot write " + path.string() + ": " + what + ": " + std::strerror(error));
    return false;
}

// Makes the rename itself durable: the folder's entry is what a crash would otherwise lose.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Debug::LogWarning("Cannot sync the folder " + folder.string() + ": " + std::strerror(errno));
    }
    if (fd >= 0) {
        ::close(fd);
    }
}

bool WriteBytes(const fs::path& path, const char* data, std::size_t size) {
    auto folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The temporary file sits in the target's folder because rename() can't cross file systems.
    // mkostemp() replaces the X's in place, so this string then holds the real name.
    auto temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return Fail(path, "cannot create a temporary file", errno);
    }
    // The content must be on the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    bool written = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    int error = errno;
    // A failing close() counts only when nothing failed earlier, which keeps the first error for
    // the message.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail(path, "the new content was not stored", error);
    }
    // The new content is already in place, so a failed folder sync only warns and the write still
    // succeeds.
    SyncFolder(folder);
    return true;
}

template <class Container> std::optional<Container> ReadAll(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            Debug::LogError("Cannot read " + path.string() + ": " + std::strerror(errno));
        }
        return std::nullopt;
    }
    Container content;
    struct stat info {};
    // The size only guides the reservation; reading goes on until read() returns 0, so a file that
    // has grown is still read to its end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    while (true) {
        auto count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            Debug::LogError("Cannot read " + path.string() + ": " + std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        content.insert(content.end(), buffer, buffer + count);
    }
    ::close(fd);
    return content;
}

} // namespace

bool AtomicFile::Write(const fs::path& path, std::string_view bytes) {
    return WriteBytes(path, bytes.data(), bytes.size());
}

bool AtomicFile::Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
    return WriteBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<std::string> AtomicFile::ReadText(const fs::path& path) {
    return ReadAll<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> AtomicFile::ReadBytes(const fs::path& path) {
    return ReadAll<std::vector<std::uint8_t>>(path);
}

} // namespace engine
