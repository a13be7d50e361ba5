/*
 * Runs the complete start-up of the game's services on small assets written for the test, then
 * inspects the service container, the stored preferences and the log. The fixture writes the
 * assets, and Start() plays one run of the game. Calling it again acts as a restart on the same
 * saved data, and tests change stored strings or asset files beforehand to set up a case.
 * Services, loaded assets and the preference store are shared by the whole process, so Start()
 * resets them before it initializes.
 */
#include "framework/saving/ApplicationInstaller.h"

#include "FrameworkTestSupport.h"
#include "common/LogCapture.h"
#include "engine/core/Application.h"
#include "engine/storage/Prefs.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/localization/ScriptableLocalizationSystem.h"
#include "framework/saving/IInstallIdentifier.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"

#include <gtest/gtest.h>
#include <regex>
#include <stdexcept>

using namespace Framework::Utility;

namespace {

// Stands in for the level catalogue of the levels layer: built from the two texts, saved as progress.
class TestCatalogue : public ISaveState {
public:
    TestCatalogue(const std::string& levels, const std::string& rewards) : Levels(levels), Rewards(rewards) {
        auto& container = ServiceContainer::Instance();
        // Noted during construction, because after start-up the services would be present whatever
        // the order was. It is true only if all four were registered before the catalogue was
        // built.
        ServicesBeforeMe =
            container.GetService<ISaveSystem>() && container.GetService<IInstallIdentifier>() &&
            container.GetService<ILocalizationSystem>() && container.GetService<ICurrencySystem<Currency>>();
    }
    std::string SaveIdentifier() const override { return "GameDataSaveId"; }
    std::string GetState() const override { return "progress:" + Progress; }
    void LoadState(const std::string& state) override {
        // Accepts the prefix at position 0 alone. The exception is how a state reports that it
        // cannot be read, and the installer answers it with the default state.
        if (state.rfind("progress:", 0) != 0) {
            throw std::runtime_error("not a progress record");
        }
        // The prefix has nine characters, so "progress:level 4 open" leaves "level 4 open".
        Progress = state.substr(9);
    }
    void LoadDefaultState() override { Progress = "first level open"; }

    std::string Levels, Rewards, Progress;
    bool ServicesBeforeMe = false;
};

class ApplicationInstallerTest : public ::testing::Test {
protected:
    // The assets must be on disk before Start() runs, so they are written here, and a test that
    // needs a broken or missing file replaces it before starting.
    ApplicationInstallerTest() {
        assets.WriteText("levels", R"({"Levels":[1,2,3]})");
        assets.WriteText("rewards", R"({"Difficulties":[]})");
        // The packaged values are 3 hints and a timer that is on. Tests save 7 and false, so a
        // loaded value can be told from a packaged one.
        assets.WriteDataAsset("values/Hints", R"({"$type":"ScriptableIntValue","_value":3})");
        assets.WriteDataAsset("values/Timer", R"({"$type":"ScriptableBoolValue","_value":true})");
        // The definitions refer to the two values by their asset paths, tying each to a currency
        // tag.
        assets.WriteDataAsset("ScriptableCurrencySystem", R"({"$type":"ScriptableCurrencySystem",
            "_intDefinitions":[{"Value":"values/Hints","CurrencyTag":"Hints"}],
            "_boolDefinitions":[{"Value":"values/Timer","CurrencyTag":"Timer"}]})");
        // Its German text differs from the default, so the text itself shows whether a saved
        // language was applied.
        assets.WriteDataAsset("texts/Play", R"({"$type":"LocalizedScriptableString","_value":"Play",
            "_defaultValue":"Play","Translations":[{"Language":"German","ValueToSet":"Spielen"}]})");
        assets.WriteDataAsset("ScriptableLocalizationSystem", R"({"$type":"ScriptableLocalizationSystem",
            "_localizedScriptableStrings":["texts/Play"],"_language":"Unknown"})");
        assets.WriteDataAsset("BuildInformations", R"({"$type":"BuildInformations"})");
        // Has to be chosen before Initialize, which builds the catalogue.
        ApplicationInstaller::UseLevelCatalogue<TestCatalogue>();
    }
    ~ApplicationInstallerTest() override {
        // The services go while the store is still open, and the store is closed before the member
        // holding its folder is destroyed.
        ServiceContainer::Instance().Clear();
        engine::Prefs::Close();
    }

    // One run of the game: open the store, start up. The previous run's assets are gone, as after a restart.
    void Start() {
        // Pointers to services or values from the previous run are invalid from here on and must
        // be fetched again.
        ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        engine::Prefs::Close();
        // The path stays the same within a test, so what one run saved is there for the next.
        engine::Prefs::Open(data.Path());
        ApplicationInstaller::Initialize();
    }
    // Null when no catalogue could be built, which some tests expect.
    static TestCatalogue* Catalogue() { return ServiceContainer::Instance().GetService<TestCatalogue>(); }
    // Needs a successful Start() first, as the service is used without a null check.
    static std::string Identifier() {
        return ServiceContainer::Instance().GetService<IInstallIdentifier>()->InstallIdentifier();
    }

    testing_support::TempFolder data;
    framework_testing::AssetFolder assets;
};

