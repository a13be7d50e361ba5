#pragma once
// The game-event bus: scene components send named events ("Shuffle", "PlayTutorial") with the scene object
// that sent them, and whoever cares listens by name, without either knowing the other. Listeners are
// called in the order they were added; a listener whose target object has been destroyed is skipped.
// Listeners of every name (AnyEvent) hear an event after the listeners of its own name.
// Main thread only; the bus lives for the run.
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace sdk {

class GameEvents {
public:
    using Listener = engine::Event<engine::GameObject*>;

    // Sends the event; nobody listening is fine. `source` may be null.
    static void Send(std::string_view eventName, engine::GameObject* source);

    // The listener list of one event name.
    static Listener& On(std::string_view eventName);
    // Told of every event sent, with its name.
    static engine::Event<const std::string&, engine::GameObject*>& AnyEvent();

    // Forgets every listener (the start of each test).
    static void Clear();
};

} // namespace sdk
