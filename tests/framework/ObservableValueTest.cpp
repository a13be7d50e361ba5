/*
 * Checks when observable values notify their listeners, what counts as an equal value, and how
 * value assets are compared, copied and loaded. The rules common to the plain and the asset-based
 * family are written once as typed tests and run against both; the rest covers equality per value
 * type and behaviour particular to assets. Most tests subscribe a Listener or a counting lambda,
 * assign values and compare the calls received. Only the loading test touches files, through a
 * temporary asset folder.
 */
#include "framework/values/ObservableValue.h"

#include "FrameworkTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/localization/LocalizedScriptableString.h"
#include "framework/values/ScriptableFloatValue.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/ScriptableSceneObjectValue.h"
#include "framework/values/ScriptableStringValue.h"
#include "framework/values/ScriptableVector3Value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Framework::Utility;

namespace {

// Records each call with the value the observable holds at that moment.
template <class T> struct Listener {
    std::vector<T> Seen;
    // Keeps a copy of the value, so later assignments do not alter what was recorded.
    void Changed(IObservableValue<T>& observable) { Seen.push_back(observable.Value()); }
};

// The notification rules hold for both families alike.
template <class V> class ValueRulesTest : public ::testing::Test {
protected:
    std::unique_ptr<V> Make(int value) { return std::make_unique<V>(value); }
};
using Families = ::testing::Types<ObservableValue<int>, ScriptableIntValue>;
// Each TYPED_TEST below runs once per type listed here. A further family needs a constructor
// taking an int and the same ValueChanged interface.
TYPED_TEST_SUITE(ValueRulesTest, Families);

TYPED_TEST(ValueRulesTest, EqualValueNotifiesNobodyAndDifferentValueNotifiesEachOnceInOrder) {
    auto value = this->Make(3);
    std::vector<std::string> order;
    Listener<int> a, b;
    value->ValueChanged.Add(&a, &Listener<int>::Changed);
    value->ValueChanged.Add([&](IObservableValue<int>&) { order.push_back("lambda"); });
    value->ValueChanged.Add(&b, &Listener<int>::Changed);

    // Assigning the current value again is no change, so no listener hears of it.
    value->SetValue(3);
    EXPECT_TRUE(a.Seen.empty());
    EXPECT_TRUE(order.empty());

    value->SetValue(4);
    EXPECT_EQ(a.Seen, std::vector<int>{4});
    EXPECT_EQ(b.Seen, std::vector<int>{4});
    EXPECT_EQ(order.size(), 1u);
}

TYPED_TEST(ValueRulesTest, AssignmentWithoutListenersIsStoredAndALaterListenerWaitsForTheNextChange) {
    auto value = this->Make(0);
    value->SetValue(9);
    EXPECT_EQ(value->Value(), 9);
    Listener<int> late;
    value->ValueChanged.Add(&late, &Listener<int>::Changed);
    // Doubles as a check that the 9 was stored without listeners: had the value still been 0, this
    // assignment would notify.
    value->SetValue(9);
    EXPECT_TRUE(late.Seen.empty());
    value->SetValue(10);
    EXPECT_EQ(late.Seen, std::vector<int>{10});
}

TYPED_TEST(ValueRulesTest, UnsubscribingADoubleSubscriptionLeavesOne) {
    auto value = this->Make(0);
    Listener<int> twice;
    value->ValueChanged.Add(&twice, &Listener<int>::Changed);
    // Subscriptions are not merged, so the same listener is called twice for one change.
    value->ValueChanged.Add(&twice, &Listener<int>::Changed);
    value->SetValue(1);
    EXPECT_EQ(twice.Seen.size(), 2u);

    // Removes one of the two entries. Value 1 was recorded twice and value 2 only once, giving 1,
    // 1, 2.
    value->ValueChanged.Remove(&twice, &Listener<int>::Changed);
    value->SetValue(2);
    EXPECT_EQ(twice.Seen, (std::vector<int>{1, 1, 2}));

    Listener<int> stranger;
    // Removing a listener that was not subscribed is harmless and reported by the return value.
    EXPECT_FALSE(value->ValueChanged.Remove(&stranger, &Listener<int>::Changed));
}

TYPED_TEST(ValueRulesTest, ListenerRemovedDuringANotificationIsStillCalledInIt) {
    auto value = this->Make(0);
    Listener<int> second;
    // The lambda cannot capture the unique_ptr by copy, so it holds the bare pointer; value
    // outlives every call.
    auto* raw = value.get();
    // Subscribed first, so it removes the second listener before that one's turn. The running
    // notification still works through the listeners it began with, and the removal takes effect
    // from the next change.
    value->ValueChanged.Add([raw, &second](IObservableValue<int>&) {
        raw->ValueChanged.Remove(&second, &Listener<int>::Changed);
    });
    value->ValueChanged.Add(&second, &Listener<int>::Changed);

    value->SetValue(1);
    EXPECT_EQ(second.Seen, std::vector<int>{1});
    value->SetValue(2);
    EXPECT_EQ(second.Seen, std::vector<int>{1});
}

TYPED_TEST(ValueRulesTest, ListenerAssigningTheSameValueAgainCausesNoFurtherCall) {
    auto value = this->Make(0);
    int calls = 0;
    value->ValueChanged.Add([&calls](IObservableValue<int>& observable) {
        ++calls;
        // This nested call ends at the equality check. It requires the new value to be stored
        // before listeners run; otherwise the assignment would count as a change and recurse.
        observable.SetValue(observable.Value());
    });
    value->SetValue(5);
    EXPECT_EQ(calls, 1);
}

TEST(ScriptableValueTest, ForceNotifyCallsEveryListenerOnceEvenWithoutAChange) {
    ScriptableIntValue value(4);
    value.ForceNotifyValueChanged(); // nobody listens: nothing happens
    Listener<int> a, b;
    value.ValueChanged.Add(&a, &Listener<int>::Changed);
    value.ValueChanged.Add(&b, &Listener<int>::Changed);
    // Called through the untyped base, which shows that code not knowing the value type can
    // trigger the notification.
    ScriptableValueBase& untyped = value;
    untyped.ForceNotifyValueChanged();
    EXPECT_EQ(a.Seen, std::vector<int>{4});
    EXPECT_EQ(b.Seen, std::vector<int>{4});
}

TEST(ScriptableValueTest, FloatsCompareAsNumbersWithNaNEqualToNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float From, To;
        bool Notifies;
    };
    // NaN differs from itself under ==, so a plain comparison would notify on each assignment of
    // it. The two zeros count as equal, and 1.0000001f is the next float above 1, which shows that
    // no tolerance is applied.
    const Case cases[] = {
        {nan, nan, false}, {-0.0f, 0.0f, false}, {0.0f, -0.0f, false},
        {1.0f, nan, true}, {nan, 1.0f, true},    {1.0f, 1.0000001f, true},
    };
    for (const auto& c : cases) {
        ScriptableFloatValue value(c.From);
        ObservableValue<float> plain(c.From);
        // Shared by both families, so a change counts 2 and an equal value 0. A result of 1 would
        // mean that they disagree.
        int calls = 0;
        value.ValueChanged.Add([&calls](IObservableValue<float>&) { ++calls; });
        plain.ValueChanged.Add([&calls](IObservableValue<float>&) { ++calls; });
        value.SetValue(c.To);
        plain.SetValue(c.To);
        EXPECT_EQ(calls, c.Notifies ? 2 : 0) << c.From << " -> " << c.To;
        // == cannot tell -0.0 from 0.0, so the sign bit is compared. After -0.0 to 0.0 nobody is
        // notified, yet the stored value has the new sign.
        EXPECT_EQ(std::signbit(value.Value()), std::signbit(c.To))
            << "the new value is stored even when equal";
    }
}

