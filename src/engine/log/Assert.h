#pragma once
// The programmer-error channel. PAIRPATH_ASSERT(condition, message) guards what only a mistake in the code
// can break: parenting an object under itself, a second Engine, the result of a task that has not finished.
// When the condition fails, the message goes to the log as an error line and the process aborts, so the
// mistake shows where it was made instead of being caught and carried along. Bad data and failed I/O are
// never asserted: they are logged and fall back to something usable. The check is on in every build; the
// message is only built when the check fails.
#include <string_view>

namespace engine::detail {

[[noreturn]] void AssertionFailed(std::string_view condition, std::string_view message, std::string_view file,
                                  int line);

} // namespace engine::detail

#define PAIRPATH_ASSERT(condition, message)                                                                  \
    do {                                                                                                     \
        if (!(condition)) [[unlikely]] {                                                                     \
            ::engine::detail::AssertionFailed(#condition, (message), __FILE__, __LINE__);                    \
        }                                                                                                    \
    } while (false)
