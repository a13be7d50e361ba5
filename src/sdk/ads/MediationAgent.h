#pragma once
// The advertising mediation layer: started once with the application's key, asked to check its
// integration, and told when the application goes to the background and comes back. This game shows no
// adverts, so the agent only keeps its state and writes each step to the log; the key itself never goes
// to the log. Main thread only.
#include <string>
#include <string_view>

namespace sdk {

class MediationAgent {
public:
    // Starts the agent; a second start is logged and ignored. An empty key is logged as an error and
    // leaves the agent stopped.
    static bool Init(std::string_view appKey);
    static bool IsStarted();
    // Writes whether the agent is started and ready.
    static void ValidateIntegration();
    static void OnApplicationPause(bool paused);
    static bool IsPaused();

    // Back to the state of a fresh run (tests).
    static void Reset();
};

} // namespace sdk
