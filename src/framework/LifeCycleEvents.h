#pragma once
// Gives plain objects the per-frame and late-frame calls that scene components get from the engine. One
// hidden component, made at start-up on an object that survives scene loads, walks the listener list.
// Invariant: a listener is in the list at most once. The walk runs from the last entry to the first, so
// listeners are called in reverse order of registration and one may remove itself during its own call.
// Listeners are not owned: whoever adds one removes it before it goes away.
#include "engine/core/Component.h"
#include "framework/ILifeCycleEvent.h"

#include <vector>

namespace Framework::Utility {

class LifeCycleEvents : public engine::Component {
public:
    // Start-up only: creates the "LifeCycleEvents" object, kept across scene loads, with the component.
    static void AutoInitialize();

    static void AddListener(ILifeCycleEvent* listener);
    static void RemoveListener(ILifeCycleEvent* listener);

    void Update() override;
    void LateUpdate() override;

private:
    template <class Kind, class Call> static void Walk(Call call);

    static inline std::vector<ILifeCycleEvent*> _listeners;
};

} // namespace Framework::Utility
