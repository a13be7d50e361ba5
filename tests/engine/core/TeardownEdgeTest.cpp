// Destruction and routine stops that happen from inside the very callbacks they affect: a routine that
// deactivates or destroys its own object, objects that destroy each other in OnDestroy, a scene whose
// roots destroy one another while the scene goes away.
#include "common/Recorder.h"
#include "engine/async/Await.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

class TeardownEdge : public ::testing::Test {
protected:
    Journal journal;
    Engine engine;
};

int CountOf(const Journal& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// How a routine ends its own life from inside, before its next wait.
enum class SelfStop { StopAll, StopOwnHandle, Deactivate, DestroyObject };

struct SelfStopper : Component {
    Journal* j = nullptr;
    SelfStop how = SelfStop::StopAll;
    int stopAtStep = 0;
    RoutineHandle handle;

    void Begin() {
        Ref<SelfStopper> alive(this); // the routine may destroy this object before StartCoroutine returns
        auto started = StartCoroutine(Run(this, j, stopAtStep));
        if (alive) {
            handle = started;
        }
    }

    static Routine Run(SelfStopper* self, Journal* j, int stopAt) {
        for (int step = 0;; ++step) {
            j->push_back("step " + std::to_string(step));
            if (step == stopAt) {
                // The object may be gone after this line: nothing of self is touched again.
                auto how = self->how;
                auto handle = self->handle;
                switch (how) {
                case SelfStop::StopAll:
                    self->StopAllCoroutines();
                    break;
                case SelfStop::StopOwnHandle:
                    self->StopCoroutine(handle);
                    break;
                case SelfStop::Deactivate:
                    self->gameObject()->SetActive(false);
                    break;
                case SelfStop::DestroyObject:
                    DestroyImmediate(self->gameObject());
                    break;
                }
                j->push_back("after stop");
            }
            co_await NextFrame();
        }
    }
};

TEST_F(TeardownEdge, RoutineThatStopsItselfRunsToItsNextWaitAndNeverResumes) {
    // Stopping at step 0 happens inside StartCoroutine, at step 2 inside the frame loop's routine phase.
    for (auto how :
         {SelfStop::StopAll, SelfStop::StopOwnHandle, SelfStop::Deactivate, SelfStop::DestroyObject}) {
        for (int stopAt : {0, 2}) {
            if (how == SelfStop::StopOwnHandle && stopAt == 0) {
                continue; // no handle yet inside StartCoroutine
            }
            SCOPED_TRACE(testing::Message()
                         << "how " << static_cast<int>(how) << ", stop at step " << stopAt);
            journal.clear();
            auto* o = GameObject::Create("runner");
            auto* stopper = o->AddComponent<SelfStopper>();
            stopper->j = &journal;
            stopper->how = how;
            stopper->stopAtStep = stopAt;
            stopper->Begin();
            engine.RunFrames(5);
            Journal expected;
            for (int i = 0; i <= stopAt; ++i) {
                expected.push_back("step " + std::to_string(i));
            }
            expected.push_back("after stop");
            EXPECT_EQ(journal, expected);
            if (how != SelfStop::DestroyObject) {
                DestroyImmediate(o);
            }
        }
    }
}

// Destroys its partner at once when it goes, as a popup and its backdrop do.
struct Partner : Recorder {
    using Recorder::Recorder;
    Ref<GameObject> other;
    void OnDestroy() override {
        Recorder::OnDestroy();
        if (auto* o = other.Get()) {
            DestroyImmediate(o);
        }
    }
};

TEST_F(TeardownEdge, ObjectsThatDestroyEachOtherInOnDestroyGoOnceEach) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    auto* pa = a->AddComponent<Partner>(&journal, "a");
    auto* pb = b->AddComponent<Partner>(&journal, "b");
    c->AddComponent<Recorder>(&journal, "c");
    pa->other = b;
    pb->other = a;
    DestroyImmediate(a);
    EXPECT_EQ(CountOf(journal, "a.OnDestroy"), 1);
    EXPECT_EQ(CountOf(journal, "b.OnDestroy"), 1);
    ASSERT_EQ(engine.ActiveScene().rootCount(), 1);
    EXPECT_EQ(engine.ActiveScene().roots()[0].get(), c);
}

TEST_F(TeardownEdge, ChildDestroyingItsParentInOnDestroyDoesNotFreeTheTreeTwice) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    parent->AddComponent<Recorder>(&journal, "parent");
    child->AddComponent<Partner>(&journal, "child")->other = parent;
    DestroyImmediate(child);
    EXPECT_EQ(CountOf(journal, "child.OnDestroy"), 1);
    EXPECT_EQ(CountOf(journal, "parent.OnDestroy"), 1);
    EXPECT_EQ(engine.ActiveScene().rootCount(), 0);
}

TEST_F(TeardownEdge, SceneLoadTearsDownEveryRootOnceEvenWhenRootsDestroyEachOther) {
    engine.RegisterScene("game", [this](Scene&) {
        auto* first = GameObject::Create("first");
        first->AddComponent<Recorder>(&journal, "first");
        auto* second = GameObject::Create("second");
        second->AddComponent<Recorder>(&journal, "second");
        // The last root takes the first one with it, after the first has already been torn down.
        auto* last = GameObject::Create("last");
        last->AddComponent<Partner>(&journal, "last")->other = first;
        auto* after = GameObject::Create("after");
        after->AddComponent<Recorder>(&journal, "after");
    });
    engine.RegisterScene("menu", [](Scene&) {});
    engine.LoadScene("game");
    journal.clear();
    engine.LoadScene("menu");
    for (const char* name : {"first", "second", "last", "after"}) {
        EXPECT_EQ(CountOf(journal, std::string(name) + ".OnDisable"), 1) << name;
        EXPECT_EQ(CountOf(journal, std::string(name) + ".OnDestroy"), 1) << name;
    }
}

} // namespace
