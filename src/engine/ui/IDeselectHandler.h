#pragma once
// Told when the object loses the keyboard focus.
#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IDeselectHandler& handler, BaseEventData& eventData) {
        handler.OnDeselect(static_cast<BaseEventData&>(eventData));
    }
};

} // namespace engine
