/*
 * Passes the engine's frame calls on to registered plain objects through one static list. Update
 * and LateUpdate share one walk, which selects entries by dynamic_cast, so an object of both kinds
 * is registered once and called in both phases. Listeners may register before the component
 * exists, but none is called until then.
 */
#include "framework/LifeCycleEvents.h"

#include "engine/core/GameObject.h"
#include "framework/ILifeCycleFrame.h"
#include "framework/ILifeCycleLateFrame.h"

#include <algorithm>

namespace Framework::Utility {

// Call it once: a second component would walk the same static list and call each listener twice
// per frame.
void LifeCycleEvents::AutoInitialize() {
    auto* holder = engine::GameObject::Create("LifeCycleEvents");
    engine::DontDestroyOnLoad(holder);
    holder->AddComponent<LifeCycleEvents>();
}

void LifeCycleEvents::AddListener(ILifeCycleEvent* listener) {
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
        _listeners.push_back(listener);
    }
}

void LifeCycleEvents::RemoveListener(ILifeCycleEvent* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it != _listeners.end()) {
        _listeners.erase(it);
    }
}

// Backwards by index: a listener that removes itself only shifts entries that were already called. The
// bound check covers a listener that removes others during its call.
template <class Kind, class Call> void LifeCycleEvents::Walk(Call call) {
    // With three entries, if the call at 2 removes entries 1 and 2, index 1 is skipped and 0 still
    // runs.
    for (auto i = static_cast<long>(_listeners.size()) - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) >= _listeners.size()) {
            continue;
        }
        if (auto* listener = dynamic_cast<Kind*>(_listeners[static_cast<std::size_t>(i)])) {
            call(*listener);
        }
    }
}

void LifeCycleEvents::Update() {
    Walk<ILifeCycleFrame>([](ILifeCycleFrame& listener) { listener.DoFrame(); });
}

void LifeCycleEvents::LateUpdate() {
    Walk<ILifeCycleLateFrame>([](ILifeCycleLateFrame& listener) { listener.DoLateFrame(); });
}

} // namespace Framework::Utility
