#pragma once
// The advertising mediation package as far as this game uses it: started once with the application
// key, and told when the game goes to the background and comes back. The key is a credential of the
// maker's advertising account: it is never written to the log.
#include <string>

namespace sdk {

class Advertising {
public:
    // False (logged) for an empty key or a second start.
    static bool Initialize(const std::string& appKey);
    static bool IsInitialized();
    static void OnApplicationPause(bool paused);
    static bool IsPaused();
    static void Reset();
};

} // namespace sdk
