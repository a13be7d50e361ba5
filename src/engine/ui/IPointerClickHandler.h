#pragma once
// Told when a pointer goes down and comes up on the object without starting a drag in between.
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IPointerClickHandler& handler, BaseEventData& eventData) {
        handler.OnPointerClick(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
