#pragma once
// Shows a warning object (the timer's pulse) while the level's remaining time is at or below a
// threshold and above zero, so the timer draws the eye near the end of the level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "framework/values/TimeSpan.h"

namespace engine {
class GameObject;
}

namespace pairpath {

class TimeRunningOutBehaviour : public engine::Component {
public:
    using SpanValue = Framework::Utility::IObservableValue<Framework::Utility::TimeSpan>;

    // Before the object first wakes.
    void Configure(SpanValue* remaining, engine::Ref<engine::GameObject> warning, int seconds = 10);

    void Awake() override;
    void OnDestroy() override;

private:
    void RemainingChanged(SpanValue& remaining);

    SpanValue* _remaining = nullptr;
    engine::Ref<engine::GameObject> _warning;
    int _seconds = 10;
};

} // namespace pairpath
