/*
 * Exercises a pool of reusable components, a static pool of lists, a reference counter with
 * disposable handles, and lists of such handles. The component tests share a fixture whose factory
 * numbers its items from 1 and whose listeners write to a journal, so identity, creation order and
 * event order can be compared. The list pool is static state, which its fixture clears around each
 * test. The handle tests watch CountChanged to see how far a list has shrunk at the moment one of
 * its handles is disposed.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/GenericObjectPool.h"
#include "framework/HandleList.h"
#include "framework/ObjectListPool.h"
#include "framework/RefCounter.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Framework::Utility;
using Journal = std::vector<std::string>;

namespace {

// ---- GenericObjectPool -------------------------------------------------------------------------------

class Toast : public engine::Component {
public:
    explicit Toast(int serial) : Serial(serial) {}
    int Serial;
};

class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        pool.EnableObject.Add([this](Toast* t) { journal.push_back("enable " + std::to_string(t->Serial)); });
        pool.DisableObject.Add(
            [this](Toast* t) { journal.push_back("disable " + std::to_string(t->Serial)); });
    }
    // An empty isOk sets no condition, so any free item will do.
    Toast* Get(const std::function<bool(Toast*)>& isOk = {}) { return pool.GetOrCreateObject(factory, isOk); }
    std::vector<int> ActiveSerials() {
        std::vector<int> serials;
        for (Toast* t : pool.ActiveElements())
            serials.push_back(t->Serial);
        return serials;
    }

    // Declared before the pool, so it is constructed first and destroyed after the pool and the
    // factory.
    engine::Engine engine;
    GenericObjectPool<Toast> pool;
    Journal journal;
    int made = 0;
    // The counter is raised before it is passed on, so the first item is 1, serials follow
    // creation order, and made equals the number of items created so far.
    std::function<Toast*()> factory = [this] {
        return engine::GameObject::Create("toast")->AddComponent<Toast>(++made);
    };
};

TEST_F(PoolFixture, ReleasedItemIsHandedOutAgainOldestFirst) {
    Toast* a = Get();
    Toast* b = Get();
    Toast* c = Get();
    // Drops whatever the three creations recorded, so the comparison below covers only the
    // releases and the reuse.
    journal.clear();
    EXPECT_TRUE(pool.ReleaseObject(c));
    EXPECT_TRUE(pool.ReleaseObject(a));
    EXPECT_EQ(Get(), a) << "creation order, not release order";
    EXPECT_EQ(Get(), c);
    EXPECT_EQ(journal, (Journal{"disable 3", "disable 1", "enable 1", "enable 3"}));
    EXPECT_EQ(made, 3);
    // Serial 2 was active all along while 1 and 3 went out and came back, yet the view lists 1, 2,
    // 3: reuse does not move an item within the pool.
    EXPECT_EQ(ActiveSerials(), (std::vector<int>{1, 2, 3}));
    (void)b;
}

TEST_F(PoolFixture, IsOkRejectingEveryFreeItemCreatesANewOne) {
    Toast* a = Get();
    Toast* b = Get();
    pool.ReleaseAll();
    EXPECT_EQ(Get([b](Toast* t) { return t == b; }), b) << "skips the rejected older item";
    // At this point b is active and a is the only free item. The predicate refuses a, so the
    // factory runs a third time; a stays in the pool, free, which gives three items of which two
    // are active.
    Toast* fresh = Get([](Toast*) { return false; });
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->Serial, 3);
    EXPECT_EQ(pool.PoolItems.size(), 3u);
    EXPECT_EQ(pool.GetActiveElementsCount(), 2);
}

TEST_F(PoolFixture, ItemDestroyedFromOutsideLeavesThePoolQuietly) {
    Get();
    Toast* b = Get();
    Get();
    pool.ReleaseAll();
    Get();
    // Item 0 was just handed out again, so items 1 and 2 are free. The third is read straight from
    // its slot to learn its address without activating it; the release that follows makes all
    // three free.
    Toast* c = pool.PoolItems[2].Item.Get();
    pool.ReleaseObject(pool.PoolItems[0].Item);
    engine::Destroy(b->gameObject());
    engine.Step(0.016);
    EXPECT_EQ(pool.PoolItems.size(), 3u) << "only the next call drops it";
    // This call takes serial 1. The second one would come to the destroyed serial 2 next and has
    // to pass over it to serial 3, after which two entries are left.
    Get();
    Toast* next = Get();
    EXPECT_EQ(next, c) << "the destroyed item is never handed out";
    EXPECT_EQ(pool.PoolItems.size(), 2u);
    EXPECT_EQ(ActiveSerials(), (std::vector<int>{1, 3}));
}

TEST_F(PoolFixture, ActiveViewsSkipDestroyedItemsBeforeTheyAreDropped) {
    Toast* a = Get();
    engine::Destroy(a->gameObject());
    engine.Step(0.016);
    // No request came in since the destruction, so the dead entry may still be held and marked
    // active. The views therefore have to check that the item lives, not just its mark.
    EXPECT_FALSE(pool.AnyActive());
    EXPECT_EQ(pool.GetActiveElementsCount(), 0);
    EXPECT_TRUE(ActiveSerials().empty());
}

TEST_F(PoolFixture, ReleaseObjectRaisesBeforeMarkingAndReleaseAllMarksBeforeRaising) {
    Toast* a = Get();
    std::vector<int> activeDuringRelease;
    // Reads the active count from inside the event, which shows whether the item was still marked
    // active when its listeners ran: 1 for ReleaseObject, 0 for ReleaseAll. A listener that looks
    // at the pool must allow for both.
    pool.DisableObject.Add([&](Toast*) { activeDuringRelease.push_back(pool.GetActiveElementsCount()); });
    pool.ReleaseObject(a);
    EXPECT_EQ(activeDuringRelease, (std::vector<int>{1}));
    pool.ReleaseObject(a);
    EXPECT_EQ(activeDuringRelease, (std::vector<int>{1, 0})) << "an item already free is told again";
    // Takes the item back so that ReleaseAll has one active item to report.
    Get();
    pool.ReleaseAll();
    EXPECT_EQ(activeDuringRelease, (std::vector<int>{1, 0, 0}));
}

TEST_F(PoolFixture, BadArgumentsAndForeignItems) {
    GenericObjectPool<Toast> other;
    Toast* foreign = other.GetOrCreateObject(factory);
    journal.clear();
    EXPECT_FALSE(pool.ReleaseObject(foreign));
    EXPECT_TRUE(journal.empty()) << "nothing raised for an item of another pool";

    // Gives the message of an invalid_argument, which here is the bare parameter name. An
    // exception of another type passes through and fails the test.
    auto argumentName = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(argumentName([&] { pool.GetOrCreateObject(nullptr); }), "createInstance");
    EXPECT_EQ(argumentName([&] { pool.ReleaseObject(nullptr); }), "obj");
    engine::Ref<Toast> doomed = Get(); // a handle, as a caller keeps it across frames
    // Takes effect without an engine step. The handle can still be passed on afterwards, and the
    // pool refuses it just as it refuses null.
    engine::DestroyImmediate(doomed->gameObject());
    EXPECT_EQ(argumentName([&] { pool.ReleaseObject(doomed); }), "obj");
}

// ---- ObjectListPool ----------------------------------------------------------------------------------

class ListPoolFixture : public ::testing::Test {
protected:
    // The pool is shared by the whole process, so lists left by an earlier test would upset the
    // counts; clearing on both sides keeps tests independent of their order.
    ListPoolFixture() { ObjectListPool::Clear(); }
    ~ListPoolFixture() override { ObjectListPool::Clear(); }
};

TEST_F(ListPoolFixture, HoldingArrayDoublesAndTheLastReturnedComesBackFirst) {
    const void* lastStorage = nullptr;
    // One more than 32, so an array that grows by doubling has to go from 32 to 64 for the last
    // list.
    for (int i = 0; i < 33; ++i) {
        ObjectListPool::List list;
        list.reserve(8);
        // Only gives the list some content that Return has to remove; the stored address is never
        // followed.
        list.push_back(&list);
        // Moving a vector hands over its buffer, so the data address identifies a list after it
        // has been moved into the pool and out again. It is only compared, not read.
        lastStorage = list.data();
        ObjectListPool::Return(std::move(list));
    }
    EXPECT_EQ(ObjectListPool::Capacity(), 64);
    EXPECT_EQ(ObjectListPool::Count(), 33);
    auto rented = ObjectListPool::Rent();
    EXPECT_EQ(rented.data(), lastStorage);
    EXPECT_TRUE(rented.empty()) << "returned lists are emptied";
    EXPECT_EQ(ObjectListPool::Count(), 32);
}

TEST_F(ListPoolFixture, ReturnedListsKeepTheirGrownStorage) {
    auto list = ObjectListPool::Rent();
    EXPECT_GE(list.capacity(), 32u);
    list.resize(500);
    ObjectListPool::Return(std::move(list));
    auto again = ObjectListPool::Rent();
    EXPECT_TRUE(again.empty());
    // Emptying a vector leaves its capacity alone, so a list that once grew to 500 is rented out
    // without a new allocation.
    EXPECT_GE(again.capacity(), 500u);
}

TEST_F(ListPoolFixture, ClearForgetsHeldLists) {
    ObjectListPool::Return(ObjectListPool::Rent());
    // Rents the list returned by the line above and puts it back, so the pool holds one list, not
    // two, when it is cleared.
    ObjectListPool::Return(ObjectListPool::Rent());
    ObjectListPool::Clear();
    EXPECT_EQ(ObjectListPool::Count(), 0);
    auto fresh = ObjectListPool::Rent();
    EXPECT_EQ(fresh.capacity(), 32u);
}

// ---- RefCounter and handle lists ---------------------------------------------------------------------

class CountJournal {
public:
    explicit CountJournal(RefCounter& counter) {
        // The listener keeps the addresses of this journal and of the counter, so the journal must
        // stay where it was constructed and outlive every count change.
        counter.CountChanged.Add([this, &counter](RefCounter* from, std::uint32_t count) {
            EXPECT_EQ(from, &counter);
            Counts.push_back(count);
        });
    }
    std::vector<std::uint32_t> Counts;
};

TEST(RefCounter, HandlesCountOnceEach) {
    RefCounter counter;
    CountJournal journal(counter);
    auto first = counter.GetHandle();
    auto second = counter.GetHandle();
    first->Dispose();
    EXPECT_EQ(journal.Counts, (std::vector<std::uint32_t>{1, 2, 1}));
    first->Dispose();
    first.reset();
    EXPECT_EQ(journal.Counts.size(), 3u) << "a second dispose raises nothing";
    EXPECT_EQ(counter.RefCount(), 1u);
    second.reset();
    EXPECT_EQ(counter.RefCount(), 0u) << "a handle let go undisposed is disposed";
    EXPECT_EQ(journal.Counts, (std::vector<std::uint32_t>{1, 2, 1, 0}));
}

TEST(RefCounter, HandleOutlivingItsCounterIsHarmless) {
    HandlePtr handle;
    {
        RefCounter counter;
        handle = counter.GetHandle();
    }
    handle->Dispose();
    EXPECT_TRUE(handle->IsDisposed());
}

TEST(HandleList, DisposeHandlesEmptiesTheListBeforeDisposing) {
    RefCounter counter;
    HandleList handles(4);
    handles.Add(counter.GetHandle());
    handles.Add(counter.GetHandle());
    std::vector<int> sizesSeen;
    bool added = false;
    counter.CountChanged.Add([&](RefCounter*, std::uint32_t count) {
        sizesSeen.push_back(handles.Count());
        // The first disposal brings the count to 1 and adds the newcomer, which raises it to 2;
        // the second brings it to 1 again, where the flag prevents another one. The flag is set
        // before GetHandle because that call raises this event again.
        if (count == 1 && !added) {
            added = true;
            handles.Add(counter.GetHandle()); // a holder arriving while the group is released
        }
    });
    handles.DisposeHandles();
    EXPECT_EQ(handles.Count(), 1) << "the newcomer is not part of the released group";
    EXPECT_EQ(counter.RefCount(), 1u);
    EXPECT_EQ(sizesSeen.front(), 0);
    // The listener writes to locals declared after the list, which are destroyed before it, so it
    // must be gone by then.
    counter.CountChanged.Clear(); // the remaining handle is disposed when the list goes
}

struct ValueCase {
    bool RemoveAll;
    std::vector<int> CountsSeen; // list sizes seen by CountChanged during the three disposals
};

class HandleListDispose : public ::testing::TestWithParam<ValueCase> {};

TEST_P(HandleListDispose, DisposesEveryPairOfTheValueLastAddedFirst) {
    RefCounter counters[5];
    HandleList<std::string> list(8);
    const char* values[5] = {"v", "w", "v", "w", "v"};
    for (int i = 0; i < 5; ++i) {
        list.Add(counters[i].GetHandle(), values[i]);
    }
    std::vector<int> order, sizes;
    for (int i = 0; i < 5; ++i) {
        counters[i].CountChanged.Add([&, i](RefCounter*, std::uint32_t) {
            order.push_back(i);
            sizes.push_back(list.Count());
        });
    }
    // With RemoveAll the three "v" pairs leave the list of five before the first disposal, so each
    // listener sees 2. Without it they leave one by one, and the sizes are 4, 3, 2.
    list.Dispose("v", GetParam().RemoveAll);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 0}));
    EXPECT_EQ(sizes, GetParam().CountsSeen);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(counters[1].RefCount() + counters[3].RefCount(), 2u);
    // Handles 1 and 3 are still in the list and are disposed with it, after order and sizes are
    // gone, so the listeners are removed first.
    for (auto& counter : counters) {
        counter.CountChanged.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(HandleList, HandleListDispose,
                         ::testing::Values(ValueCase{true, {2, 2, 2}}, ValueCase{false, {4, 3, 2}}));

} // namespace
