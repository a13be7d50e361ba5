/*
 * Checks component searches, scene walks and two-phase instantiation against a live engine. The
 * search tests share one small tree whose components carry text tags, so a result and its order
 * can be compared as a list of strings. ObjectListPool is static, so the fixture empties it around
 * each test, and the expected pool counts show whether each search handed its rented list back.
 * The instantiation tests use a journal written by a recorder component to see when start-up
 * behaviour runs.
 */
#include "common/Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "framework/ComponentGetComponentsExtensions.h"
#include "framework/ComponentsIterator.h"
#include "framework/EngineObjectExtensions.h"
#include "framework/ObjectListPool.h"
#include "framework/SceneExtensions.h"
#include "framework/SceneObjectGetComponentsExtensions.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Framework::Utility;
using engine::GameObject;
using Journal = std::vector<std::string>;
using Objects = SceneObjectGetComponentsExtensions;

namespace {

class Marker : public engine::Component {
public:
    explicit Marker(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
};
// Not attached to any object in the tree, so a search for it comes back empty.
class Other : public engine::Component {};

// Callers pass a temporary enumerator, which lives until the end of the calling expression. Its
// pooled list is therefore back before the next statement runs.
template <class Enumerable> std::vector<std::string> Tags(Enumerable&& enumerable) {
    std::vector<std::string> tags;
    for (Marker* m : enumerable) {
        tags.push_back(m->Tag);
    }
    return tags;
}

// Returns the message of an invalid_argument, which the lookups set to the name of the bad
// parameter. Another exception type passes through and fails the test, and a call that throws
// nothing gives "no failure".
std::string ArgumentName(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no failure";
}

// root(r) ── a(a1, a2) ── a.leaf(leaf)
//         └─ hidden (inactive)(h) ── hidden.child(hc)
//         └─ b(b)
class SceneFixture : public ::testing::Test {
protected:
    // The pool starts at zero lists, which the exact counts below depend on. Only hidden itself is
    // switched off; hidden.child keeps its own active flag and is inactive through its parent.
    SceneFixture() {
        ObjectListPool::Clear();
        root = Make("root", nullptr, {"r"});
        a = Make("a", root, {"a1", "a2"});
        leaf = Make("a.leaf", a, {"leaf"});
        hidden = Make("hidden", root, {"h"});
        Make("hidden.child", hidden, {"hc"});
        hidden->SetActive(false);
        Make("b", root, {"b"});
        second = Make("second root", nullptr, {"s"});
    }
    ~SceneFixture() override { ObjectListPool::Clear(); }

    // Adds one Marker per tag in list order, which is also the order the searches are expected to
    // report them in.
    static GameObject* Make(const std::string& name, GameObject* parent,
                            const std::vector<std::string>& tags) {
        auto* o = GameObject::Create(name, parent);
        for (auto& tag : tags) {
            o->AddComponent<Marker>(tag);
        }
        return o;
    }

