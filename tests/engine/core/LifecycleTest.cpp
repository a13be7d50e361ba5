/*
 * Checks when component callbacks run and when objects, scenes and tweens come to life and end. In
 * most tests Recorder components write the name of each callback into a journal, engine.Step moves
 * the game on by one frame, and the journal is compared with the expected order. Waking, enabling
 * and disabling show up at once, while Start, the updates, Destroy and LoadSceneAsync wait for a
 * frame. Only one Engine may exist at a time: the fixture makes one for each of its tests, and a
 * test without the fixture makes its own or needs none.
 */
#include "common/LogCapture.h"
#include "common/Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    Journal journal; // outlives the engine: teardown still writes OnDisable and OnDestroy
    // C++ destroys members in reverse order of declaration, so the engine has to stay below the
    // journal.
    Engine engine;
};

TEST_F(Lifecycle, ActiveObjectRunsMomentsInOrder) {
    auto* o = GameObject::Create("o");
    o->AddComponent<Recorder>(&journal);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
    engine.Step(0.016);
    engine.Step(0.016);
    EXPECT_EQ(journal,
              (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
    Destroy(o);
    // Awake, OnEnable, Start and two pairs of Update and LateUpdate make seven; Destroy itself has
    // added nothing yet.
    EXPECT_EQ(journal.size(), 7u) << "destruction waits for the end of the frame";
    engine.Step(0.016);
    EXPECT_EQ(journal.back(), "OnDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "OnDisable");
}

TEST_F(Lifecycle, ComponentOnInactiveObjectWaitsForFirstActivation) {
    auto* o = GameObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>(&journal);
    engine.Step(0.016);
    EXPECT_TRUE(journal.empty());
    // No frame passes between these calls, so each writes its callback at once, and switching off
    // and on again gives a second OnEnable.
    o->SetActive(true);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "OnDisable", "OnEnable"})) << "Awake only once";
    engine.Step(0.016);
    EXPECT_EQ(journal.back(), "LateUpdate");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Start"), 1);
}

TEST_F(Lifecycle, SetActiveCascadesThroughChildrenButRespectsTheirOwnFlag) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    auto* c = GameObject::Create("c", a);
    b->SetActive(false);
    a->AddComponent<Recorder>(&journal, "a");
    b->AddComponent<Recorder>(&journal, "b");
    c->AddComponent<Recorder>(&journal, "c");
    // Drops the waking entries of a and c, so that only the cascade is compared. b was already
    // inactive and has written nothing.
    journal.clear();

    root->SetActive(false);
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "c.OnDisable"}));
    // activeSelf is the object's own flag, while activeInHierarchy also needs its ancestors to be
    // active. c keeps its flag while root is off, and that is why it comes back together with
    // root.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    journal.clear();
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "c.OnEnable"})) << "b stays inactive and never wakes";
    b->SetActive(true);
    EXPECT_EQ(journal.back(), "b.OnEnable");
}

TEST_F(Lifecycle, DisabledComponentGetsStartOnlyOnceEnabled) {
    auto* o = GameObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&journal);
    // Awake and OnEnable have already run inside AddComponent, but Start has not, so the coming
    // frame has to pass this component over.
    r->SetEnabled(false);
    engine.Step(0.016);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "OnDisable"}));
    r->SetEnabled(true);
    engine.Step(0.016);
    EXPECT_EQ(journal,
              (Journal{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefsTurnFalseAfterwards) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* r = child->AddComponent<Recorder>(&journal);
    // After the step the raw pointers r and child dangle; a Ref can still be asked whether its
    // target exists.
    Ref<Recorder> ref(r);
    Ref<GameObject> childRef(child);
    Destroy(parent);
    // Asking twice must not destroy twice, which the single OnDestroy below confirms.
    Destroy(parent);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    engine.Step(0.016);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "OnDestroy"), 1);
    // The child went with its parent and was not left behind as a root of the scene.
    EXPECT_EQ(engine.ActiveScene().rootCount(), 0);
}

TEST_F(Lifecycle, NeverAwakeComponentGetsNoOnDestroy) {
    auto* o = GameObject::Create("o");
    o->SetActive(false);
    o->AddComponent<Recorder>(&journal);
    // Awake never ran, so OnDestroy has nothing to undo and stays silent.
    Destroy(o);
    engine.Step(0.016);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, PrefabIsBuiltWholeBeforeAnyAwake) {
    // Starting at -1 keeps an Awake that never ran apart from one that saw no children.
    int childrenSeenInAwake = -1;
    struct Probe : Component {
        int* seen;
        explicit Probe(int* s) : seen(s) {}
        void Awake() override { *seen = gameObject()->childCount(); }
    };
    // The Probe is added before the two children, so an Awake run straight from AddComponent would
    // count 0. Seeing 2 means that waking waits until this function has finished.
    Prefab prefab{"tile", [&](GameObject& root) {
                      root.AddComponent<Probe>(&childrenSeenInAwake);
                      GameObject::Create("icon", &root);
                      GameObject::Create("border", &root);
                  }};
    auto* probe = Instantiate<Probe>(prefab);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(childrenSeenInAwake, 2);
}

