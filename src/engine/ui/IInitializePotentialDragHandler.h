#pragma once
// Told at the press when the object would take a drag, before the drag threshold is passed (stop inertia
// here).
#include "engine/ui/IEventSystemHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
    // How the event system delivers this kind of event to a handler.
    static void Dispatch(IInitializePotentialDragHandler& handler, BaseEventData& eventData) {
        handler.OnInitializePotentialDrag(static_cast<PointerEventData&>(eventData));
    }
};

} // namespace engine