    // Must be a member, so that it is constructed before the fixture's constructor body starts
    // creating objects.
    engine::Engine engine;
    GameObject* root;
    GameObject* a;
    GameObject* leaf;
    GameObject* hidden;
    GameObject* second;
};

// ---- queries -----------------------------------------------------------------------------------------

TEST_F(SceneFixture, QueriesSearchTheirPartOfTheTreeInOrder) {
    EXPECT_EQ(Tags(Objects::GetComponentsQuery<Marker>(a).GetEnumerator()),
              (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Tags(Objects::ComponentsInChildrenQuery<Marker>(root).GetEnumerator()),
              (std::vector<std::string>{"r", "a1", "a2", "leaf", "b"}));
    // The extra true includes inactive objects. "h" and "hc" then appear in their tree position,
    // between "leaf" and "b", instead of being appended at the end.
    EXPECT_EQ(Tags(Objects::ComponentsInChildrenQuery<Marker>(root, true).GetEnumerator()),
              (std::vector<std::string>{"r", "a1", "a2", "leaf", "h", "hc", "b"}));
    EXPECT_EQ(Tags(Objects::ComponentsInParentQuery<Marker>(leaf).GetEnumerator()),
              (std::vector<std::string>{"leaf", "a1", "a2", "r"}))
        << "the object's own first, then upwards to the root";
    // The inactive check also applies to the object being queried, so its own "h" is not reported
    // by default.
    EXPECT_TRUE(Tags(Objects::GetComponentsQuery<Marker>(hidden).GetEnumerator()).empty());
}

TEST_F(SceneFixture, ComponentQueriesStartAtTheComponentsObject) {
    // A component stands in for its object: the search from this one covers all Markers on the
    // same object and on the ancestors.
    auto* own = leaf->GetComponent<Marker>();
    EXPECT_EQ(Tags(ComponentGetComponentsExtensions::ComponentsInParentQuery<Marker>(own).GetEnumerator()),
              (std::vector<std::string>{"leaf", "a1", "a2", "r"}));
    EXPECT_EQ(
        Tags(ComponentGetComponentsExtensions::ComponentsInChildrenQuery<Marker>(a->GetComponent<Marker>())
                 .GetEnumerator()),
        (std::vector<std::string>{"a1", "a2", "leaf"}));
    EXPECT_EQ(ArgumentName([] { ComponentGetComponentsExtensions::GetComponentsQuery<Marker>(nullptr); }),
              "component");
    EXPECT_EQ(ArgumentName([] { Objects::ComponentsInChildrenQuery<Marker>(nullptr); }), "sceneObject");
}

TEST_F(SceneFixture, EnumeratorRentsOneListAndGivesItBackOnce) {
    // Puts exactly one list into the empty pool, so the enumerator below must take that one and
    // the count falls from 1 to 0.
    ObjectListPool::Return(ObjectListPool::Rent());
    ASSERT_EQ(ObjectListPool::Count(), 1);
    {
        auto enumerator = Objects::ComponentsInChildrenQuery<Other>(root).GetEnumerator();
        EXPECT_EQ(ObjectListPool::Count(), 0) << "the query holds the pooled list";
        EXPECT_FALSE(enumerator.MoveNext()) << "nothing of the kind";
        enumerator.Dispose();
        EXPECT_EQ(ObjectListPool::Count(), 1);
    }
    // The enumerator's destructor has run after the explicit Dispose. A second return would make
    // the count 2, and two later renters could then share one list.
    EXPECT_EQ(ObjectListPool::Count(), 1) << "disposing twice gives nothing back twice";

    // Stepping by hand: MoveNext has to succeed before Current is read, and it returns false once
    // both of a's markers are passed.
    auto enumerator = Objects::GetComponentsQuery<Marker>(a).GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current()->Tag, "a1");
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current()->Tag, "a2");
    EXPECT_FALSE(enumerator.MoveNext());
}

TEST_F(SceneFixture, EnabledStateReachesInactiveObjectsOnlyWhenAsked) {
    // The first flag is the enabled state to set, the second whether inactive objects are
    // included. With false, hidden's marker stays enabled.
    Objects::SetComponentsInChildrenEnabledState<Marker>(root, false, false);
    EXPECT_FALSE(leaf->GetComponent<Marker>()->enabled());
    EXPECT_TRUE(hidden->GetComponent<Marker>()->enabled());
    Objects::SetComponentsInChildrenEnabledState<Marker>(root, false, true);
    EXPECT_FALSE(hidden->GetChild(0)->GetComponent<Marker>()->enabled());
    // Two calls ran one after the other from an empty pool. The second reused the list of the
    // first, so one list exists rather than two.
    EXPECT_EQ(ObjectListPool::Count(), 1) << "its list went back";
}

TEST_F(SceneFixture, IteratorCollectsSeveralSearchesAndInsertsAfterwards) {
    ComponentsIterator<Marker> iterator;
    EXPECT_EQ(iterator.GetCount(), 0);
    // Each search appends to what is already collected. The leaf gives 1 marker, the upward search
    // from a gives "a1", "a2" and "r", so the count is 4 with "r" at index 3.
    iterator.SearchOnObject(leaf);
    iterator.SearchInObjectParent(a);
    ASSERT_EQ(iterator.GetCount(), 4);
    EXPECT_EQ(iterator[0]->Tag, "leaf");
    EXPECT_EQ(iterator[3]->Tag, "r");
    {
        // The inserter gathers into a buffer of its own and adds it to the iterator when it goes
        // out of scope, hence the inner block.
        auto inserter = iterator.GetInserter();
        inserter.SearchOnObject(second);
        EXPECT_EQ(iterator.GetCount(), 4) << "nothing lands before the inserter is done";
    }
    ASSERT_EQ(iterator.GetCount(), 5);
    EXPECT_EQ(iterator[4]->Tag, "s");
    iterator.Clear();
    EXPECT_EQ(iterator.GetCount(), 0);
    // Only here does the iterator's own list go back; Clear empties the list but keeps it rented.
    iterator.Dispose();
    EXPECT_EQ(ObjectListPool::Count(), 2) << "the iterator's list and the inserter's buffer";
    // The null check still answers after Dispose, so it does not depend on the iterator holding a
    // list.
    EXPECT_EQ(ArgumentName([&] { iterator.SearchInObjectChildren(nullptr); }), "sceneObject");
}

// ---- scenes ------------------------------------------------------------------------------------------

TEST_F(SceneFixture, SceneWalksRootsInOrderAndFindsTheFirstMatch) {
    auto* scene = &engine.ActiveScene();
    std::vector<std::string> roots;
    for (GameObject* r : SceneExtensions::IterateRoots(scene).GetEnumerator()) {
        roots.push_back(r->name());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"root", "second root"}));

    std::vector<std::string> all;
    // Walks the roots in order and each root's children in depth, skipping inactive objects, so
    // "h" and "hc" are missing.
    SceneExtensions::IterateComponents<Marker>(scene, [&](Marker* m) { all.push_back(m->Tag); });
    EXPECT_EQ(all, (std::vector<std::string>{"r", "a1", "a2", "leaf", "b", "s"}));

    Marker* found = nullptr;
    // "a1" and "a2" both have two characters; the first in walking order wins.
    EXPECT_TRUE(SceneExtensions::FindComponent<Marker>(
        scene, [](Marker* m) { return m->Tag.size() == 2; }, found));
    EXPECT_EQ(found->Tag, "a1");
    // "hc" sits below an inactive object, so it is found only because the last argument includes
    // those.
    EXPECT_TRUE(SceneExtensions::FindComponent<Marker>(
        scene, [](Marker* m) { return m->Tag == "hc"; }, found, true));
}

