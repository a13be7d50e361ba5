/*
 * Checks how data assets written as JSON become shared objects, and how they are copied and torn
 * down again. Most tests write small files through an AssetFolder, ask DataAssets for them by name
 * and type, and then look at the objects, the captured log, or both. The loaded assets sit in one
 * store shared by the whole process, so an asset named by another is loaded along with it, and
 * Clear empties the store for all users at once. Two helpers plug into the field visiting that
 * loading relies on: a probe asset that records its own teardown, and a visitor that swaps
 * references for clones. The last test loads the game's real assets instead of written ones.
 */
#include "framework/assets/DataAssets.h"

#include "FrameworkTestSupport.h"
#include "common/LogCapture.h"
#include "framework/assets/AssetTypes.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/localization/ScriptableLocalizationSystem.h"
#include "framework/values/ScriptableBoolValue.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/ScriptableSpanValue.h"
#include "framework/values/ScriptableVector3Value.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Framework::Utility;
using framework_testing::AssetFolder;

namespace {

TEST(DataAssetsTest, AnAssetLoadsOnceAndEveryUserGetsTheSameInstance) {
    AssetFolder assets;
    assets.WriteDataAsset("values/Coins", R"({"$type":"ScriptableIntValue","_value":4})");
    auto* first = DataAssets::Get<ScriptableIntValue>("values/Coins");
    ASSERT_NE(first, nullptr);
    first->SetValue(11);
    // The file now says 99 and the loaded object says 11. Getting 11 back below shows that the
    // second Get neither read the file again nor reset the object to the 4 it was loaded with.
    assets.WriteDataAsset("values/Coins", R"({"$type":"ScriptableIntValue","_value":99})");
    auto* second = DataAssets::Get<ScriptableIntValue>("values/Coins");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Value(), 11);
    EXPECT_EQ(second->Name(), "values/Coins");
    EXPECT_TRUE(first->IsEnabled());
}

TEST(DataAssetsTest, ReferencesResolveToTheSharedInstancesAndListsAndRecordsAreRead) {
    AssetFolder assets;
    assets.WriteDataAsset("values/A", R"({"$type":"ScriptableIntValue","_value":1})");
    assets.WriteDataAsset("values/On", R"({"$type":"ScriptableBoolValue","_value":true})");
    // A tag may be written as a name or as a number: "Hints" by name, and 4, which reads as
    // Currency::Diffuses. Both int entries name values/A, so they must end up pointing at one
    // object.
    assets.WriteDataAsset("Currency", R"({"$type":"ScriptableCurrencySystem",
        "_intDefinitions":[{"Value":"values/A","CurrencyTag":"Hints"},{"Value":"values/A","CurrencyTag":4}],
        "_boolDefinitions":[{"Value":"values/On","CurrencyTag":"Timer"}]})");
    auto* currency = DataAssets::Get<ScriptableCurrencySystem>("Currency");
    ASSERT_NE(currency, nullptr);
    ASSERT_EQ(currency->IntDefinitions().size(), 2u);
    EXPECT_EQ(currency->IntDefinitions()[0].Value, DataAssets::Get<ScriptableIntValue>("values/A"));
    EXPECT_EQ(currency->IntDefinitions()[1].CurrencyTag, Currency::Diffuses);
    EXPECT_EQ(currency->BoolDefinitions()[0].Value, DataAssets::Get<ScriptableBoolValue>("values/On"));
}

TEST(DataAssetsTest, SpansAndVectorsAreRead) {
    AssetFolder assets;
    // A span is stored as a count of 100-nanosecond units: 50000000 of them make the 5 seconds
    // expected below.
    assets.WriteDataAsset("Time", R"({"$type":"ScriptableSpanValue","_value":50000000})");
    // z is left out on purpose: a missing component reads as 0, and the rest of the vector is
    // still taken.
    assets.WriteDataAsset("Where", R"({"$type":"ScriptableVector3Value","_value":{"x":1,"y":-2.5}})");
    EXPECT_EQ(DataAssets::Get<ScriptableSpanValue>("Time")->Value(), std::chrono::seconds(5));
    EXPECT_EQ(DataAssets::Get<ScriptableVector3Value>("Where")->Value(), (engine::Vector3{1, -2.5f, 0}));
}

