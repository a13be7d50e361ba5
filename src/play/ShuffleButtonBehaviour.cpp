/*
 * Lowers the count before sending the event, so a handler reading the count sees the new value; an
 * unset counter spends nothing.
 */
#include "play/ShuffleButtonBehaviour.h"

#include "sdk/ui/GameEvents.h"

namespace pairpath {

void ShuffleButtonBehaviour::TryShuffle() {
    if (_shuffles != nullptr && _shuffles->Value() >= 1) {
        _shuffles->SetValue(_shuffles->Value() - 1);
    }
    sdk::GameEvents::Send(ShuffleGameEvent, gameObject());
}

} // namespace pairpath
