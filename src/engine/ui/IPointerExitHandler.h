#pragma once
// Told when a pointer leaves the object and all of its children.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IPointerExitHandler& handler, BaseEventData& eventData) {
        handler.OnPointerExit(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