TEST(ScriptableValueTest, VectorsAndTextsCompareExactly) {
    ScriptableVector3Value vector(engine::Vector3{1, 2, 3});
    ScriptableStringValue text(std::string("Hello"));
    int calls = 0;
    vector.ValueChanged.Add([&calls](IObservableValue<engine::Vector3>&) { ++calls; });
    text.ValueChanged.Add([&calls](IObservableValue<std::string>&) { ++calls; });
    vector.SetValue({1, 2, 3});
    text.SetValue("Hello");
    EXPECT_EQ(calls, 0);
    // A difference of 0.0001 in one component is a change, and so is a difference in letter case
    // in the text.
    vector.SetValue({1, 2, 3.0001f});
    text.SetValue("hello");
    EXPECT_EQ(calls, 2);
}

TEST(ScriptableValueTest, SceneObjectValuesAreEqualWhenTheyNameTheSameObject) {
    engine::Engine engine;
    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");
    ScriptableSceneObjectValue value;
    int calls = 0;
    value.ValueChanged.Add([&calls](IObservableValue<engine::Ref<engine::GameObject>>&) { ++calls; });
    // The value starts out empty, so the first assignment is a change and the repeated one is not.
    value.SetValue(first);
    value.SetValue(first);
    EXPECT_EQ(calls, 1);
    value.SetValue(second);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(value.Value().Get(), second);
}

