/*
 * Checks how a currency system writes its values to a JSON record, reads them back, and decides
 * when to save. The fixture connects three observable values to a save system that records each
 * write. Once enabled, the system saves its whole state when an int value changes, while a load
 * assigns values by tag without saving. Further tests cover incomplete and unreadable records,
 * tags defined twice, and saving through registered services.
 */
#include "framework/currency/ScriptableCurrencySystem.h"

#include "FrameworkTestSupport.h"
#include "common/LogCapture.h"
#include "framework/currency/SaveCurrencySystemBehaviour.h"
#include "framework/saving/ServiceContainer.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Framework::Utility;
using framework_testing::RecordingSaveSystem;
using Def = ScriptableCurrencySystem::IntCurrencyDefinition;
using BoolDef = ScriptableCurrencySystem::BoolCurrencyDefinition;

namespace {

// The tests put stored records under this key, so it has to equal the system's SaveIdentifier.
constexpr const char* Key = "ScriptableCurrencySystemSaveId";

// Hints then Shuffles on purpose: the record follows the authored order, not the tag numbers.
class CurrencyTest : public ::testing::Test {
protected:
    CurrencyTest()
        : system({{&hints, Currency::Hints}, {&shuffles, Currency::Shuffles}}, {{&timer, Currency::Timer}}) {
        system.SaveSystem = &saves;
        system.Enable();
    }

