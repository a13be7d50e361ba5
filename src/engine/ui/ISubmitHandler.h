#pragma once
// Told when Enter is pressed while the object has the keyboard focus.
#include "engine/ui/BaseEventData.h"
#include "engine/ui/IEventSystemHandler.h"

namespace engine {

class ISubmitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSubmit(BaseEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(ISubmitHandler& handler, BaseEventData& eventData) {
        handler.OnSubmit(static_cast<BaseEventData&>(eventData));
    }
};

} // namespace engine
