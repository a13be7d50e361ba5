/*
 * Ties the display's active state to the timer switch. Both subscriptions are made in Awake and
 * last until OnDestroy, so they outlive the hiding and can bring the object back.
 */
#include "play/TimerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Assert.h"

namespace pairpath {

void TimerBehaviour::Configure(Framework::Utility::IObservableValue<bool>* timerEnabled,
                               engine::Ref<BoardBehaviour> board) {
    PAIRPATH_ASSERT(timerEnabled != nullptr, "TimerBehaviour needs the timer switch");
    _timerEnabled = timerEnabled;
    bb = board;
}

void TimerBehaviour::Awake() {
    PAIRPATH_ASSERT(_timerEnabled != nullptr, "TimerBehaviour was not configured");
    // A board passed to Configure wins; the search among the ancestors is only the fallback.
    if (!bb) {
        bb = GetComponentInParent<BoardBehaviour>();
    }
    if (auto* board = bb.Get()) {
        board->GameStarted.Add(this, &TimerBehaviour::GameStarted);
    }
    _timerEnabled->ValueChanged.Add(this, &TimerBehaviour::TimerValueChanged);
    // Hides the display even if the switch is already on; GameStarted or the next change of the
    // switch shows it.
    gameObject()->SetActive(false);
}

void TimerBehaviour::OnDestroy() {
    if (auto* board = bb.Get()) {
        board->GameStarted.Remove(this, &TimerBehaviour::GameStarted);
    }
    _timerEnabled->ValueChanged.Remove(this, &TimerBehaviour::TimerValueChanged);
}

void TimerBehaviour::TimerValueChanged(Framework::Utility::IObservableValue<bool>& v) {
    gameObject()->SetActive(v.Value());
}

void TimerBehaviour::GameStarted() {
    // Nothing has changed here, so the handler is run by hand with the switch's present value.
    TimerValueChanged(*_timerEnabled);
}

} // namespace pairpath