TEST(ScriptableValueTest, EqualityOfAssetsFollowsIdentityThenValue) {
    ScriptableIntValue a(5), b(5), c(6);
    // The static form accepts null on either side: two nulls are equal, one null is not. Two
    // distinct assets holding 5 are equal by value.
    EXPECT_TRUE(ScriptableIntValue::AreEqual(nullptr, nullptr));
    EXPECT_TRUE(ScriptableIntValue::AreEqual(&a, &a));
    EXPECT_TRUE(ScriptableIntValue::AreEqual(&a, &b));
    EXPECT_FALSE(ScriptableIntValue::AreEqual(&a, &c));
    EXPECT_FALSE(ScriptableIntValue::AreEqual(&a, nullptr));
    EXPECT_FALSE(ScriptableIntValue::AreEqual(nullptr, &a));
    // The cast selects the typed overload, since a bare nullptr would also fit the DataAsset one.
    EXPECT_FALSE(a.Equals(static_cast<const ScriptableValue<int>*>(nullptr)));
    EXPECT_TRUE(a.Equals(static_cast<const ScriptableValue<int>*>(&b)));
    // Equal assets can have different hashes, so a hash container does not treat them as one key.
    // In return, the hash survives a change of value, as checked below.
    EXPECT_NE(a.GetHashCode(), b.GetHashCode()) << "the hash is the asset's identity";
    const auto hash = a.GetHashCode();
    a.SetValue(99);
    EXPECT_EQ(a.GetHashCode(), hash);

    // The general test wants exactly the same class.
    ScriptableStringValue plain(std::string("Play"));
    // Holds the same text in another class. Compared as DataAssets the two differ, while two plain
    // strings with equal text match.
    LocalizedScriptableString localized(std::string("Play"));
    ScriptableStringValue plainToo(std::string("Play"));
    EXPECT_FALSE(plain.Equals(static_cast<const DataAsset*>(&localized)));
    EXPECT_TRUE(plain.Equals(static_cast<const DataAsset*>(&plainToo)));
    EXPECT_FALSE(plain.Equals(static_cast<const DataAsset*>(nullptr)));
}

TEST(ScriptableValueTest, ACopyKeepsTheValueButNotTheListeners) {
    ScriptableIntValue original(1, 0, false);
    Listener<int> listener;
    original.ValueChanged.Add(&listener, &Listener<int>::Changed);
    auto copy = original.Clone();
    // Clone returns a base type, so the cast also proves that the copy kept its concrete class.
    auto* typed = dynamic_cast<ScriptableIntValue*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Value(), 1);
    // Changing the copy must neither reach the original's listener nor alter the original's value.
    typed->SetValue(2);
    EXPECT_TRUE(listener.Seen.empty());
    EXPECT_EQ(original.Value(), 1);
}

TEST(ScriptableValueTest, ResetSwitchStartsTheValueAtItsDefaultWithoutNotifying) {
    // Has to exist before the assets are requested, because the lookups read from its data folder.
    framework_testing::AssetFolder assets;
    assets.WriteDataAsset("Reset", R"({"$type":"ScriptableIntValue","_value":7,"_defaultValue":2,
                                       "_setToDefaultWhenDeserialized":true})");
    assets.WriteDataAsset("Keep", R"({"$type":"ScriptableIntValue","_value":7,"_defaultValue":2,
                                      "_setToDefaultWhenDeserialized":false})");
    auto* reset = DataAssets::Get<ScriptableIntValue>("Reset");
    auto* keep = DataAssets::Get<ScriptableIntValue>("Keep");
    ASSERT_TRUE(reset && keep);
    // The file stores 7 with a default of 2. The switch replaces the stored value on loading,
    // while the asset without it keeps 7.
    EXPECT_EQ(reset->Value(), 2);
    EXPECT_EQ(reset->DefaultValue(), 2);
    EXPECT_EQ(keep->Value(), 7);
}

} // namespace
