// The level selection sandbox over saved progress: it opens on the furthest playable page, draws open
// buttons with their stars and locked ones behind a lock, and a tap on an open level selects it while a
// tap on a locked one does nothing.
#include "app/LevelsScene.h"

#include "ScreenFit.h"
#include "ScreenTaps.h"
#include "app/GameScene.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "levels/DisplayActiveScrollPage.h"
#include "levels/GameData.h"
#include "play/GamePlayer.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class LevelsSceneTest : public ::testing::Test {
protected:
    LevelsSceneTest() {
        app_testing::UseHeadlessScreen();
        Resources::Initialize();
        Prefs::Open(_folder.Path());
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        // Levels 1 to 26 open, with stars on the first ones.
        std::string states;
        for (int i = 0; i < 240; ++i) {
            states += std::string(i ? "," : "") + R"({"Stars":)" + std::to_string(i < 25 ? 1 + i % 3 : 0) +
                      R"(,"Locked":)" + (i < 26 ? "false" : "true") + "}";
        }
        Prefs::SetString("GameDataSaveId", R"({"States":[)" + states + "]}");
    }
    ~LevelsSceneTest() override {
        _render.reset(); // the scene goes before the catalogue it shows
        _engine.reset();
        InputEvents::Clear();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        Prefs::Close();
    }

    void Tap(float x, float y) { app_testing::TapPixel(engine, x, y); }
    std::string PageLabel() {
        for (auto* text : FindObjectsOfType<Text>()) {
            if (text->gameObject()->GetComponent<pairpath::DisplayActiveScrollPage>()) {
                return text->text;
            }
        }
        return "none";
    }
    std::string Status() {
        for (auto* text : FindObjectsOfType<Text>()) {
            if (text->gameObject()->name() == "Status") {
                return text->text;
            }
        }
        return "none";
    }
    static Button* Arrow(std::string_view name) {
        for (auto* button : FindObjectsOfType<Button>()) {
            if (button->gameObject()->name() == name) {
                return button;
            }
        }
        return nullptr;
    }
    static bool IsGold(Color c) { return c.r > 0.9f && c.g > 0.7f && c.g < 0.9f && c.b < 0.45f; }

    testing_support::TempFolder _folder;
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    std::unique_ptr<RenderSystem> _render = std::make_unique<RenderSystem>(
        *_engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    Engine& engine = *_engine;
    RenderSystem& render = *_render;
};

TEST_F(LevelsSceneTest, OpensOnTheFurthestPageAndDrawsStarsAndLocks) {
    pairpath::RegisterLevelsScene(engine);
    engine.LoadScene("levels");
    engine.RunFor(1.5);
    EXPECT_EQ(PageLabel(), "2/12");
    // Level 21 (1 + 20 % 3 = 3 stars): its first star is gold. Level 27 is locked: its panel is dark.
    EXPECT_TRUE(IsGold(render.ReadPixel(53, 224)));
    Color lockedPanel = render.ReadPixel(295, 285);
    EXPECT_LT(lockedPanel.r, 0.3f);
    EXPECT_GT(lockedPanel.b, lockedPanel.r);
    // Level 22 has 1 star: its third slot is pale, not gold.
    EXPECT_FALSE(IsGold(render.ReadPixel(237, 224)));
}

TEST_F(LevelsSceneTest, TappingAnOpenLevelPlaysItAndALockedOneDoesNothing) {
    // A returning player: the very first start plays the tutorial instead of the chosen level.
    Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>("values/StartupCounter")
        ->SetValue(1);
    pairpath::RegisterLevelsScene(engine);
    pairpath::RegisterGameScene(engine);
    engine.LoadScene("levels");
    engine.RunFor(1.5);
    auto* selected = Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(
        "values/SelectedLevelIndex");
    ASSERT_NE(selected, nullptr);

    Tap(333, 330); // level 27, locked
    EXPECT_EQ(selected->Value(), 0);
    EXPECT_EQ(FindObjectOfType<pairpath::GamePlayer>(), nullptr);

    Tap(333, 170); // level 23
    engine.RunFrames(3);
    EXPECT_EQ(selected->Value(), 22);
    auto* player = FindObjectOfType<pairpath::GamePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(LevelsSceneTest, TheArrowTurnsThePage) {
    pairpath::RegisterLevelsScene(engine);
    engine.LoadScene("levels");
    engine.RunFor(1.5);
    Tap(440, 875); // the next-page arrow
    EXPECT_EQ(PageLabel(), "3/12");
}

// An arrow that leads nowhere (back from the first page, on from the last) fades and takes no presses, so
// it does not look as if a tap on it would turn the page; the focus still moves off it by keys.
TEST_F(LevelsSceneTest, TheArrowThatLeadsNowhereIsOff) {
    pairpath::RegisterLevelsScene(engine);
    engine.LoadScene("levels");
    engine.RunFor(1.5);
    struct Case {
        float TapX; // the arrow tapped, this many times
        int Taps;
        const char* Page;
        bool PreviousOn, NextOn;
    };
    const Case cases[] = {
        {0, 0, "2/12", true, true}, {100, 1, "1/12", false, true}, {440, 11, "12/12", true, false}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.Taps; ++i) {
            Tap(c.TapX, 875);
            engine.RunFor(0.5);
        }
        SCOPED_TRACE(c.Page);
        EXPECT_EQ(PageLabel(), c.Page);
        EXPECT_EQ(Arrow("Previous")->IsInteractable(), c.PreviousOn);
        EXPECT_EQ(Arrow("Next")->IsInteractable(), c.NextOn);
    }
    // A keyboard player who pressed on to the last page steps off the faded arrow with an arrow key.
    EventSystem::current()->SetSelectedGameObject(Arrow("Next")->gameObject());
    app_testing::PressKey(engine, KeyCode::LeftArrow);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), Arrow("Previous")->gameObject());
}

TEST_F(LevelsSceneTest, EveryControlStaysInsideLandscapeSquareAndSmallWindows) {
    pairpath::RegisterLevelsScene(engine);
    engine.LoadScene("levels");
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 720}, std::pair{360, 640}}) {
        render.Resize(w, h);
        engine.RunFor(1);
        EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{}) << w << " x " << h;
    }
}

TEST_F(LevelsSceneTest, AnUnusableLevelsAssetIsExplainedOnScreen) {
    testing_support::TempFolder assets;
    std::filesystem::copy(*Resources::Folder() / "fonts", assets.Path() / "fonts"); // to draw the message
    { std::ofstream(assets.Path() / "levels.json") << R"({"Levels":[{"Height":4}]})"; }
    { std::ofstream(assets.Path() / "rewards.json") << R"({"Difficulties":[{"Height":4},{"Height":4}]})"; }
    Resources::Initialize(assets.Path());
    pairpath::RegisterLevelsScene(engine);
    engine.LoadScene("levels");
    engine.RunFrames(2);
    EXPECT_NE(Status().find("rewards: two entries for Height 4"), std::string::npos) << Status();
    Resources::Initialize();
}

} // namespace
