#pragma once
// Shows the level timer only while the timer switch is on: the display hides itself when it wakes and
// shows again, by the switch, whenever a board starts and whenever the switch changes.
#include "board/BoardBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"

namespace pairpath {

class TimerBehaviour : public engine::Component {
public:
    // Before the object first wakes; without a board the board is looked for among the ancestors.
    void Configure(Framework::Utility::IObservableValue<bool>* timerEnabled,
                   engine::Ref<BoardBehaviour> board = {});

    void TimerValueChanged(Framework::Utility::IObservableValue<bool>& v);
    void GameStarted();

    void Awake() override;
    void OnDestroy() override;

private:
    Framework::Utility::IObservableValue<bool>* _timerEnabled = nullptr;
    engine::Ref<BoardBehaviour> bb;
};

} // namespace pairpath