TEST_F(ApplicationInstallerTest, FirstStartStoresANewIdentifierAndTheDefaultProgressAtOnce) {
    engine::LogCapture log;
    Start();
    // The form of a random UUID in lower case: the third group starts with the version digit 4 and
    // the fourth with 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    ASSERT_TRUE(engine::Prefs::HasKey("SavedInstallIdentifier"));
    EXPECT_TRUE(std::regex_match(engine::Prefs::GetString("SavedInstallIdentifier"), uuid));
    // The stored identifier and the one the service hands out must be the same, or the next run
    // would report another.
    EXPECT_EQ(engine::Prefs::GetString("SavedInstallIdentifier"), Identifier());
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId"), "progress:first level open");
    // The currency record waits for the first change; an Unknown language is no change.
    EXPECT_FALSE(engine::Prefs::HasKey("ScriptableCurrencySystemSaveId"));
    EXPECT_FALSE(engine::Prefs::HasKey("ScriptableLocalizationSystemSaveId"));

    auto texts = log.Texts();
    auto install = std::find(texts.begin(), texts.end(), "Install identifier " + Identifier());
    auto build = std::find(texts.begin(), texts.end(),
                           "Build identifier " + std::string(engine::Application::BuildTime()));
    // Both lines must be found before their positions are compared, since a missing one would give
    // the end position and a meaningless order.
    ASSERT_NE(install, texts.end());
    ASSERT_NE(build, texts.end());
    EXPECT_LT(install, build);

    ASSERT_NE(Catalogue(), nullptr);
    EXPECT_TRUE(Catalogue()->ServicesBeforeMe);
    EXPECT_EQ(Catalogue()->Levels, R"({"Levels":[1,2,3]})");
    EXPECT_EQ(Catalogue()->Rewards, R"({"Difficulties":[]})");
    auto& container = ServiceContainer::Instance();
    auto* currency =
        dynamic_cast<ScriptableCurrencySystem*>(container.GetService<ICurrencySystem<Currency>>());
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->SaveSystem, container.GetService<ISaveSystem>());
    auto* localization =
        dynamic_cast<ScriptableLocalizationSystem*>(container.GetService<ILocalizationSystem>());
    ASSERT_NE(localization, nullptr);
    EXPECT_EQ(localization->SaveSystem, container.GetService<ISaveSystem>());
}

TEST_F(ApplicationInstallerTest, SecondStartReadsEverythingBackAndWritesNothing) {
    Start();
    const auto first = Identifier();
    IObservableValue<int>* hints = nullptr;
    ASSERT_TRUE(ServiceContainer::Instance().GetService<ICurrencySystem<Currency>>()->GetCurrency(
        Currency::Hints, hints));
    // Changing the value writes the currency record, while the two strings below are put into the
    // store directly, as if an earlier run had saved them.
    hints->SetValue(7); // saved at once
    engine::Prefs::SetString("GameDataSaveId", "progress:level 4 open");
    engine::Prefs::SetString("ScriptableLocalizationSystemSaveId", "German");

    // Capturing begins after the first run, so the identifier found in the log comes from the
    // second.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(Identifier(), first);
    EXPECT_TRUE(log.Contains("Install identifier " + first));
    EXPECT_EQ(engine::Prefs::GetString("SavedInstallIdentifier"), first);
    EXPECT_EQ(Catalogue()->Progress, "level 4 open");
    // The planted progress is unchanged, so the default state was not saved over it.
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId"), "progress:level 4 open");
    // Fetched again because the restart cleared the assets of the first run, and the old pointer
    // with them.
    ASSERT_TRUE(ServiceContainer::Instance().GetService<ICurrencySystem<Currency>>()->GetCurrency(
        Currency::Hints, hints));
    EXPECT_EQ(hints->Value(), 7);
    EXPECT_EQ(ServiceContainer::Instance().GetService<ILocalizationSystem>()->Language(),
              LanguageCode::German);
    // The language was read from the store and has also reached the text asset.
    EXPECT_EQ(DataAssets::Get<LocalizedScriptableString>("texts/Play")->Value(), "Spielen");
}

TEST_F(ApplicationInstallerTest, UnreadableSavedStatesFallBackToDefaultsWithErrors) {
    Start();
    // Two ways of being unreadable: a text without the expected prefix, which the catalogue
    // rejects by throwing, and JSON that breaks off in the middle.
    engine::Prefs::SetString("GameDataSaveId", "garbage");
    engine::Prefs::SetString("ScriptableCurrencySystemSaveId", "{\"IntKeys\":");
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("\"GameDataSaveId\" cannot be read"));
    EXPECT_TRUE(log.Contains("\"ScriptableCurrencySystemSaveId\" cannot be read"));
    // The rejected text is kept under the same key with ".unreadable" appended, so the original
    // data is not lost when defaults take over.
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId.unreadable"), "garbage");
    EXPECT_EQ(engine::Prefs::GetString("ScriptableCurrencySystemSaveId.unreadable"), "{\"IntKeys\":");
    EXPECT_EQ(Catalogue()->Progress, "first level open");
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId"), "progress:first level open") << "repaired at once";
    IObservableValue<int>* hints = nullptr;
    ServiceContainer::Instance().GetService<ICurrencySystem<Currency>>()->GetCurrency(Currency::Hints, hints);
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->Value(), 3) << "the currency's default state keeps the authored values";
}

