#pragma once
// Told when an arrow key is pressed while the object has the keyboard focus.
#include "engine/ui/AxisEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class IMoveHandler : public virtual IEventSystemHandler {
public:
    virtual void OnMove(AxisEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IMoveHandler& handler, BaseEventData& eventData) {
        handler.OnMove(static_cast<AxisEventData&>(eventData));
    }
};

} // namespace engine
