/*
 * Keeps one bus, created on first use, with a listener list per event name and one list that hears
 * every name. On creates a missing list, while Send only looks one up. Clear empties the lists but
 * leaves them in place, so a reference handed out by On stays valid.
 */
#include "sdk/ui/GameEvents.h"

#include <map>
#include <memory>

namespace sdk {

namespace {

struct Bus {
    // Lists are kept by pointer so a list stays put while another name is added during a call.
    std::map<std::string, std::unique_ptr<GameEvents::Listener>, std::less<>> Lists;
    engine::Event<const std::string&, engine::GameObject*> Any;
};

Bus& TheBus() {
    static Bus bus;
    return bus;
}

} // namespace

void GameEvents::Send(std::string_view eventName, engine::GameObject* source) {
    Bus& bus = TheBus();
    // The map's std::less<> lets find take the string_view directly, without building a string.
    if (auto it = bus.Lists.find(eventName); it != bus.Lists.end()) {
        it->second->Invoke(source);
    }
    bus.Any.Invoke(std::string(eventName), source);
}

GameEvents::Listener& GameEvents::On(std::string_view eventName) {
    Bus& bus = TheBus();
    auto it = bus.Lists.find(eventName);
    if (it == bus.Lists.end()) {
        it = bus.Lists.emplace(std::string(eventName), std::make_unique<Listener>()).first;
    }
    return *it->second;
}

engine::Event<const std::string&, engine::GameObject*>& GameEvents::AnyEvent() {
    return TheBus().Any;
}

void GameEvents::Clear() {
    for (auto& [name, list] : TheBus().Lists) {
        list->Clear();
    }
    TheBus().Any.Clear();
}

} // namespace sdk
