#pragma once
// Keeps ALSA's own messages off stderr. SDL tries ALSA when it opens the sound device, and on a machine
// without a sound card ALSA prints each step of its failed lookup straight to stderr; the audio system
// already says once in the log that sound is off and why. The handler is process-wide and set once.
namespace engine {

class AlsaQuiet {
public:
    // Safe to call any number of times, before or after SDL's audio starts.
    static void Install();
};

} // namespace engine
