#include "engine/audio/AlsaQuiet.h"

#include <alsa/asoundlib.h>

namespace engine {
namespace {

// ALSA's error callback; SDL reports the failure that matters (the device did not open) itself.
void IgnoreAlsaMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}

} // namespace

void AlsaQuiet::Install() {
    // SDL loads the same libasound.so.2 at run time, so this handler is the one its calls report to.
    static const bool installed = [] {
        snd_lib_error_set_handler(&IgnoreAlsaMessage);
        return true;
    }();
    (void)installed;
}

} // namespace engine
