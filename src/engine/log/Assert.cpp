#include "engine/log/Assert.h"

#include "engine/log/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::detail {

void AssertionFailed(std::string_view condition, std::string_view message, std::string_view file, int line) {
    std::string text = "Assertion failed: " + std::string(message) + " (" + std::string(condition) + ", " +
                       std::string(file) + ":" + std::to_string(line) + ")";
    Debug::LogError(text);
    // A silenced console (benchmarks, noisy tests) must not hide why the process ended.
    if (!Debug::IsConsoleEnabled()) {
        std::fputs((text + "\n").c_str(), stderr);
    }
    std::fflush(nullptr);
    std::abort();
}

} // namespace engine::detail
