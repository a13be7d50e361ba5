#pragma once
// Application-wide state: whether the internet is reachable and whether the application is quitting.
// One hidden component, made at start-up on an object that survives scene loads, asks for reachability
// every frame and raises ConnectionStatusChanged only on a change: a run starts as reachable, so the
// first frame without a connection raises false and the first one with it again raises true.
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Framework::Utility {

class AppState : public engine::Component {
public:
    // True once the application has begun to quit.
    static inline bool IsQuitting = false;
    // Raised with the new reachability.
    static inline engine::Event<bool> ConnectionStatusChanged;

    static bool IsInternetReachable() { return !_internetNotReachable; }

    // Start-up only: creates the "AppState" object, kept across scene loads, with the component. The run
    // starts connected and not quitting.
    static void Initialize();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline bool _internetNotReachable = false;
    engine::Application::ListenerId _quitListener = 0;
};

} // namespace Framework::Utility
