// Destruction and routine stops that happen from inside the very callbacks they affect: a routine that
// deactivates or destroys its own object.
#include "engine/Await.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <gtest/gtest.h>

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

class TeardownEdge : public ::testing::Test {
protected:
    Journal journal;
    Engine engine;
};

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
        if (alive) handle = started;
    }

    static Routine Run(SelfStopper* self, Journal* j, int stopAt) {
        for (int step = 0;; ++step) {
            j->push_back("step " + std::to_string(step));
            if (step == stopAt) {
                // The object may be gone after this line: nothing of self is touched again.
                auto how = self->how;
                auto handle = self->handle;
                switch (how) {
                case SelfStop::StopAll: self->StopAllCoroutines(); break;
                case SelfStop::StopOwnHandle: self->StopCoroutine(handle); break;
                case SelfStop::Deactivate: self->gameObject()->SetActive(false); break;
                case SelfStop::DestroyObject: DestroyImmediate(self->gameObject()); break;
                }
                j->push_back("after stop");
            }
            co_await NextFrame();
        }
    }
};

TEST_F(TeardownEdge, RoutineThatStopsItselfRunsToItsNextWaitAndNeverResumes) {
    // Stopping at step 0 happens inside StartCoroutine, at step 2 inside the frame loop's routine phase.
    for (auto how : {SelfStop::StopAll, SelfStop::StopOwnHandle, SelfStop::Deactivate, SelfStop::DestroyObject}) {
        for (int stopAt : {0, 2}) {
            if (how == SelfStop::StopOwnHandle && stopAt == 0) continue; // no handle yet inside StartCoroutine
            SCOPED_TRACE(testing::Message() << "how " << static_cast<int>(how) << ", stop at step " << stopAt);
            journal.clear();
            auto* o = GameObject::Create("runner");
            auto* stopper = o->AddComponent<SelfStopper>();
            stopper->j = &journal;
            stopper->how = how;
            stopper->stopAtStep = stopAt;
            stopper->Begin();
            engine.RunFrames(5);
            Journal expected;
            for (int i = 0; i <= stopAt; ++i) expected.push_back("step " + std::to_string(i));
            expected.push_back("after stop");
            EXPECT_EQ(journal, expected);
            if (how != SelfStop::DestroyObject) DestroyImmediate(o);
        }
    }
}

} // namespace