TEST(DataAssetsTest, BadFilesAreLoggedAndGiveNothing) {
    AssetFolder assets;
    assets.WriteDataAsset("Broken", "{ not json");
    // Well-formed as JSON text, but 1e400 is beyond the range of a double (about 1.8e308), so the
    // parser reports an overflow.
    assets.WriteDataAsset("Huge", R"({"$type":"ScriptableIntValue","_value":1e400})");
    assets.WriteDataAsset("List", "[1, 2]");
    assets.WriteDataAsset("Stranger", R"({"$type":"NoSuchType"})");
    assets.WriteDataAsset("Flag", R"({"$type":"ScriptableBoolValue","_value":true})");
    // Capturing starts after the files are written and before the first Get, so each message
    // searched for below comes from a load in this test.
    engine::LogCapture log;

    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("Missing"), nullptr);
    // The repeated request still gives null but must not log again; otherwise code that asks every
    // frame would flood the log.
    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("Missing"), nullptr);
    EXPECT_EQ(log.Count("\"Missing\" was not found"), 1) << "a missing asset is reported once";

    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("\"Broken\": Not valid JSON"));
    // The fault and where it is, not a claim that the object is none.
    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("Huge"), nullptr);
    EXPECT_TRUE(log.Contains("\"Huge\": Not valid JSON at \"_value\": number overflow parsing '1e400'"));
    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("List"), nullptr);
    EXPECT_TRUE(log.Contains("\"List\" is not a JSON object"));
    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("Stranger"), nullptr);
    EXPECT_TRUE(log.Contains("unknown type \"NoSuchType\""));
    // Asking for the wrong type fails this request only. The last check asks for the same name
    // with the right type and gets the object, so a mismatch must not mark the asset as broken.
    EXPECT_EQ(DataAssets::Get<ScriptableIntValue>("Flag"), nullptr);
    EXPECT_TRUE(log.Contains("\"Flag\" is a ScriptableBoolValue, not a ScriptableIntValue"));
    EXPECT_NE(DataAssets::Get<ScriptableBoolValue>("Flag"), nullptr) << "the file itself is fine";
}

TEST(DataAssetsTest, AFieldOfTheWrongKindKeepsItsDefaultAndTheRestIsRead) {
    AssetFolder assets;
    // Two oddities in one file: a string where an integer belongs, and a field the type does not
    // have. Neither stops the load: _value stays 0 while _defaultValue, which comes after the bad
    // field, is still read as 8.
    assets.WriteDataAsset("Odd", R"({"$type":"ScriptableIntValue","_value":"three","_defaultValue":8,
                                     "unknownField":1})");
    // Entry 0 names an asset that exists but has the wrong type, entry 1 one that does not exist
    // and also an unknown tag. Both entries stay in the list with a null Value, so the list keeps
    // its size and the indexes in the messages match the file.
    assets.WriteDataAsset("Refs", R"({"$type":"ScriptableCurrencySystem",
        "_intDefinitions":[{"Value":"Flag","CurrencyTag":"Hints"},{"Value":"Nowhere","CurrencyTag":"Sparkles"}]})");
    assets.WriteDataAsset("Flag", R"({"$type":"ScriptableBoolValue"})");
    engine::LogCapture log;
    auto* odd = DataAssets::Get<ScriptableIntValue>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->Value(), 0);
    EXPECT_EQ(odd->DefaultValue(), 8);
    EXPECT_TRUE(log.Contains("field _value should be an integer"));

    auto* refs = DataAssets::Get<ScriptableCurrencySystem>("Refs");
    ASSERT_NE(refs, nullptr);
    ASSERT_EQ(refs->IntDefinitions().size(), 2u);
    EXPECT_EQ(refs->IntDefinitions()[0].Value, nullptr);
    EXPECT_EQ(refs->IntDefinitions()[1].Value, nullptr);
    EXPECT_TRUE(
        log.Contains("field _intDefinitions[0].Value should be a ScriptableIntValue, and \"Flag\" is a "
                     "ScriptableBoolValue"));
    EXPECT_TRUE(
        log.Contains("field _intDefinitions[1].Value should be an asset that loads; \"Nowhere\" does not"));
    EXPECT_TRUE(log.Contains("field _intDefinitions[1].CurrencyTag should be a Currency name or number, not "
                             "\"Sparkles\""));
}

// Says when it is disabled and freed; like the currency system with its values, it still reaches the asset
// it references while it is disabled.
std::vector<std::string> farewells;

// An asset that can point at another of its own kind and writes down the moment it is disabled and
// the moment it is freed. The entries go to a global list because the probe itself is gone by the
// time the test reads them.
class FarewellProbe : public DataAssetOf<FarewellProbe, DataAsset> {
public:
    static constexpr std::string_view AssetTypeName = "FarewellProbe";
    FarewellProbe* Other = nullptr;
    // Declaring the copy constructor below suppresses the implicit default one, so it has to be
    // spelled out.
    FarewellProbe() = default;
    FarewellProbe(const FarewellProbe&) = default;
    // Uses only its own name, never Other. Name() still works here because the base part of an
    // object is destroyed after this body has run.
    ~FarewellProbe() override { farewells.push_back("freed " + Name()); }
    void VisitFields(AssetFieldVisitor& visitor) override {
        // The base's fields go first and the declaring type is announced before the field it
        // covers; the listing test further down expects the same order from the real types.
        DataAsset::VisitFields(visitor);
        visitor.DeclaringType(AssetTypeName);
        VisitField(visitor, "Other", Other);
    }

protected:
    void OnDisable() override {
        // Reads through Other, which is valid only if no asset is freed until all of them have
        // been disabled. Freeing z-used early would make this a read of freed memory.
        farewells.push_back("disabled " + Name() + (Other ? " beside " + Other->Name() : ""));
    }
};

