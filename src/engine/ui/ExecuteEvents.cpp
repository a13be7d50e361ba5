/*
 * Holds the parts of event delivery that do not depend on the handler kind at compile time. The
 * templates in the header call down to the interactability check before a delivery and to the
 * logger when a handler or tap listener throws. The tap lookup goes the other way: it turns a
 * handler type known at run time into the same list that Execute invokes for that kind.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/log/Debug.h"
#include "engine/ui/GroupSwitches.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/ICancelHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/ISubmitHandler.h"

#include <map>
#include <utility>

namespace engine {

ExecuteEvents::Tap* ExecuteEvents::FindTap(std::type_index handlerType) {
    // Built on the first call. The stored addresses stay good because each tap is a function-local
    // static. Lookup is by the exact interface type, so the type of a class that implements one
    // gives null, as does a new kind until it has a row here.
    static const std::map<std::type_index, Tap*> taps = {
        {typeid(IPointerEnterHandler), &TapOf<IPointerEnterHandler>()},
        {typeid(IPointerExitHandler), &TapOf<IPointerExitHandler>()},
        {typeid(IPointerDownHandler), &TapOf<IPointerDownHandler>()},
        {typeid(IPointerUpHandler), &TapOf<IPointerUpHandler>()},
        {typeid(IPointerClickHandler), &TapOf<IPointerClickHandler>()},
        {typeid(IInitializePotentialDragHandler), &TapOf<IInitializePotentialDragHandler>()},
        {typeid(IBeginDragHandler), &TapOf<IBeginDragHandler>()},
        {typeid(IDragHandler), &TapOf<IDragHandler>()},
        {typeid(IEndDragHandler), &TapOf<IEndDragHandler>()},
        {typeid(IDropHandler), &TapOf<IDropHandler>()},
        {typeid(IScrollHandler), &TapOf<IScrollHandler>()},
        {typeid(ISelectHandler), &TapOf<ISelectHandler>()},
        {typeid(IDeselectHandler), &TapOf<IDeselectHandler>()},
        {typeid(IMoveHandler), &TapOf<IMoveHandler>()},
        {typeid(ISubmitHandler), &TapOf<ISubmitHandler>()},
        {typeid(ICancelHandler), &TapOf<ICancelHandler>()},
    };
    auto it = taps.find(handlerType);
    return it == taps.end() ? nullptr : it->second;
}

bool ExecuteEvents::IsInteractable(const GameObject& object) {
    // CanReceive gets here for an active object and a kind that starts something; the finishing
    // kinds skip the check.
    return GroupSwitches::IsInteractable(object);
}

void ExecuteEvents::LogFailure(std::exception_ptr error) {
    Debug::LogException(std::move(error));
}

} // namespace engine
