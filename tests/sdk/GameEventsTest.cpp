// Named game events reach the listeners of their name, then the listeners of every event; listeners of
// destroyed objects are skipped.
#include "sdk/ui/GameEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(GameEventsTest, EventsReachTheirNameThenEveryListener) {
    engine::Engine engine;
    // The listeners are static, so any left by another test are removed first.
    sdk::GameEvents::Clear();
    std::vector<std::string> heard;
    auto* source = engine::GameObject::Create("ShuffleButton");
    auto* listener = engine::GameObject::Create("Listener");
    // This listener belongs to an object and reads the sender's name, so Shuffle must be sent with
    // a source here. The one below has no owner and survives the destruction of "Listener".
    sdk::GameEvents::On("Shuffle").Add(
        listener, [&heard](engine::GameObject* from) { heard.push_back("Shuffle from " + from->name()); });
    sdk::GameEvents::AnyEvent().Add(
        [&heard](const std::string& name, engine::GameObject*) { heard.push_back("any " + name); });

    sdk::GameEvents::Send("Shuffle", source);
    sdk::GameEvents::Send("PlayTutorial", nullptr);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Shuffle from ShuffleButton", "any Shuffle", "any PlayTutorial"}));

    heard.clear();
    engine::DestroyImmediate(listener);
    sdk::GameEvents::Send("Shuffle", source);
    EXPECT_EQ(heard, (std::vector<std::string>{"any Shuffle"}));
    // The remaining listener holds a reference to the local list, so it must be gone before the
    // test returns.
    sdk::GameEvents::Clear();
}

} // namespace