    ScriptableIntValue hints{5};
    ScriptableIntValue shuffles{2};
    ScriptableBoolValue timer{true};
    RecordingSaveSystem saves;
    // Declared last because it keeps pointers to the values and the save system above; they are
    // constructed before it and outlive it.
    ScriptableCurrencySystem system;
};

TEST_F(CurrencyTest, TheRecordKeepsDefinitionOrder) {
    // Keys and values are paired by position: Hints has tag 1 and value 5, Shuffles tag 0 and
    // value 2, so the keys read 1, 0.
    EXPECT_EQ(system.GetState(), R"({"IntKeys":[1,0],"IntValues":[5,2],"BoolKeys":[3],"BoolValues":[true]})");
    EXPECT_EQ(system.SaveIdentifier(), Key);
}

TEST_F(CurrencyTest, AnIntChangeSavesAtOnceButAnEqualAssignmentAndBoolChangesDoNot) {
    hints.SetValue(5);
    timer.SetValue(false);
    EXPECT_TRUE(saves.Writes.empty());

    // The switch turned off above caused no write of its own, but each save stores the full state,
    // so it is included here as false.
    shuffles.SetValue(3);
    ASSERT_EQ(saves.Writes.size(), 1u);
    EXPECT_EQ(saves.Writes[0].first, Key);
    EXPECT_EQ(saves.Writes[0].second,
              R"({"IntKeys":[1,0],"IntValues":[5,3],"BoolKeys":[3],"BoolValues":[false]})");
}

TEST_F(CurrencyTest, WithoutASaveSystemOrWhenDisabledNothingIsSaved) {
    system.Disable();
    hints.SetValue(9);
    EXPECT_TRUE(saves.Writes.empty());
    system.Enable();
    system.SaveSystem = nullptr;
    hints.SetValue(10);
    // Loading without a save system has to return quietly as well.
    system.LoadFromSaveSystem();
    EXPECT_TRUE(saves.Writes.empty());
}

TEST_F(CurrencyTest, LoadingAssignsEachValueToItsOwnTagWhateverTheOrderAndSavesNothing) {
    // The order is the reverse of the definitions, and tag 9 belongs to none of them. Matching by
    // position would give Hints 7; matching by tag gives it 8, and the 100 is ignored.
    saves.Stored[Key] = R"({"IntKeys":[0,1,9],"IntValues":[7,8,100],"BoolKeys":[3],"BoolValues":[false]})";
    system.LoadFromSaveSystem();
    EXPECT_EQ(shuffles.Value(), 7);
    EXPECT_EQ(hints.Value(), 8);
    EXPECT_FALSE(timer.Value());
    // A save from among the int assignments would store the timer still switched on.
    EXPECT_TRUE(saves.Writes.empty());

    hints.SetValue(9); // after the load, changes save again, with the loaded switch
    ASSERT_EQ(saves.Writes.size(), 1u);
    EXPECT_EQ(saves.Writes[0].second,
              R"({"IntKeys":[1,0],"IntValues":[9,7],"BoolKeys":[3],"BoolValues":[false]})");
}

TEST_F(CurrencyTest, ADefinitionMissingFromTheRecordKeepsItsValue) {
    system.LoadState(R"({"IntKeys":[0],"IntValues":[4],"BoolKeys":[],"BoolValues":[]})");
    EXPECT_EQ(shuffles.Value(), 4);
    EXPECT_EQ(hints.Value(), 5);
    EXPECT_TRUE(timer.Value());
}

TEST_F(CurrencyTest, KeysWithoutValuesAreIgnoredAndTheCompletePairsApplied) {
    engine::LogCapture log;
    // Only the pair of tag 1 and value 6 is complete. Tag 0 has no value, so Shuffles keeps its 2,
    // and the timer is left alone for the same reason.
    system.LoadState(R"({"IntKeys":[1,0],"IntValues":[6],"BoolKeys":[3],"BoolValues":[]})");
    EXPECT_EQ(hints.Value(), 6);
    EXPECT_EQ(shuffles.Value(), 2);
    EXPECT_TRUE(timer.Value());
    EXPECT_TRUE(log.Contains("2 int keys but only 1 values"));
    EXPECT_TRUE(log.Contains("1 bool keys but only 0 values"));

    system.LoadState(R"({"IntKeys":[0]})"); // no value array at all
    EXPECT_EQ(shuffles.Value(), 2);
}

TEST_F(CurrencyTest, AnUnreadableRecordThrowsBeforeAssigningAnything) {
    // The record is parsed as a whole before the first assignment, so a bad value cannot leave the
    // currencies half loaded.
    EXPECT_ANY_THROW(system.LoadState(R"({"IntKeys":[0],"IntValues":["many"]})"));
    EXPECT_ANY_THROW(system.LoadState("garbage"));
    EXPECT_EQ(shuffles.Value(), 2);
}

TEST_F(CurrencyTest, LookupsSearchOnlyTheirOwnKindAndTakeTheFirstMatch) {
    IObservableValue<int>* counter = nullptr;
    IObservableValue<bool>* flag = nullptr;
    // The type of the out pointer decides whether the int or the bool definitions are searched.
    // Timer is a bool, so this fails and leaves the pointer null.
    EXPECT_FALSE(system.GetCurrency(Currency::Timer, counter));
    EXPECT_EQ(counter, nullptr);
    EXPECT_TRUE(system.GetCurrency(Currency::Timer, flag));
    EXPECT_EQ(flag, &timer);
    EXPECT_FALSE(system.GetCurrency(Currency::Level, counter));

    ScriptableIntValue second{1};
    // This system is never enabled, so both definitions may still be present, and the lookup
    // itself has to settle on the first.
    ScriptableCurrencySystem duplicates({{&hints, Currency::Hints}, {&second, Currency::Hints}}, {});
    ASSERT_TRUE(duplicates.GetCurrency(Currency::Hints, counter));
    EXPECT_EQ(counter, &hints);
}

// The second Hints would be saved as Hints too, and its value restored into the first.
TEST(CurrencyDuplicateTest, ATagDefinedTwiceIsReportedAndOnlyItsFirstDefinitionKept) {
    ScriptableIntValue first{4};
    ScriptableIntValue second{9};
    ScriptableBoolValue timer{true};
    ScriptableBoolValue again{false};
    ScriptableCurrencySystem system({{&first, Currency::Hints}, {&second, Currency::Hints}},
                                    {{&timer, Currency::Timer}, {&again, Currency::Timer}});
    // Set before Enable, because that call finds the duplicates and puts this name in its report.
    system.SetName("Currency");
    engine::LogCapture log;
    system.Enable();
    EXPECT_TRUE(log.Contains("Currency system \"Currency\": the int currency Hints is defined twice"));
    EXPECT_TRUE(log.Contains("the bool currency Timer is defined twice"));
    EXPECT_EQ(system.GetState(), R"({"IntKeys":[1],"IntValues":[4],"BoolKeys":[3],"BoolValues":[true]})");
    second.SetValue(10);
    EXPECT_EQ(first.ValueChanged.Count(), 1);
    EXPECT_EQ(second.ValueChanged.Count(), 0) << "the dropped definition is not listened to";
}

TEST(CurrencyEmptyTest, AnEmptySystemSavesEmptyArrays) {
    ScriptableCurrencySystem empty;
    EXPECT_EQ(empty.GetState(), R"({"IntKeys":[],"IntValues":[],"BoolKeys":[],"BoolValues":[]})");
}

TEST_F(CurrencyTest, SaveBehaviourWritesThroughTheRegisteredServices) {
    auto& container = ServiceContainer::Instance();
    // The container is shared by the process, so earlier registrations are removed to make the
    // first Save run without services; it then logs and returns.
    container.Clear();
    SaveCurrencySystemBehaviour behaviour;
    engine::LogCapture log;
    behaviour.Save();
    EXPECT_TRUE(log.Contains("Cannot save the currency system"));

    container.AddService<ICurrencySystem<Currency>>(&system);
    container.AddService<ISaveSystem>(&saves);
    // An explicit save writes even though no value has changed.
    behaviour.Save();
    ASSERT_EQ(saves.Writes.size(), 1u);
    saves.Stored[Key] = R"({"IntKeys":[0],"IntValues":[12],"BoolKeys":[],"BoolValues":[]})";
    behaviour.Load();
    EXPECT_EQ(shuffles.Value(), 12);
    // The container holds pointers to members of this fixture, which are about to be destroyed.
    container.Clear();
}

} // namespace
