/*
 * Sends each log line to the console, the log file and the added sinks, in that order. The public
 * logging calls all end in Write, and they share one process-wide state guarded by a single mutex.
 * That mutex is not recursive and is held during delivery, so a sink must not call back into Debug
 * from Receive.
 */
#include "engine/log/Debug.h"

#include <algorithm>
#include <mutex>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace engine {
namespace {

// The console logger is made on first use, and file stays null until a log file opens. Sinks are
// borrowed pointers: whoever adds one keeps it alive until it is removed.
struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
    std::vector<LogSink*> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

std::shared_ptr<spdlog::logger> MakeConsole() {
    auto logger =
        std::make_shared<spdlog::logger>("pairpath", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::info);
    return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    default:
        return spdlog::level::info;
    }
}

} // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.consoleEnabled) {
        if (!state.console) {
            state.console = MakeConsole();
        }
        // The message goes in as an argument, not as the format string, so braces in it are
        // printed as they are.
        state.console->log(ToSpd(level), "{}", message);
    }
    if (state.file) {
        state.file->log(ToSpd(level), "{}", message);
    }
    for (auto* sink : state.sinks) {
        sink->Receive(level, message);
    }
}

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::LogException(const std::exception& error) {
    Write(LogLevel::Error, std::string("Exception: ") + error.what());
}

// Rethrowing is the way to get at the type behind the pointer, which must not be null.
void Debug::LogException(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        Write(LogLevel::Error, "Exception: unknown error");
    }
}

// Outside a catch block the bare throw has nothing to rethrow and ends the process through
// std::terminate.
std::string Debug::CurrentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void Debug::AddFileSink(const std::string& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    try {
        // If opening fails, this throws before state.file is assigned, so an earlier log file
        // stays in use.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 1024 * 1024, 3);
        state.file = std::make_shared<spdlog::logger>("pairpath-file", sink);
        state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Flushes after every line, as info is the lowest level written here.
        state.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        // Goes straight to the console logger because Write would lock the mutex already held
        // here. The failure is therefore shown even when the console is silenced.
        if (!state.console) {
            state.console = MakeConsole();
        }
        state.console->error("Cannot open the log file {}: {}", path, e.what());
    }
}

void Debug::SetConsoleEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

bool Debug::IsConsoleEnabled() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.consoleEnabled;
}

void Debug::AddSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A sink added twice receives each line twice; RemoveSink takes out both entries.
    state.sinks.push_back(sink);
}

// Write delivers under the same lock, so once this returns no thread is still inside the sink's
// Receive and it can be destroyed.
void Debug::RemoveSink(LogSink* sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

} // namespace engine
