#pragma once
// The game's log: plain lines to stderr and, once a data folder is known, to a rotating file in it.
// Extra sinks (the tests' log capture) receive every line too. Safe to call from any thread.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Receives every line written while it is added. Called under the log's lock: keep it short.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Receive(LogLevel level, std::string_view text) = 0;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // Writes "<type-less message>" of an exception as an error line, the way the engine reports
    // failures of handlers nobody awaited.
    static void LogException(const std::exception& error);
    static void LogException(std::exception_ptr error);
    // The message of the exception being handled, for use inside a catch block.
    static std::string CurrentExceptionText();

    static void Write(LogLevel level, std::string_view message);
    // Adds the rotating file sink <folder>/pairpath.log (a few files of 1 MiB each).
    static void AddFileSink(const std::string& path);
    // Silences the stderr sink (benchmarks and noisy tests); captures and files still receive lines.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

} // namespace engine
