#pragma once
// Told when the pointer that dragged the object comes up.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IEndDragHandler& handler, BaseEventData& eventData) {
        handler.OnEndDrag(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
