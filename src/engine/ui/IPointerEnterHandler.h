#pragma once
// Told when a pointer comes over the object or one of its children.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IPointerEnterHandler& handler, BaseEventData& eventData) {
        handler.OnPointerEnter(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
