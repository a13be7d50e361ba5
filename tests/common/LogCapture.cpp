/*
 * Registers itself as a log sink for its lifetime and stores each received line under a mutex, so
 * lines may arrive from one thread while another reads. Readers get copies, not references into
 * the list.
 */
#include "common/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() {
    Debug::AddSink(this);
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(this);
}

void LogCapture::Receive(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> texts;
    for (const auto& line : _lines) {
        texts.push_back(line.Text);
    }
    return texts;
}

// Takes no lock here: Count locks the same mutex, which is not recursive.
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, so a text repeated within one line counts once.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(
        _lines.begin(), _lines.end(), [&](const Line& l) { return l.Text.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

} // namespace engine
