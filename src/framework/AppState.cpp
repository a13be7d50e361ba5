/*
 * Compares the engine's reachability with a stored flag every frame and raises an event when they
 * differ. The flags are static, so callers read them without the component.
 */
#include "framework/AppState.h"

#include "engine/core/GameObject.h"

namespace Framework::Utility {

void AppState::Initialize() {
    // Reset before the component exists, since statics keep their values from an earlier
    // Initialize.
    _internetNotReachable = false;
    IsQuitting = false;
    auto* holder = engine::GameObject::Create("AppState");
    holder->AddComponent<AppState>();
    engine::DontDestroyOnLoad(holder);
}

void AppState::Awake() {
    _quitListener = engine::Application::AddQuitListener([] { IsQuitting = true; });
}

void AppState::OnDestroy() {
    engine::Application::RemoveListener(_quitListener);
    _quitListener = 0;
}

void AppState::Update() {
    const bool reachable =
        engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
    if (!reachable && !_internetNotReachable) {
        // Set before the event, so listeners calling IsInternetReachable see the new state.
        _internetNotReachable = true;
        ConnectionStatusChanged.Invoke(false);
    } else if (reachable && _internetNotReachable) {
        _internetNotReachable = false;
        ConnectionStatusChanged.Invoke(true);
    }
}

} // namespace Framework::Utility
