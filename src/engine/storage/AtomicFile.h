#pragma once
// Whole-file reads and crash-safe whole-file writes. Write() puts the bytes into a temporary file beside
// the target, syncs it, renames it over the target and syncs the folder, so after a crash at any moment
// the target holds either its old or its new content, never a mix or a truncated file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
public:
    // Replaces the file's content. False (with a logged error) when it could not; the old file is then
    // untouched and no temporary file is left behind.
    static bool Write(const std::filesystem::path& path, std::string_view bytes);
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // The whole content, or nothing when the file does not exist or cannot be read (the latter is logged).
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
};

} // namespace engine
