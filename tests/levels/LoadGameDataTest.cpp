/*
 * Runs the loader against a throwaway assets folder and a throwaway preference store, so each case
 * decides which JSON assets exist. The loader turns levels.json and rewards.json into a GameData,
 * which the tests then look up through the ServiceContainer, with its saved progress under one
 * preference key. Resources, Prefs, DataAssets and the container are global state, so they are set
 * up before a load and put back before the folders go.
 */
#include "levels/LoadGameData.h"

#include "common/TempFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ApplicationInstaller.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/ContentError.h"

#include <fstream>
#include <gtest/gtest.h>

using Framework::Utility::ServiceContainer;
using pairpath::GameData;

namespace {

// A packaged assets folder of the test's own, and a preference store in another.
class LoadGameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Open(_data.Path());
        engine::Resources::Initialize(_assets.Path());
        ServiceContainer::Instance().Clear();
    }
    void TearDown() override {
        ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        engine::Resources::Initialize();
        engine::Prefs::Close();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader reads it.
    void Write(const char* name, const char* text) { std::ofstream(_assets.Path() / name) << text; }

    Framework::Utility::PrefsSaveManager saves;

private:
    testing_support::TempFolder _data;
    testing_support::TempFolder _assets;
};

} // namespace

TEST_F(LoadGameDataTest, AFirstStartStoresTheDefaultProgressAtOnceAndRegistersTheCatalogue) {
    Write("levels.json", R"({"Levels":[{"Height":4},{"Height":5}]})");
    Write("rewards.json", R"({"Difficulties":[]})");
    auto& catalogue = pairpath::LoadGameData(saves);
    EXPECT_EQ(ServiceContainer::Instance().GetService<GameData>(), &catalogue);
    EXPECT_EQ(engine::Prefs::GetString("GameDataSaveId"),
              R"({"States":[{"Stars":0,"Locked":false},{"Stars":0,"Locked":true}]})");

    // The next start reads the progress back.
    catalogue.LevelDatas[1]->IsLocked().SetValue(false);
    saves.SaveState(catalogue);
    auto& again = pairpath::LoadGameData(saves);
    // Level index 1 is locked by default, so finding it open after the second load shows that the
    // defaults did not replace the saved progress.
    EXPECT_FALSE(again.LevelDatas[1]->IsLocked().Value());
}

TEST_F(LoadGameDataTest, AMissingOrBrokenAssetIsAContentErrorAndNothingIsRegistered) {
    Write("rewards.json", R"({"Difficulties":[]})");
    EXPECT_THROW(
        {
            try {
                pairpath::LoadGameData(saves);
            } catch (const pairpath::ContentError& error) {
                EXPECT_STREQ(error.what(), "levels: the packaged asset is missing");
                // Rethrown so that the outer check still sees the exception type after the message
                // has been compared.
                throw;
            }
        },
        pairpath::ContentError);
    Write("levels.json", R"({"Levels":)");
    EXPECT_THROW(pairpath::LoadGameData(saves), pairpath::ContentError);
    // Checked after both failures, the missing asset and the truncated JSON: neither may leave a
    // catalogue or default progress behind.
    EXPECT_EQ(ServiceContainer::Instance().GetService<GameData>(), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("GameDataSaveId"));
}

TEST_F(LoadGameDataTest, TheStartUpRoutineCanBuildTheCatalogueItself) {
    Write("levels.json", R"({"Levels":[{"Height":4}]})");
    Write("rewards.json", R"({"Difficulties":[{"Height":4}]})");
    // The catalogue type has to be handed over before Initialize, which then builds and registers
    // it without a direct LoadGameData call.
    Framework::Utility::ApplicationInstaller::UseLevelCatalogue<GameData>();
    Framework::Utility::ApplicationInstaller::Initialize();
    auto* catalogue = ServiceContainer::Instance().GetService<GameData>();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->LevelDatas.size(), 1u);
    EXPECT_TRUE(engine::Prefs::HasKey("GameDataSaveId"));
}
