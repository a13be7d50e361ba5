#pragma once
// The game's persistent data folder (<data>): the preference store, the log, downloaded caches and icons
// live here. It is $XDG_DATA_HOME/pairpath, else ~/.local/share/pairpath, unless the player passed
// --data-dir. Initialize() creates it and starts the log file <data>/pairpath.log; after that Path() is
// the folder for the rest of the run.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Picks the folder (the override when given and not empty), creates it and adds the log file sink.
    // Throws std::runtime_error with a message for the player when the folder cannot be created.
    static std::filesystem::path Initialize(const std::optional<std::filesystem::path>& overrideFolder = {});
    static bool IsInitialized();
    // The folder chosen by Initialize; empty before it.
    static std::filesystem::path Path();
    // Path() / name: a file in the data folder, such as "config.dat". Names come from downloads too, so
    // one that would lead out of the folder (absolute, "..", a symbolic link) is refused: logged, nullopt.
    static std::optional<std::filesystem::path> File(std::string_view name);
    // The folder the environment asks for: an absolute $XDG_DATA_HOME, else $HOME/.local/share (the
    // account's home directory when $HOME is unset), with "pairpath" appended.
    static std::filesystem::path DefaultPath();
};

} // namespace engine