// The int assignments of a load used to save the record with the timer switch still at its packaged value.
TEST_F(ApplicationInstallerTest, ASavedTimerSwitchSurvivesPlainRestarts) {
    // Both values differ from the packaged 3 and true, so a record written halfway through loading
    // would no longer match this text.
    const std::string record = R"({"IntKeys":[1],"IntValues":[7],"BoolKeys":[3],"BoolValues":[false]})";
    Start();
    engine::Prefs::SetString("ScriptableCurrencySystemSaveId", record);
    // The second run loads whatever the first one left behind, so a change made by loading shows
    // up in either run.
    for (int run = 0; run < 2; ++run) {
        Start();
        EXPECT_EQ(engine::Prefs::GetString("ScriptableCurrencySystemSaveId"), record) << "run " << run;
    }
    IObservableValue<bool>* timer = nullptr;
    ASSERT_TRUE(ServiceContainer::Instance().GetService<ICurrencySystem<Currency>>()->GetCurrency(
        Currency::Timer, timer));
    EXPECT_FALSE(timer->Value());
}

TEST_F(ApplicationInstallerTest, ShutdownTakesTheServicesAndAssetsDownInReverse) {
    Start();
    auto* hints = DataAssets::Get<ScriptableIntValue>("values/Hints");
    ASSERT_NE(hints, nullptr);
    // Start-up has attached exactly one listener to the value.
    EXPECT_EQ(hints->ValueChanged.Count(), 1);
    ApplicationInstaller::Shutdown();
    auto& container = ServiceContainer::Instance();
    EXPECT_EQ(Catalogue(), nullptr);
    EXPECT_EQ(container.GetService<ICurrencySystem<Currency>>(), nullptr);
    EXPECT_EQ(container.GetService<ILocalizationSystem>(), nullptr);
    EXPECT_EQ(container.GetService<IInstallIdentifier>(), nullptr);
    EXPECT_EQ(container.GetService<ISaveSystem>(), nullptr);
    // The hints asset fetched above is gone as well, so its pointer must not be used any more.
    EXPECT_EQ(DataAssets::Count(), 0u);
    // The store is still open and readable after the shutdown; closing it is left to the fixture.
    EXPECT_TRUE(engine::Prefs::HasKey("GameDataSaveId")) << "nothing saved is touched";
}

TEST_F(ApplicationInstallerTest, AMissingLevelsFileIsNamedAsMissingNotAsBadJson) {
    // The fixture has already written this file, so it is removed to leave the rest of the assets
    // complete.
    std::filesystem::remove(*engine::Resources::Folder() / "levels.json");
    Start();
    const auto& fault = ApplicationInstaller::CatalogueError();
    // Just the beginning is compared, because the message goes on with the folder, which differs
    // from run to run.
    EXPECT_EQ(fault.rfind("levels: the packaged file levels.json is missing from ", 0), 0u) << fault;
    EXPECT_EQ(Catalogue(), nullptr);
}

TEST_F(ApplicationInstallerTest, MissingSystemAssetsStillGiveEmptyServices) {
    // Covers two kinds of unusable asset: an empty file and valid JSON that is an array instead of
    // an object.
    assets.WriteDataAsset("ScriptableCurrencySystem", "");
    assets.WriteDataAsset("ScriptableLocalizationSystem", "[]");
    assets.WriteDataAsset("BuildInformations", "");
    engine::LogCapture log;
    Start();
    auto& container = ServiceContainer::Instance();
    ASSERT_NE(container.GetService<ICurrencySystem<Currency>>(), nullptr);
    ASSERT_NE(container.GetService<ILocalizationSystem>(), nullptr);
    IObservableValue<int>* hints = nullptr;
    // An empty currency system has no definitions, so the lookup reports failure instead of
    // handing out a value.
    EXPECT_FALSE(container.GetService<ICurrencySystem<Currency>>()->GetCurrency(Currency::Hints, hints));
    EXPECT_TRUE(log.Contains("Starting with an empty ScriptableCurrencySystem instead"));
    EXPECT_TRUE(log.Contains("Starting with an empty ScriptableLocalizationSystem instead"));
    // The build identifier is still logged without its asset, from the application's build time.
    EXPECT_TRUE(log.Contains("Build identifier " + std::string(engine::Application::BuildTime())));
    // The levels and rewards files are intact, so the catalogue is built in spite of the three
    // broken assets.
    EXPECT_NE(Catalogue(), nullptr);
}

} // namespace
