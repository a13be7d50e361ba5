#pragma once
// Told when the pressed pointer has moved past the drag threshold.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IBeginDragHandler& handler, BaseEventData& eventData) {
        handler.OnBeginDrag(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
