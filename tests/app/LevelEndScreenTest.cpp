// The level-end screen, the rate popup and the in-game messages as a player sees them: rendered with the
// software renderer at 540 x 960 and played through the engine's input.
// Set PAIRPATH_SHOTS to a folder to keep the frames as PNG files.
#include "ScreenFit.h"
#include "app/LevelEndPrefabs.h"
#include "app/MessagePrefabs.h"
#include "app/ScreenBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ObservableValue.h"
#include "levels/GameData.h"
#include "play/DisplayRewardBehaviour.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "ui/NotificationsService.h"
#include "ui/RateAplicationPopup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace pairpath {
namespace {

class LevelEndScreenTest : public ::testing::Test {
protected:
    LevelEndScreenTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Screen::Reset();
        InputEvents::Clear();
        Resources::Initialize();
        Framework::Utility::DataAssets::Clear();
        sdk::PopupRegistry::Clear();
        Framework::Utility::ServiceContainer::Instance().AddService<GameData>(&gameData);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = CreateExpandingCanvas();
        // A stand-in for the board under the screens.
        AddImage(Stretched(canvas, "Board"), Color::FromRgb(0x355C7D));
    }
    ~LevelEndScreenTest() override {
        _render.reset();
        _engine.reset();
        Framework::Utility::ServiceContainer::Instance().RemoveService<GameData>(&gameData);
        Framework::Utility::DataAssets::Clear();
        InputEvents::Clear();
    }
    RewardScale Scale() { return {&level, &stars, &maxStars, nullptr, nullptr, nullptr, nullptr, nullptr}; }
    void Shot(const char* name) {
        if (const char* folder = std::getenv("PAIRPATH_SHOTS")) {
            render.SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }
    // A tap at a point of the 1080 x 1920 page (x from the left, y from the top).
    void TapPage(float x, float y) {
        InputEvent e;
        e.PointerId = InputEvent::kMouseLeft;
        e.Position = {x / 2, 960 - y / 2};
        e.Type = InputEventType::PointerDown;
        InputEvents::Push(e);
        e.Type = InputEventType::PointerUp;
        InputEvents::Push(e);
        engine.RunFrames(2);
    }
    // The colour at a point of the page.
    Color At(float x, float y) const {
        return render.ReadPixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
    }
    static bool IsGold(Color c) { return c.r > 0.9f && c.g > 0.65f && c.g < 0.9f && c.b < 0.45f; }

    GameData gameData{R"({"Levels":[{"Height":4},{"Height":4}]})",
                      R"({"Difficulties":[{"Rewards":[{"Type":2,"Amount":1,"TargetPercent":30},)"
                      R"({"Type":2,"Amount":1,"TargetPercent":55},{"Type":2,"Amount":1,"TargetPercent":80}],)"
                      R"("Seconds":90,"Height":4}]})"};
    Framework::Utility::ObservableValue<int> level{1};
    Framework::Utility::ObservableValue<int> stars{9};
    Framework::Utility::ObservableValue<int> maxStars{10};
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    std::unique_ptr<RenderSystem> _render = std::make_unique<RenderSystem>(
        *_engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    Engine& engine = *_engine;
    RenderSystem& render = *_render;
    GameObject* canvas = nullptr;
};

TEST_F(LevelEndScreenTest, TheBarFillsTheStarsLandAndNextIsTapped) {
    int next = 0, replay = 0;
    LevelEndWiring wiring{Scale(), [&] { ++next; }, [&] { ++replay; }, {}};
    auto* screen = Instantiate(LevelEndPrefabs::LevelEndScreen(wiring), canvas);
    engine.RunFor(1.0 +
                  2.0); // two seconds into the fill: the first star has landed, the second is on its way
    Shot("level-end-mid-fill.png");
    // The bar is gold at its start and still dark at its end; the first star stands gold in its slot.
    EXPECT_TRUE(IsGold(At(200, 1034)));
    EXPECT_FALSE(IsGold(At(900, 1034)));
    EXPECT_TRUE(IsGold(At(290, 800)));
    EXPECT_FALSE(IsGold(At(790, 800)));

    engine.RunFor(3.0);
    Shot("level-end-done.png");
    EXPECT_TRUE(IsGold(At(790, 800))); // 90 % passed all three marks
    EXPECT_EQ(screen->GetComponent<DisplayRewardBehaviour>()->CurrentStarIndex(), 3);
    TapPage(750, 1275);
    EXPECT_EQ(next, 1);
    TapPage(460, 1275);
    EXPECT_EQ(replay, 1);
}

// The star counter stands clear of the bar's marks above it and of the buttons below it, by a quarter of
// its own height at least, and its star and count together are centred on the screen, in a portrait and a
// landscape window, with everything inside the window.
TEST_F(LevelEndScreenTest, TheStarCounterIsCentredWithRoomBetweenTheBarAndTheButtons) {
    LevelEndWiring wiring{Scale(), [] {}, [] {}, {}};
    auto* page = Instantiate(LevelEndPrefabs::LevelEndScreen(wiring), canvas)->Find("Page");
    engine.RunFor(6); // the bar has filled and its marks are placed
    const GameObject* marks = page->Find("ResultBar")->Find("Marks");
    ASSERT_GT(marks->childCount(), 0);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        render.Resize(w, h);
        engine.RunFor(0.5);
        const Rect counter = RectTransformUtility::WorldBounds(page->Find("StarCount")->transform());
        float marksBottom = counter.yMax() + 1000;
        for (const auto& mark : marks->children()) {
            marksBottom = std::min(marksBottom, RectTransformUtility::WorldBounds(mark->transform()).yMin());
        }
        float buttonsTop = counter.yMin() - 1000;
        for (const char* button : {"Home", "Replay", "Next"}) {
            buttonsTop = std::max(buttonsTop,
                                  RectTransformUtility::WorldBounds(page->Find(button)->transform()).yMax());
        }
        const float room = counter.height / 4;
        EXPECT_GE(marksBottom - counter.yMax(), room);
        EXPECT_GE(counter.yMin() - buttonsTop, room);
        // The count's text ends at its preferred width from its left edge (page units, scaled to the window).
        const GameObject* row = page->Find("StarCount");
        const float scale = counter.width / row->transform().rect().width;
        const float left = RectTransformUtility::WorldBounds(row->Find("Icon")->transform()).xMin();
        const auto* count = row->Find("Count")->GetComponent<Text>();
        const float right =
            RectTransformUtility::WorldBounds(*count->transform()).xMin() + count->preferredWidth() * scale;
        EXPECT_NEAR((left + right) / 2, static_cast<float>(w) / 2, 2.0f);
        EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{});
    }
}

