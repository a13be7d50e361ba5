#pragma once
// Delivers one kind of UI event, named by its handler interface T, to the enabled handlers on an object.
// Every delivery also goes through that kind's tap, a listener list the game can attach to in order to
// see every event of the kind that any handler receives (called with the handler and the event, after
// the handler). A handler that throws is logged and the delivery goes on. An object under a canvas group
// that is not interactable takes no events that start something (enter, down, click, drag, scroll, focus,
// keys); its ancestors outside the group still may. Events that finish something already started (exit,
// up, end of drag, losing focus) always arrive, so no control is left half pressed.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/CachedCast.h"
#include "engine/ui/IEventSystemHandler.h"

#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class IPointerExitHandler;
class IPointerUpHandler;
class IEndDragHandler;
class IDeselectHandler;

class ExecuteEvents {
public:
    using Tap = Event<IEventSystemHandler&, BaseEventData&>;

    // Sends the event to every handler of kind T on `target`; true when there was one.
    template <class T> static bool Execute(GameObject* target, BaseEventData& eventData) {
        if (!target || !CanReceive<T>(*target)) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && CachedCast::Is<T>(*c)) handlers.emplace_back(c.get());
        for (const auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            T& handler = *dynamic_cast<T*>(c);
            Deliver([&] { T::Dispatch(handler, eventData); });
            Deliver([&] { TapOf<T>().Invoke(handler, eventData); });
        }
        return !handlers.empty();
    }

    // The first object from `root` upwards that can take kind T, or null.
    template <class T> static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* o = root; o; o = o->parent())
            if (CanHandle<T>(*o)) return o;
        return nullptr;
    }

    // Sends the event to the first object from `root` upwards that can take it; that object, or null.
    template <class T> static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData) {
        GameObject* target = GetEventHandler<T>(root);
        if (target) Execute<T>(target, eventData);
        return target;
    }

    template <class T> static bool CanHandle(const GameObject& object) {
        if (!CanReceive<T>(object)) return false;
        for (const auto& c : object.components())
            if (c->isActiveAndEnabled() && CachedCast::Is<T>(*c)) return true;
        return false;
    }

    // The tap of kind T (one list per kind for the whole run).
    template <class T> static Tap& TapOf() {
        static Tap tap;
        return tap;
    }
    // The tap of a handler interface by its type, or null when no event kind has that handler type.
    static Tap* FindTap(std::type_index handlerType);

private:
    template <class T>
    static constexpr bool kFinishes =
        std::is_same_v<T, IPointerExitHandler> || std::is_same_v<T, IPointerUpHandler> ||
        std::is_same_v<T, IEndDragHandler> || std::is_same_v<T, IDeselectHandler>;
    template <class T> static bool CanReceive(const GameObject& object) {
        return object.activeInHierarchy() && (kFinishes<T> || IsInteractable(object));
    }
    static bool IsInteractable(const GameObject& object);
    template <class Fn> static void Deliver(Fn&& fn) {
        try {
            fn();
        } catch (...) {
            LogFailure(std::current_exception());
        }
    }
    static void LogFailure(std::exception_ptr error);
};

} // namespace engine
