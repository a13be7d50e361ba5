#pragma once
// Told when the object gets the keyboard focus.
#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(ISelectHandler& handler, BaseEventData& eventData) {
        handler.OnSelect(static_cast<BaseEventData&>(eventData));
    }
};

} // namespace engine