// The currency system is named before the values it uses, so a teardown by name frees the values first.
TEST(DataAssetsTest, ClearDisablesEveryAssetThenFreesThemNewestFirst) {
    AssetFolder assets;
    assets.WriteDataAsset("a-user", R"({"$type":"FarewellProbe","Other":"z-used"})");
    assets.WriteDataAsset("z-used", R"({"$type":"FarewellProbe"})");
    // One Get loads both: resolving Other brings in z-used while a-user is still loading, hence a
    // count of 2.
    ASSERT_NE(DataAssets::Get<FarewellProbe>("a-user"), nullptr);
    EXPECT_EQ(DataAssets::Count(), 2u);
    // The list outlives single tests, so it is emptied just before Clear to leave only what Clear
    // itself causes.
    farewells.clear();
    DataAssets::Clear();
    // z-used was complete before a-user, which waited for it, so a-user is the newest and is freed
    // first. The user of an asset therefore goes before the asset it uses.
    EXPECT_EQ(farewells, (std::vector<std::string>{"disabled a-user beside z-used", "disabled z-used",
                                                   "freed a-user", "freed z-used"}));
    EXPECT_EQ(DataAssets::Count(), 0u);
    EXPECT_FALSE(DataAssets::IsLoaded("a-user"));
}

TEST(DataAssetsTest, TheCurrencySystemLetsGoOfItsValuesWhileTheyExist) {
    AssetFolder assets;
    assets.WriteDataAsset("values/A", R"({"$type":"ScriptableIntValue"})");
    assets.WriteDataAsset("Currency", R"({"$type":"ScriptableCurrencySystem",
        "_intDefinitions":[{"Value":"values/A","CurrencyTag":"Hints"}]})");
    auto* currency = DataAssets::Get<ScriptableCurrencySystem>("Currency");
    auto* value = DataAssets::Get<ScriptableIntValue>("values/A");
    ASSERT_TRUE(currency && value);
    // The one listener is the currency system, which must unsubscribe while the value is still
    // alive. Clear below puts that to the test.
    EXPECT_EQ(value->ValueChanged.Count(), 1) << "the enabled currency system listens";
    DataAssets::Clear(); // under the address sanitizer, a value freed first would be reported here
    EXPECT_EQ(DataAssets::Count(), 0u);
}

TEST(AssetTypesTest, FieldsAreListedBaseFirstWithTheirDeclaringTypes) {
    auto fields = AssetTypes::Fields("ScriptableCurrencySystem");
    std::vector<std::string> names;
    for (const auto& f : fields) {
        names.push_back(f.DeclaringType + ":" + f.Name);
    }
    // A list gives one line for itself, one ending in [] for its element, and then the element's
    // fields, which are declared by the record type and not by the system that holds the list.
    const std::vector<std::string> expected{
        "ScriptableCurrencySystem:_intDefinitions",
        "ScriptableCurrencySystem:_intDefinitions[]",
        "IntCurrencyDefinition:_intDefinitions[].Value",
        "IntCurrencyDefinition:_intDefinitions[].CurrencyTag",
        "ScriptableCurrencySystem:_boolDefinitions",
        "ScriptableCurrencySystem:_boolDefinitions[]",
        "BoolCurrencyDefinition:_boolDefinitions[].Value",
        "BoolCurrencyDefinition:_boolDefinitions[].CurrencyTag",
    };
    EXPECT_EQ(names, expected);

    auto text = AssetTypes::Fields("LocalizedScriptableString");
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0].DeclaringType, "ScriptableValueBase");
    EXPECT_EQ(text[1].DeclaringType, "ScriptableValue");
    EXPECT_EQ(text[1].Name, "_value");
    EXPECT_EQ(text.back().DeclaringType, "ValueEntry");

    auto* info = AssetTypes::Find("LocalizedScriptableString");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsA("ScriptableStringValue"));
    EXPECT_TRUE(info->IsA("DataAsset"));
    EXPECT_FALSE(info->IsA("ScriptableIntValue"));
    EXPECT_TRUE(AssetTypes::Fields("ScriptableValueBase").empty())
        << "abstract types have no instance to list";
}