TEST_F(SceneFixture, NoMatchLeavesFoundEmptyAndThePoolAsItWas) {
    auto* scene = &engine.ActiveScene();
    // Starts out pointing at a real marker, so the null below proves that a failed search
    // overwrites the caller's variable.
    Marker* found = leaf->GetComponent<Marker>();
    EXPECT_FALSE(SceneExtensions::FindComponent<Marker>(
        scene, [](Marker*) { return false; }, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(ObjectListPool::Count(), 2) << "roots list and one query list, both back";
    // The filter throws while both the roots list and the query list are rented. The count of 2
    // afterwards shows that they are returned during unwinding and that no further list was
    // created.
    EXPECT_THROW(SceneExtensions::FindComponent<Marker>(
                     scene, [](Marker*) -> bool { throw std::runtime_error("filter broke"); }, found),
                 std::runtime_error);
    EXPECT_EQ(ObjectListPool::Count(), 2) << "given back when the filter throws as well";
}

TEST_F(SceneFixture, BadScenesAndCallbacks) {
    // Constructed directly rather than obtained from the engine, so it is rejected with the same
    // message as a null scene.
    engine::Scene stray("stray");
    EXPECT_EQ(ArgumentName([&] { SceneExtensions::IterateRoots(&stray).GetEnumerator(); }),
              "scene is not valid!");
    EXPECT_EQ(ArgumentName([] { SceneExtensions::IterateRoots(nullptr).GetEnumerator(); }),
              "scene is not valid!");
    auto* scene = &engine.ActiveScene();
    Marker* found = nullptr;
    EXPECT_EQ(ArgumentName([&] { SceneExtensions::IterateComponents<Marker>(scene, nullptr); }), "onElement");
    EXPECT_EQ(ArgumentName([&] { SceneExtensions::FindComponent<Marker>(scene, nullptr, found); }), "filter");
    std::vector<std::string> kept;
    // No marker was placed in this scene. The call has to finish without throwing and without a
    // single callback.
    SceneExtensions::IterateComponents<Marker>(&engine.PersistentScene(),
                                               [&](Marker* m) { kept.push_back(m->Tag); });
    EXPECT_TRUE(kept.empty()) << "the scene of objects kept across loads is a valid scene";
}

// ---- two-phase instantiation -------------------------------------------------------------------------

class Instantiation : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose teardown still writes to it
    engine::Engine engine;
    // The builder adds a recorder to each copy, and the recorder writes its start-up calls into
    // the journal. It captures this, so the prefab must not outlive the fixture.
    engine::Prefab prefab{"card",
                          [this](GameObject& r) { r.AddComponent<testing_support::Recorder>(&journal); }};
};

TEST_F(Instantiation, CopyOfAnActiveTemplateWaitsForFinish) {
    GameObject* copy = nullptr;
    // Switches the template's StartsActive off before copying, so the copy is created inactive and
    // Awake is held back. The command remembers the template in order to restore the flag.
    auto command = EngineObjectExtensions::BeginInstantiate(&prefab, nullptr, copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(prefab.StartsActive) << "the template is held inactive meanwhile";
    EXPECT_TRUE(journal.empty()) << "no start-up behaviour before Finish";
    EXPECT_EQ(command.templateObject, &prefab);
    // Restores the template's flag and activates the copy, which is what triggers Awake and then
    // OnEnable.
    command.Finish();
    EXPECT_TRUE(prefab.StartsActive);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
}

TEST_F(Instantiation, InactiveTemplateStaysInactiveAndFinishActivatesNothing) {
    prefab.StartsActive = false;
    // The type of the out parameter selects what is handed back: here the copy's component instead
    // of its GameObject.
    testing_support::Recorder* recorder = nullptr;
    auto command = EngineObjectExtensions::BeginInstantiate(&prefab, nullptr, recorder);
    ASSERT_NE(recorder, nullptr);
    // The template was already inactive, so the command has nothing to restore or activate. Both
    // members stay empty and Finish leaves everything as it is.
    EXPECT_EQ(command.templateObject, nullptr);
    EXPECT_FALSE(command.instance);
    command.Finish();
    EXPECT_FALSE(prefab.StartsActive);
    EXPECT_FALSE(recorder->gameObject()->activeSelf());
    GameObject* copy = nullptr;
    EXPECT_EQ(ArgumentName([&] { EngineObjectExtensions::BeginInstantiate(nullptr, nullptr, copy); }),
              "original");
}

} // namespace