TEST_F(Lifecycle, ApplicationMomentsReachLiveComponents) {
    GameObject::Create("o")->AddComponent<Recorder>(&journal);
    journal.clear();
    engine.SetApplicationPaused(true);
    // Setting the same state again is not a change, so only one "Pause" is written.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.Quit();
    EXPECT_EQ(journal, (Journal{"Pause", "Resume", "Quit"}));
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root);
    auto* b = GameObject::Create("b", root);
    auto* c = GameObject::Create("c", root);
    // The order goes from a, b, c to b, c, a; moving c to the front afterwards gives c, b, a.
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(root->GetChild(2), a);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    auto* other = GameObject::Create("other");
    other->SetActive(false);
    b->AddComponent<Recorder>(&journal);
    journal.clear();
    // The new parent is inactive, so the move alone takes b out of the active hierarchy and
    // disables its component, though nobody called SetActive on b.
    b->SetParent(other);
    EXPECT_EQ(journal, (Journal{"OnDisable"}));
    EXPECT_EQ(root->childCount(), 2);
}

// Mistakes in the calling code stop the game where they are made, with the reason in the log.
using LifecycleDeathTest = Lifecycle;

TEST_F(LifecycleDeathTest, ParentingUnderItselfOrADescendantAborts) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root);
    auto* grandchild = GameObject::Create("grandchild", child);
    const char* reason = "An object cannot become a child of itself or its children";
    // Each death check runs in a child process, so root is unchanged here for the lines that
    // follow.
    EXPECT_DEATH(root->SetParent(root), reason);
    // This would close a loop from root through child and grandchild back to root, and a walk up
    // the parents would never end.
    EXPECT_DEATH(root->SetParent(grandchild), reason);
    grandchild->SetParent(root); // upwards is fine
    EXPECT_EQ(grandchild->parent(), root);
}

TEST_F(LifecycleDeathTest, ASecondEngineAborts) {
    EXPECT_DEATH(Engine second, "Only one Engine may exist at a time");
}

TEST_F(LifecycleDeathTest, LoadingAnUnregisteredSceneAtOnceAborts) {
    // The direct call aborts, whereas LoadSceneAsync answers the same mistake with a faulted
    // result and a log entry.
    EXPECT_DEATH(engine.LoadScene("nowhere"), "Scene 'nowhere' has not been registered");
}

TEST(EngineDeathTest, AskingForTheEngineWhenThereIsNoneAborts) {
    // The death check below means something only if no earlier test has left an Engine behind, so
    // the test stops here otherwise.
    ASSERT_FALSE(Engine::Exists());
    EXPECT_DEATH(Engine::Current(), "No Engine exists");
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveObjects) {
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>(&journal, "hidden");
    // This object was created first, so a search that ignored activity would be likely to return
    // its component.
    hidden->SetActive(false);
    auto* shown = GameObject::Create("shown");
    auto* wanted = shown->AddComponent<Recorder>(&journal, "shown");
    EXPECT_EQ(FindObjectOfType<Recorder>(), wanted);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(Lifecycle, SceneLoadReplacesSceneButKeepsPersistentObjects) {
    engine.RegisterScene(
        "menu", [this](Scene&) { GameObject::Create("menu")->AddComponent<Recorder>(&journal, "menu"); });
    engine.RegisterScene(
        "game", [this](Scene&) { GameObject::Create("game")->AddComponent<Recorder>(&journal, "game"); });
    engine.LoadScene("menu");
    auto* services = GameObject::Create("services");
    services->AddComponent<Recorder>(&journal, "services");
    // Without this call the object would be destroyed along with the menu scene.
    DontDestroyOnLoad(services);
    journal.clear();

    // The call only asks for the load; the next step destroys the menu's objects, builds the new
    // scene and completes the result.
    auto load = SceneManager::LoadSceneAsync("game");
    EXPECT_FALSE(load.IsCompleted());
    engine.Step(0.016);
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_EQ(engine.ActiveScene().name(), "game");
    // Only the presence of the entries is checked, so the test does not fix the order between
    // ending the old scene and waking the new one.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "menu.OnDestroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "services.OnDestroy"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "game.Awake"), journal.end());

    LogCapture capture;
    auto missing = SceneManager::LoadSceneAsync("nowhere");
    EXPECT_TRUE(missing.IsFaulted());
    (void)missing.Exception();
    EXPECT_TRUE(capture.Contains("nowhere"));
}

} // namespace

#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace {

// The frame loop drives tweens, and a destroyed object's tweens stop without touching it again.
TEST(EngineTweens, TweensRunInTheFrameAndDieWithTheirTarget) {
    Engine engine;
    auto* o = GameObject::Create("tile");
    auto* t = &o->transform();
    bool completed = false;
    // The two lambdas hold the raw pointer t and would touch freed memory if they ran after the
    // object is gone. SetTarget ties the tween to the transform, so that it can be stopped in
    // time.
    Tweens::To([t] { return t->localScale; }, [t](Vector3 s) { t->localScale = s; }, Vector3::Zero(), 0.5f)
        .SetTarget(t)
        .OnComplete([&] { completed = true; });
    // Halfway through a 0.5 s tween the scale lies strictly between its ends; the loose bounds
    // hold without knowing the easing curve.
    engine.RunFor(0.25);
    EXPECT_GT(t->localScale.x, 0.0f);
    EXPECT_LT(t->localScale.x, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Destroy(o);
    // That makes 0.75 s in all, past the tween's end, so a tween still running would have set
    // completed.
    engine.RunFor(0.5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

} // namespace