// What a deep copy needs of the field descriptors: every reference slot, inside lists and records too, can
// be read and replaced, and a replacement of the wrong type is refused.
class ReplaceReferences : public AssetFieldVisitor {
public:
    // Keyed by the original, so an asset met in several slots is cloned once. The map owns the
    // clones: pointers placed in the slots are good only as long as this visitor lives.
    std::map<DataAsset*, std::unique_ptr<DataAsset>> Copies;
    bool Refused = false;
    void Reference(std::string_view, const AssetSlot& slot) override {
        DataAsset* current = slot.Get();
        if (!current) {
            return;
        }
        auto& copy = Copies[current];
        if (!copy) {
            copy = current->Clone();
        }
        // Works only on slots that do not accept a ScriptableBoolValue; the test below visits int
        // slots. The refusal is tried before the real replacement so that the old pointer can
        // still be checked.
        EXPECT_FALSE(slot.Set(&wrongType));
        EXPECT_EQ(slot.Get(), current) << "a refused replacement changes nothing";
        EXPECT_TRUE(slot.Set(copy.get()));
    }
    ScriptableBoolValue wrongType;
};

TEST(DataAssetsTest, ReferenceSlotsLetACopyPointAtCopiesOfItsAssets) {
    ScriptableIntValue hints(5), shuffles(2);
    // Three slots but two assets, as hints is used twice. That gives the two clones counted below,
    // and entries 0 and 2 of the copy must share one of them.
    ScriptableCurrencySystem original(
        {{&hints, Currency::Hints}, {&shuffles, Currency::Shuffles}, {&hints, Currency::Level}}, {});
    auto copy = original.Clone();
    ReplaceReferences remap;
    copy->VisitFields(remap);
    auto& copied = dynamic_cast<ScriptableCurrencySystem&>(*copy);
    EXPECT_EQ(remap.Copies.size(), 2u);
    EXPECT_EQ(copied.IntDefinitions()[0].Value, remap.Copies[&hints].get());
    EXPECT_EQ(copied.IntDefinitions()[2].Value, copied.IntDefinitions()[0].Value) << "shared stays shared";
    EXPECT_EQ(original.IntDefinitions()[0].Value, &hints);
    EXPECT_EQ(copied.IntDefinitions()[1].Value->Value(), 2);
    EXPECT_FALSE(copied.IsEnabled());
}

// The assets the game ships: every shared value, the two systems and every text load cleanly.
TEST(PackagedAssetsTest, TheGamesDataAssetsLoadWithoutErrors) {
    // Drops whatever earlier tests loaded, since an asset already in the store under the same name
    // would be returned in place of the packaged one.
    DataAssets::Clear();
    engine::Resources::Initialize();
    engine::LogCapture log;
    auto* currency = ScriptableCurrencySystem::Load();
    auto* localization = ScriptableLocalizationSystem::Load();
    ASSERT_TRUE(currency && localization);
    for (const char* name : {"values/SelectedLevelIndex", "values/CurrentBoardWidth",
                             "values/CurrentBoardHeight", "values/Stars", "values/MaxStars",
                             "values/Shuffles", "values/Hints", "values/Diffuses", "values/StartupCounter"}) {
        EXPECT_NE(DataAssets::Get<ScriptableIntValue>(name), nullptr) << name;
    }
    for (const char* name :
         {"values/TimerEnabled", "values/ForceEnableTimer", "values/ShowTimer", "values/UnlockingNewLevel"}) {
        EXPECT_NE(DataAssets::Get<ScriptableBoolValue>(name), nullptr) << name;
    }
    EXPECT_NE(DataAssets::Get<ScriptableSpanValue>("values/RemainingTime"), nullptr);

    IObservableValue<int>* counter = nullptr;
    for (auto tag : {Currency::Shuffles, Currency::Hints, Currency::Diffuses, Currency::StartupCounter}) {
        EXPECT_TRUE(currency->GetCurrency(tag, counter)) << static_cast<int>(tag);
    }
    IObservableValue<bool>* timer = nullptr;
    ASSERT_TRUE(currency->GetCurrency(Currency::Timer, timer));
    EXPECT_TRUE(timer->Value());

    EXPECT_GE(localization->LocalizedStrings().size(), 20u);
    for (auto* text : localization->LocalizedStrings()) {
        ASSERT_NE(text, nullptr);
        for (auto language :
             {LanguageCode::English, LanguageCode::German, LanguageCode::French, LanguageCode::Spanish}) {
            std::string translation;
            EXPECT_TRUE(text->GetTranslation(language, translation)) << text->Name();
            EXPECT_FALSE(translation.empty()) << text->Name();
        }
        EXPECT_EQ(text->Value(), text->DefaultValue()) << "no language is authored, so texts show defaults";
    }
    // Runs after all the loads above, so an error logged by any of them fails the test even if the
    // object came back. Lines of other levels are accepted.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;
    }
    DataAssets::Clear();
}

} // namespace
