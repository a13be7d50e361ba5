/*
 * Turns asset names into paths or text under one remembered folder. Each lookup checks the name,
 * fetches the folder, tries its suffixes in order and then checks where the file found really
 * lies; the text loaders read it as a last step. The first lookup picks the folder itself if
 * Initialize has not run, so an override has to be set before then to apply to every lookup.
 */
#include "engine/storage/Resources.h"

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderPath.h"

#include <initializer_list>
#include <mutex>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ResourceState {
    std::mutex Mutex;
    // Tells "not searched yet" from "searched, found nothing", so a failed search is neither
    // repeated nor logged again by each lookup.
    bool Chosen = false;
    std::optional<fs::path> Folder;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

std::optional<fs::path> Choose(const std::optional<fs::path>& overrideFolder) {
    auto candidates = Resources::Candidates(overrideFolder, Resources::ExecutableFolder());
    std::error_code error;
    for (const auto& candidate : candidates) {
        // The error code overload does not throw, so a missing or unreadable candidate just passes
        // the turn to the next one.
        if (fs::is_directory(candidate, error)) {
            return fs::weakly_canonical(candidate, error);
        }
    }
    std::string looked;
    for (const auto& candidate : candidates) {
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    Debug::LogError("No assets folder found (looked in " + looked + ")");
    return std::nullopt;
}

// The first of `base` + each suffix that is a regular file.
std::optional<fs::path> FirstFile(const fs::path& base, std::initializer_list<std::string_view> suffixes) {
    std::error_code error;
    for (auto suffix : suffixes) {
        // The suffix is appended to the name, not swapped for an extension: "a.b" with ".json"
        // gives "a.b.json". Earlier suffixes win when several files exist.
        fs::path path = base.string() + std::string(suffix);
        if (fs::is_regular_file(path, error)) {
            return path;
        }
    }
    return std::nullopt;
}

// A name is a relative path that stays inside the assets folder, and so does the file it finds, even
// through a symbolic link.
std::optional<fs::path> Find(std::string_view subfolder, std::string_view name,
                             std::initializer_list<std::string_view> suffixes) {
    std::string why;
    if (!FolderPath::IsPlainName(name, &why)) {
        Debug::LogError("Refused the asset name \"" + std::string(name) + "\": " + why);
        return std::nullopt;
    }
    auto folder = Resources::Folder();
    // Stays silent here because the search for the folder has already logged its failure.
    if (!folder) {
        return std::nullopt;
    }
    auto found = FirstFile(*folder / subfolder / fs::path(name), suffixes);
    // Has to follow the search: the name check sees only text, while a link shows itself only once
    // a real file is known.
    if (found && !FolderPath::StaysInside(*folder, *found)) {
        Debug::LogError("Refused the asset \"" + std::string(name) + "\": " + found->string() +
                        " is a symbolic link that leads out of the assets folder");
        return std::nullopt;
    }
    return found;
}

std::optional<std::string> Read(const std::optional<fs::path>& path) {
    if (!path) {
        return std::nullopt;
    }
    return AtomicFile::ReadText(*path);
}

} // namespace

std::vector<fs::path> Resources::Candidates(const std::optional<fs::path>& overrideFolder,
                                            const fs::path& exeFolder) {
    // With an override there is no fallback, so a mistyped folder fails visibly instead of loading
    // other assets. An empty path counts as no override.
    if (overrideFolder && !overrideFolder->empty()) {
        return {*overrideFolder};
    }
    return {exeFolder / "assets", exeFolder / ".." / "share" / "pairpath" / "assets",
            fs::path(PAIRPATH_SOURCE_ASSETS)};
}

fs::path Resources::ExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running binary, whatever the working directory is; the working
    // directory serves only when the link cannot be read.
    auto exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path(error) : exe.parent_path();
}

std::optional<fs::path> Resources::Initialize(const std::optional<fs::path>& overrideFolder) {
    // The disk search runs before the lock is taken. Calling again searches afresh and replaces
    // the earlier result, even with nothing.
    auto folder = Choose(overrideFolder);
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Chosen = true;
    state.Folder = folder;
    if (folder) {
        Debug::Log("Assets folder " + folder->string());
    }
    return folder;
}

std::optional<fs::path> Resources::Folder() {
    {
        // The inner block releases the mutex before Initialize runs; Initialize locks the same
        // non-recursive mutex and would otherwise deadlock.
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        if (state.Chosen) {
            return state.Folder;
        }
    }
    return Initialize();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    return Read(Find("", name, {".json", ".txt", ""}));
}

std::optional<std::string> Resources::LoadDataAsset(std::string_view name) {
    return Read(Find("data", name, {".json"}));
}

std::optional<fs::path> Resources::PicturePath(std::string_view name) {
    return Find("pictures", name, {".png", ".jpg", ""});
}

std::optional<fs::path> Resources::FilePath(std::string_view name) {
    return Find("", name, {""});
}

} // namespace engine
