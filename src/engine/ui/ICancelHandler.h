#pragma once
// Told when Escape is pressed while the object has the keyboard focus.
#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class ICancelHandler : public virtual IEventSystemHandler {
public:
    virtual void OnCancel(BaseEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(ICancelHandler& handler, BaseEventData& eventData) {
        handler.OnCancel(static_cast<BaseEventData&>(eventData));
    }
};

} // namespace engine
