#pragma once
// Collects every log line written while it exists, for tests that check what the game said.
#include "engine/log/Debug.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear();

    void Receive(LogLevel level, std::string_view text) override;

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

} // namespace engine
