/*
 * Passes the event name on unchanged, even an empty one, keeping no state.
 */
#include "ui/SendGameEventBehaviour.h"

#include "sdk/ui/GameEvents.h"

namespace pairpath {

void SendGameEventBehaviour::Execute(std::string_view eventName) {
    sdk::GameEvents::Send(eventName, gameObject());
}

} // namespace pairpath
