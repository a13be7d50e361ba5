/*
 * Checks three ways of linking code at run time: Event lists, Hook callbacks that return an
 * answer, and the Singleton base for components. Events and hooks call their entries in the order
 * they were added; an event only notifies, while a hook hands back the last answer. The tests with
 * components create an Engine first, because GameObjects live inside it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Writes calls under its own name into a shared journal, which shows the order across several
// listeners. Two methods of the same signature let a test tell entries of one object apart.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void OnValue(int v) { journal->push_back(name + " " + std::to_string(v)); }
    void Other(int v) { journal->push_back(name + " other " + std::to_string(v)); }
};

TEST(EventList, OrderDuplicatesAndRemovalOfTheMostRecentEntry) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"}, b{&journal, "b"};
    Event<int> changed;
    changed.Add(&a, &Listener::OnValue);
    changed.Add(&b, &Listener::OnValue);
    changed.Add(&a, &Listener::OnValue);
    changed.Add(&a, &Listener::Other);
    changed.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 1", "b 1", "a 1", "a other 1"}));

    journal.clear();
    // Remove takes the latest match, the third of four entries. Had the first gone instead, the
    // journal would read b 2, a 2, a other 2.
    EXPECT_TRUE(changed.Remove(&a, &Listener::OnValue));
    changed.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a 2", "b 2", "a other 2"})) << "the later duplicate went";
    EXPECT_FALSE(changed.Remove(&b, &Listener::Other)) << "a pair never added is not removed";
    EXPECT_EQ(changed.Count(), 3);
}

TEST(EventList, ChangesDuringANotificationTakeEffectInTheNextOne) {
    std::vector<std::string> journal;
    Event<int> changed;
    Listener late{&journal, "late"};
    ListenerId second;
    changed.Add([&](int v) {
        journal.push_back("first " + std::to_string(v));
        changed.Remove(second);
        changed.Add(&late, &Listener::OnValue);
    });
    second = changed.Add([&](int v) { journal.push_back("second " + std::to_string(v)); });
    // Invoke works through the list as it stood at the start: second is still called though just
    // removed, and late has to wait.
    changed.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 1", "second 1"})) << "removed listener still called";
    journal.clear();
    // The first listener adds late once more during this call, but that entry too would count only
    // from a third call on.
    changed.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(EventList, ListenersOfDestroyedObjectsAreSkipped) {
    Engine engine;
    struct Display : Component {
        int seen = 0;
        void Show(int) { ++seen; }
    };
    Event<int> changed;
    auto* o = GameObject::Create("display");
    auto* display = o->AddComponent<Display>();
    changed.Add(display, &Display::Show);
    changed.Invoke(1);
    EXPECT_EQ(display->seen, 1);
    DestroyImmediate(o);
    changed.Invoke(2); // would touch freed memory if the entry were still called
    // Nobody called Remove; the entry went because its component was destroyed.
    EXPECT_EQ(changed.Count(), 0);
}

TEST(HookList, LastAnswerCountsAndNoneAttachedIsVisible) {
    Hook<int(int)> width;
    // An empty optional keeps "nobody attached" apart from a real answer of 0.
    EXPECT_FALSE(width.Invoke(3).has_value());
    int calls = 0;
    width.Add([&](int w) {
        ++calls;
        return w + 1;
    });
    auto id = width.Add([&](int w) {
        ++calls;
        return w * 10;
    });
    // The first callback answers 4 and the second 30; the one added last decides.
    EXPECT_EQ(width.Invoke(3), 30);
    EXPECT_EQ(calls, 2) << "every attached callback runs";
    width.Remove(id);
    EXPECT_EQ(width.Invoke(3), 4);
}

struct Service : Singleton<Service> {
    int awakeWork = 0;
    void Awake() override {
        // An override replaces the base Awake, so the base version has to be called by hand for
        // its work to happen.
        Singleton<Service>::Awake();
        ++awakeWork;
    }
};

TEST(SingletonBase, DuplicateDestroysItsObjectAndKeepsTheInstance) {
    Engine engine;
    auto* first = GameObject::Create("services")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    auto* duplicateObject = GameObject::Create("services (reloaded)");
    duplicateObject->AddComponent<Service>();
    // Taken while the duplicate still exists, since its raw pointer is no longer valid after the
    // step.
    Ref<GameObject> duplicate(duplicateObject);
    EXPECT_TRUE(duplicate) << "destroyed at the end of the frame";
    engine.Step(0.016);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Service::Instance(), first) << "the duplicate's destruction does not clear Instance";
    // Destroying the holder itself, by contrast, does empty Instance, so no dangling pointer
    // remains.
    Destroy(first->gameObject());
    engine.Step(0.016);
    EXPECT_EQ(Service::Instance(), nullptr);
}

} // namespace
