#pragma once
// Opens the game from a clicked reminder when no game is running to bring up: starts the game's own
// program again as `<program> --notification ID --data-dir=<folder>` (and `--assets=<folder>` when this
// run was given one), as an argument vector with no shell between, so no folder name can change the
// command. The game started runs in a session of its own and outlives the process that started it.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sdk {

class NotificationLauncher {
public:
    NotificationLauncher(std::filesystem::path program, std::filesystem::path dataFolder,
                         std::optional<std::filesystem::path> assets = std::nullopt);

    std::vector<std::string> Arguments(int notificationId) const;
    // The started game's process id; nothing (logged) when it could not be started.
    std::optional<pid_t> Launch(int notificationId) const;

    // The program this process runs (/proc/self/exe); empty when the system does not say.
    static std::filesystem::path RunningProgram();

private:
    std::filesystem::path _program;
    std::filesystem::path _dataFolder;
    std::optional<std::filesystem::path> _assets;
};

} // namespace sdk