TEST_F(LevelEndScreenTest, TheRatePopupTakesAStarAndItsAnswer) {
    Instantiate(LevelEndPrefabs::RatePopup(), canvas);
    ASSERT_TRUE(sdk::PopupRegistry::Show(LevelEndPrefabs::RatePopupName));
    auto* popup = sdk::PopupRegistry::Get(LevelEndPrefabs::RatePopupName)
                      ->gameObject()
                      ->GetComponentInChildren<RateAplicationPopup>();
    ASSERT_NE(popup, nullptr);
    auto answer = popup->RateAsync([](int rating) { return rating < 4; }, {});
    engine.RunFor(0.4);      // faded in
    TapPage(540 + 165, 935); // the fourth star
    Shot("rate-popup.png");
    EXPECT_TRUE(IsGold(At(540 + 165, 935)));
    EXPECT_FALSE(IsGold(At(540 + 330, 935)));
    TapPage(740, 1160); // rate
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), std::optional<int>(4));
    engine.RunFor(0.3);
    EXPECT_FALSE(sdk::PopupRegistry::Get(LevelEndPrefabs::RatePopupName)->IsShown());
}

TEST_F(LevelEndScreenTest, AMessageShowsOnTopOfTheBoardAndLeaves) {
    Instantiate(MessagePrefabs::MessageLayer(), canvas);
    engine.RunFrames(1);
    auto task = NotificationsService::Notify("No shuffles left", {}, 1000);
    engine.RunFor(0.6);
    Shot("message.png");
    const Color card = At(160, 312); // beside the text
    EXPECT_LT(card.r, 0.2f);         // the dark card over the blue board
    engine.RunFor(1.3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_GT(At(160, 312).b, 0.4f);
}

} // namespace
} // namespace pairpath
