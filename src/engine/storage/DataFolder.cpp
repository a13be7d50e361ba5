/*
 * Decides where the game keeps its data and hands out paths inside that folder. Initialize takes
 * the override or DefaultPath, creates the folder and stores it in one mutex-guarded state. Path
 * copies it out, and IsInitialized and File build on that copy. Initialize has to run first, as
 * the stored path is empty until then.
 */
#include "engine/storage/DataFolder.h"

#include "engine/log/Debug.h"
#include "engine/storage/FolderPath.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct FolderState {
    std::mutex Mutex;
    fs::path Folder;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
FolderState& State() {
    static FolderState state;
    return state;
}

std::optional<fs::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path(value);
}

// The entry's strings point into `buffer`, so the home folder is copied into a path before the
// buffer goes.
std::optional<fs::path> AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    if (found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return fs::path(found->pw_dir);
}

} // namespace

fs::path DataFolder::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
        return *xdg / "pairpath";
    }
    // An empty HOME counts as unset, so the account database is asked in that case too.
    auto home = Environment("HOME");
    if (!home) {
        home = AccountHome();
    }
    if (home) {
        return *home / ".local" / "share" / "pairpath";
    }
    Debug::LogWarning("No home folder is known; keeping the game's data in the temporary folder");
    return fs::temp_directory_path() / "pairpath";
}

fs::path DataFolder::Initialize(const std::optional<fs::path>& overrideFolder) {
    auto folder = overrideFolder && !overrideFolder->empty() ? *overrideFolder : DefaultPath();
    std::error_code error;
    fs::create_directories(folder, error);
    // Catches a path that exists but is no folder, in case create_directories reports no error for
    // it.
    if (!error && !fs::is_directory(folder, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) {
        throw std::runtime_error("Cannot create the data folder " + folder.string() + ": " + error.message());
    }
    // An absolute path keeps its meaning if the working directory changes later; if it can't be
    // formed, the folder stays as given.
    if (auto absolute = fs::absolute(folder, error); !error) {
        folder = absolute;
    }
    {
        // The lock ends with this block, so it is not held during the log calls below.
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        state.Folder = folder;
    }
    Debug::AddFileSink((folder / "pairpath.log").string());
    Debug::Log("Data folder " + folder.string());
    return folder;
}

// Initialize never stores an empty path, so an empty one means it has not succeeded yet.
bool DataFolder::IsInitialized() {
    return !Path().empty();
}

fs::path DataFolder::Path() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Folder;
}

std::optional<fs::path> DataFolder::File(std::string_view name) {
    std::string why;
    auto path = FolderPath::Join(Path(), name, &why);
    if (!path) {
        Debug::LogError("Refused the data file name \"" + std::string(name) + "\": " + why);
    }
    return path;
}

} // namespace engine
