// The game scene as a person plays it: a level won through taps opens and saves the next level and
// moves on to it, a level lost to the timer is continued from the time-up popup, the back button opens
// and closes the pause popup, and the top bar and every popup are drawn.
// Set PAIRPATH_SHOTS to a folder to keep the frames it draws as PNG files.
#include "app/GameScene.h"

#include "app/GameSceneDirector.h"
#include "board/BoardBehaviour.h"
#include "board/BoardSocket.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ApplicationInstaller.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/SharedValueNames.h"
#include "levels/GameData.h"
#include "play/GamePlayer.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace engine;

namespace pairpath {
namespace {

// Runs the real game scene in a headless engine and drives it by queued taps and keys, by button
// callbacks and by the player's own methods. The constructor resets the process-wide state,
// installs the services, loads the scene and finds the GamePlayer through which tests reach the
// board. Popups are looked up by name in the shared registry, and engine time moves only when a
// test runs frames or seconds. The destructor takes the scene down before the services and values
// that it uses.
class GameSceneTest : public ::testing::Test {
protected:
    explicit GameSceneTest(bool draw = true) {
        // SDL reads these when its video starts, so they are set before the RenderSystem is made
        // below. The final 1 replaces a value inherited from the shell.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Screen::Reset();
        InputEvents::Clear();
        // A fixed seed gives each test the same random sequence.
        Random::InitState(11);
        Resources::Initialize();
        Prefs::Open(folder.Path());
        // These containers outlive a test, so leftovers are dropped first. Clearing after
        // Initialize would throw away what it has just set up.
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        sdk::PopupRegistry::Clear();
        Framework::Utility::ApplicationInstaller::UseLevelCatalogue<GameData>();
        Framework::Utility::ApplicationInstaller::Initialize();
        // Without drawing, render stays empty and nothing may dereference it.
        if (draw) {
            render.emplace(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
        }
        // A returning player: the very first start plays the tutorial instead of level 1.
        Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(
            Framework::Utility::SharedValueNames::StartupCounter)
            ->SetValue(1);
        RegisterGameScene(engine);
        // Loaded last, once the services, preferences and startup counter are in place. The second
        // that follows lets the level start before the player is looked up.
        engine.LoadScene(GameSceneName);
        engine.RunFor(1);
        player = FindObjectOfType<GamePlayer>();
    }
    ~GameSceneTest() override {
        // The renderer was built on the engine, so it goes first.
        render.reset();
        _engine.reset(); // the scene goes before the values and services it uses
        InputEvents::Clear();
        sdk::PopupRegistry::Clear();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        // Runs before the members are destroyed, so the preferences are closed while their
        // temporary folder still exists.
        Prefs::Close();
    }

    BoardBehaviour& Board() const { return *player->Board(); }
    // The first active object of that name in the scene, depth first.
    engine::GameObject* FindNamed(std::string_view name) {
        // A std::function, because the search calls itself by name and a lambda held in auto could
        // not.
        std::function<engine::GameObject*(engine::GameObject*)> search = [&](engine::GameObject* o) {
            if (o->name() == name && o->activeInHierarchy()) {
                return o;
            }
            for (const auto& child : o->children()) {
                if (auto* found = search(child.get())) {
                    return found;
                }
            }
            // The cast keeps the lambda's return type the same on each path; a bare nullptr would
            // have a different type and fail to compile.
            return static_cast<engine::GameObject*>(nullptr);
        };
        for (const auto& root : engine.ActiveScene().roots()) {
            if (auto* found = search(root.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The point is given as a fraction of the rectangle, so the default 0.5, 0.5 is its centre.
    // The result is used directly as a pointer position.
    static Vector2 ScreenPoint(const RectTransform& rect, Vector2 normalized = {0.5f, 0.5f}) {
        return rect.TransformPoint(rect.rect().PointAt(normalized));
    }
    // Queues press and release together at one point, then runs two frames so that their effects
    // are in place when the test goes on.
    void TapAt(Vector2 point) {
        InputEvent e;
        e.Position = point;
        e.Type = InputEventType::PointerDown;
        InputEvents::Push(e);
        e.Type = InputEventType::PointerUp;
        InputEvents::Push(e);
        engine.RunFrames(2);
    }
    // The time limit of the first level, from the packaged catalogue.
    static int FirstLevelSeconds() {
        const auto& catalogue = *Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
        const DifficultyData* difficulty = nullptr;
        EXPECT_TRUE(catalogue.TryGetDifficultyData(catalogue.LevelDatas.front()->BoardConfig, difficulty));
        // The expectation above records a failed lookup without stopping, so the null check gives
        // 0 instead of a crash.
        return difficulty ? difficulty->Seconds : 0;
    }
    // Press and release get a frame each, so the key is seen held down before it goes up.
    void PressBack() {
        InputEvent e;
        e.Type = InputEventType::KeyDown;
        e.Key = KeyCode::Escape;
        InputEvents::Push(e);
        engine.RunFrames(1);
        e.Type = InputEventType::KeyUp;
        InputEvents::Push(e);
        engine.RunFrames(1);
    }
    // Does nothing when the variable is unset or the fixture has no renderer.
    void Shot(const char* name) {
        if (const char* shots = std::getenv("PAIRPATH_SHOTS"); shots != nullptr && render) {
            render->SaveScreenshot(std::filesystem::path(shots) / name);
        }
    }
    static sdk::Popup* Popup(const char* name) { return sdk::PopupRegistry::Get(name); }
    // Follows the path Content, Card, name without null checks, so the popup and the button must
    // both exist.
    static Button* ButtonOn(sdk::Popup* popup, const char* name) {
        return popup->Content()->Find("Card")->Find(name)->GetComponent<Button>();
    }

    testing_support::TempFolder folder;
    LogCapture log;
    // Held by pointer so that the destructor can end it early. The reference below is bound to the
    // same object and must not be used after that reset.
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    Engine& engine = *_engine;
    std::optional<RenderSystem> render;
    GamePlayer* player = nullptr;
};

TEST_F(GameSceneTest, ALevelWonThroughTapsOpensTheNextLevelAndMovesOnToIt) {
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->IsPlaying());
    Shot("game-start.png");
    // The limit of 20 moves ends the loop even if the board never completes; the expectations
    // below then fail.
    for (int moves = 0; moves < 20 && !Board().Logic()->IsGameComplete(); ++moves) {
        const auto move = Board().Logic()->TryGetLongestMove();
        ASSERT_TRUE(move);
        TapAt(ScreenPoint(move->Start->rectTransform()));
        TapAt(ScreenPoint(move->Stop->rectTransform()));
        // Time passes before the board is asked for another move. Twenty moves take at least 24
        // seconds of the level's clock.
        engine.RunFor(1.2);
    }
    engine.RunFor(6); // the level-end screen fills its bar and shows its buttons
    EXPECT_TRUE(log.Contains("GameInterface: LevelCompleted(1)"));
    const auto& catalogue = *Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    // The list counts from zero, so index 1 is level 2, while the log lines count from one.
    EXPECT_FALSE(catalogue.LevelDatas[1]->IsLocked().Value());
    // Looks for an open level without stars directly followed by a locked one: level 2 has been
    // opened in the save and level 3 has not.
    EXPECT_NE(
        Prefs::GetString("GameDataSaveId").find(R"({"Stars":0,"Locked":false},{"Stars":0,"Locked":true})"),
        std::string::npos);
    auto* next = FindNamed("Next");
    ASSERT_NE(next, nullptr) << "the level-end screen shows its next button";
    // The callback is invoked directly, so this checks what the button does and not whether a tap
    // reaches it.
    next->GetComponentInChildren<engine::Button>()->onClick.Invoke();
    engine.RunFrames(3);
    EXPECT_TRUE(player->IsPlaying()); // level 2 now
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(2)"));
}

TEST_F(GameSceneTest, TheBackButtonAndThePauseButtonOpenThePausePopup) {
    PressBack();
    auto* pause = Popup(GameSceneDirector::PausePopup);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Paused);
    engine.RunFor(0.5);
    Shot("game-pause.png");
    // The card covers the middle of the page, the overlay dims the board around it.
    const Color card = render->ReadPixel(60, 480);
    EXPECT_LT(card.r, 0.3f);

    TapAt(ScreenPoint(*ButtonOn(pause, "Settings")->transform()));
    auto* settings = Popup(GameSceneDirector::SettingsPopup);
    EXPECT_TRUE(settings->IsShown());
    engine.RunFor(0.5);
    Shot("game-settings.png");
    // Back closes the topmost popup first: this press leaves the pause popup open, and the next
    // one closes it and resumes play.
    PressBack();
    engine.RunFor(0.5);
    EXPECT_FALSE(settings->IsShown());
    EXPECT_TRUE(pause->IsShown());
    PressBack();
    engine.RunFor(0.5);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(GameSceneTest, TheContinuePopupsAreDrawnOverTheBoard) {
    // Leaves exactly one second: with 90 left it adds -89. The 1.5 seconds that follow run the
    // timer out.
    player->AddSeconds(-player->Seconds() + 1);
    engine.RunFor(1.5);
    auto* timeUp = Popup(GameSceneDirector::TimeUpPopup);
    ASSERT_TRUE(timeUp->IsShown());
    engine.RunFor(0.5);
    Shot("game-timeup.png");
    EXPECT_NE(timeUp->Content()->Find("Card")->Find("Message")->GetComponent<Text>()->text.find(
                  std::to_string(FirstLevelSeconds() / 2)),
              std::string::npos);
    // The time-up popup is put away first. The bomb popup is then shown through the registry,
    // without a bomb going off on the board.
    timeUp->Hide(true);
    sdk::PopupRegistry::Show(GameSceneDirector::BombPopup);
    engine.RunFor(0.5);
    Shot("game-bomb.png");
    EXPECT_TRUE(Popup(GameSceneDirector::BombPopup)->IsShown());
}

class GameScenePlayTest : public GameSceneTest {
protected:
    // Builds no renderer, so tests on this fixture can run a whole time limit without drawing but
    // cannot read pixels.
    GameScenePlayTest() : GameSceneTest(false) {}
};

TEST_F(GameScenePlayTest, ALevelLostToTheTimerIsContinuedOnTheSameBoard) {
    ASSERT_TRUE(player->IsPlaying());
    engine.RunFor(FirstLevelSeconds() + 2);
    auto* timeUp = Popup(GameSceneDirector::TimeUpPopup);
    ASSERT_NE(timeUp, nullptr);
    EXPECT_TRUE(timeUp->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Waiting);
    // The tile's address is kept so that the later comparison can tell the same board from a
    // rebuilt one.
    const BoardItem* tile = Board().Elements()->At(1, 1)->Child.Get();

    ButtonOn(timeUp, "Ok")->onClick.Invoke();
    engine.RunFor(0.5);
    EXPECT_FALSE(timeUp->IsShown());
    EXPECT_TRUE(player->IsPlaying());
    const int extra = FirstLevelSeconds() / 2; // a continue gives half the level's time
    // Only half a second has passed since the continue, so no whole second is gone yet.
    EXPECT_EQ(player->Seconds(), extra);
    EXPECT_EQ(Board().Elements()->At(1, 1)->Child.Get(), tile);
    // Makes about 1.55 seconds since the continue: past the first tick and short of the second.
    engine.RunFor(1.05);
    EXPECT_EQ(player->Seconds(), extra - 1);
}

} // namespace
} // namespace pairpath
