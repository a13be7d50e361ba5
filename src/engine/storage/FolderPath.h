#pragma once
// Turns a name from the game's data (an asset name, a cache or icon file name that may come from a
// download) into a path inside a given folder, or refuses it: an absolute name, a root, an empty name or a
// ".." part never leaves the folder by spelling, and a symbolic link met on the way never leaves it by
// pointing elsewhere. Refusals are the caller's to log, with the reason this gives.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FolderPath {
public:
    // True for a plain relative name that can't climb out by spelling; otherwise false and `why`.
    static bool IsPlainName(std::string_view name, std::string* why = nullptr);
    // folder / name when the name is plain and no link leads out; nullopt (and `why`) otherwise.
    static std::optional<std::filesystem::path> Join(const std::filesystem::path& folder,
                                                     std::string_view name, std::string* why = nullptr);
    // True when `path`, with every symbolic link of its existing part followed, still lies in `folder`.
    static bool StaysInside(const std::filesystem::path& folder, const std::filesystem::path& path);
};

} // namespace engine
