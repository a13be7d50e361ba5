/*
 * Starts another copy of the game to open a given notification. Arguments() builds the word list,
 * and Launch() hands it to posix_spawn with this process's environment, so the new game sees the
 * same variables. Launch() returns once the spawn call has answered, without waiting for the child
 * to finish.
 */
#include "sdk/notifications/NotificationLauncher.h"

#include "engine/log/Debug.h"

#include <cstring>
#include <spawn.h>

extern char** environ;

namespace sdk {

NotificationLauncher::NotificationLauncher(std::filesystem::path program, std::filesystem::path dataFolder,
                                           std::optional<std::filesystem::path> assets)
    : _program(std::move(program)), _dataFolder(std::move(dataFolder)), _assets(std::move(assets)) {}

// A folder is given as one "--name=value" word, so a name that starts with "-" is still a folder.
std::vector<std::string> NotificationLauncher::Arguments(int notificationId) const {
    std::vector<std::string> arguments{_program.string(), "--notification", std::to_string(notificationId),
                                       "--data-dir=" + _dataFolder.string()};
    if (_assets) {
        arguments.push_back("--assets=" + _assets->string());
    }
    return arguments;
}

std::optional<pid_t> NotificationLauncher::Launch(int notificationId) const {
    auto arguments = Arguments(notificationId);
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        // argv borrows each string's own buffer, so arguments must stay alive and unchanged until
        // posix_spawn returns.
        argv.push_back(argument.data());
    }
    // posix_spawn finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: closing the terminal or ending the reminder timer's job leaves the game running.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // The error code is the return value, not errno, and argv[0] is taken as a path, with no
    // search through PATH.
    int error = ::posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        engine::Debug::LogError("Notifications: cannot start " + arguments[0] +
                                " to open the game: " + std::strerror(error));
        return std::nullopt;
    }
    engine::Debug::Log("Notifications: opening the game for notification " + std::to_string(notificationId));
    return pid;
}

std::filesystem::path NotificationLauncher::RunningProgram() {
    std::error_code error;
    // The error_code overload reports a failed read here instead of throwing.
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program;
}

} // namespace sdk
