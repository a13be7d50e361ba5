/*
 * Checks names in two stages: IsPlainName looks at the spelling alone, then Join has StaysInside
 * resolve links on disk before it returns the path.
 */
#include "engine/storage/FolderPath.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool FolderPath::IsPlainName(std::string_view name, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    fs::path relative(name);
    if (name.empty()) {
        return refuse("an empty name");
    }
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return refuse("not a relative path");
    }
    for (const auto& part : relative) {
        // Whole parts are compared, so "a..b" passes, while "a/../b" is refused although it would
        // end up inside.
        if (part == "..") {
            return refuse("it climbs out of its folder");
        }
    }
    return true;
}

std::optional<fs::path> FolderPath::Join(const fs::path& folder, std::string_view name, std::string* why) {
    if (!IsPlainName(name, why)) {
        return std::nullopt;
    }
    auto joined = folder / fs::path(name);
    if (!StaysInside(folder, joined)) {
        if (why) {
            *why = "a symbolic link leads out of its folder";
        }
        return std::nullopt;
    }
    return joined;
}

bool FolderPath::StaysInside(const fs::path& folder, const fs::path& path) {
    std::error_code error;
    auto root = fs::weakly_canonical(folder, error);
    // A path that can't be resolved counts as outside.
    if (error) {
        return false;
    }
    auto resolved = fs::weakly_canonical(path, error);
    if (error) {
        return false;
    }
    // With root /d/p, the path /d/p/x gives "x" and passes; /d/pq gives "../pq" and fails, though
    // a plain prefix test would accept it. The folder itself gives "." and passes.
    auto inside = resolved.lexically_relative(root);
    return !inside.empty() && *inside.begin() != "..";
}

} // namespace engine
