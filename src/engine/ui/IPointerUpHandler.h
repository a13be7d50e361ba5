#pragma once
// Told when the pointer that pressed the object comes up, wherever it is then.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IPointerUpHandler& handler, BaseEventData& eventData) {
        handler.OnPointerUp(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
