// The whole game scene from screen to screen as a returning player meets it, by taps and by keys: the
// start screen's buttons, a level started there, won and followed by the next one, the pause popup's
// home, the level pages and their back, the back button closing popups before screens and asking before
// quitting, and a quit followed by a new start that comes back to the same place. Every run has its own
// data folder and a 540 x 960 software-rendered window.
// Set PAIRPATH_SHOTS to a folder to keep the screens as PNG files.
#include "app/GameNavigation.h"

#include "ScreenFit.h"
#include "app/GameScene.h"
#include "app/GameSceneDirector.h"
#include "app/GameSceneScreens.h"
#include "app/StartPrefabs.h"
#include "board/BoardBehaviour.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/core/Application.h"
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ApplicationInstaller.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/SharedValueNames.h"
#include "levels/GameData.h"
#include "levels/ImageSetPanel.h"
#include "play/GameEntryPoint.h"
#include "play/GamePlayer.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace engine;

namespace pairpath {
namespace {

constexpr int OpenLevels = 3; // the furthest open level is the third (position 2)

class GameNavigationTest : public ::testing::Test {
protected:
    GameNavigationTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Resources::Initialize();
        Prefs::Open(folder.Path());
        // A returning player with the first three levels open and the tutorial behind them.
        std::string states;
        for (int i = 0; i < 240; ++i) {
            states += std::string(i ? "," : "") + R"({"Stars":)" + (i < OpenLevels - 1 ? "2" : "0") +
                      R"(,"Locked":)" + (i < OpenLevels ? "false" : "true") + "}";
        }
        Prefs::SetString("GameDataSaveId", R"({"States":[)" + states + "]}");
        Launch(true);
    }
    ~GameNavigationTest() override { Close(); }

    // One run of the game: the start-up routine, then the game scene as the loader opens it.
    void Launch(bool firstRun) {
        Screen::Reset();
        InputEvents::Clear();
        Random::InitState(5);
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        sdk::PopupRegistry::Clear();
        Framework::Utility::ApplicationInstaller::UseLevelCatalogue<GameData>();
        Framework::Utility::ApplicationInstaller::Initialize();
        if (firstRun) {
            Value(Framework::Utility::SharedValueNames::StartupCounter)->SetValue(1);
        }
        _engine = std::make_unique<Engine>();
        render.emplace(*_engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
        RegisterGameScene(*_engine);
        _engine->LoadScene(GameSceneName);
        _engine->RunFor(1);
        player = FindObjectOfType<GamePlayer>();
    }
    void Close() {
        render.reset();
        _engine.reset(); // the scene goes before the values and services it uses
        InputEvents::Clear();
        sdk::PopupRegistry::Clear();
        Framework::Utility::ApplicationInstaller::Shutdown();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
    }
    // Quitting as the window's close button does, then starting the game again on the same folder.
    void QuitAndStartAgain() {
        if (!engine().QuitRequested()) {
            Application::NotifyQuit();
            engine().Quit();
        }
        Close();
        Prefs::Close();
        Prefs::Open(folder.Path());
        Launch(false);
    }

    Engine& engine() { return *_engine; }
    static Framework::Utility::ScriptableIntValue* Value(std::string_view name) {
        return Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(name);
    }
    static int Selected() { return Value(Framework::Utility::SharedValueNames::SelectedLevelIndex)->Value(); }
    static sdk::Popup* Popup(std::string_view name) { return sdk::PopupRegistry::Get(name); }
    static bool Shown(std::string_view name) { return Popup(name) && Popup(name)->IsShown(); }
    // The shown popup or screen that the back button meets first.
    static std::string TopName() {
        return sdk::PopupRegistry::Top() ? sdk::PopupRegistry::Top()->Name : "none";
    }

    // The first active object of that name under the named popup (the scene when empty), depth first.
    GameObject* Find(std::string_view name, std::string_view popup = {}) {
        std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
            if (!o->activeInHierarchy()) {
                return nullptr;
            }
            if (o->name() == name) {
                return o;
            }
            for (const auto& child : o->children()) {
                if (auto* found = search(child.get())) {
                    return found;
                }
            }
            return nullptr;
        };
        if (!popup.empty()) {
            return Popup(popup) ? search(Popup(popup)->gameObject()) : nullptr;
        }
        for (const auto& root : engine().ActiveScene().roots()) {
            if (auto* found = search(root.get())) {
                return found;
            }
        }
        return nullptr;
    }
    Button* ButtonNamed(std::string_view name, std::string_view popup = {}) {
        GameObject* o = Find(name, popup);
        return o ? o->GetComponentInChildren<Button>() : nullptr;
    }

    void Tap(const RectTransform& rect) {
        InputEvent e;
        e.Position = rect.TransformPoint(rect.rect().center());
        e.Type = InputEventType::PointerDown;
        InputEvents::Push(e);
        e.Type = InputEventType::PointerUp;
        InputEvents::Push(e);
        engine().RunFrames(2);
    }
    // Taps the named button and lets its screen change settle.
    void TapButton(std::string_view name, std::string_view popup = {}) {
        Button* button = ButtonNamed(name, popup);
        ASSERT_NE(button, nullptr) << name;
        Tap(*button->transform());
        engine().RunFor(0.5);
    }
    void Key(KeyCode key) {
        InputEvent e;
        e.Type = InputEventType::KeyDown;
        e.Key = key;
        InputEvents::Push(e);
        engine().RunFrames(1);
        e.Type = InputEventType::KeyUp;
        InputEvents::Push(e);
        engine().RunFrames(1);
    }
    void Back() {
        Key(KeyCode::Escape);
        engine().RunFor(0.5);
    }
    // Tabs to the named button, as a keyboard player does, and presses Enter.
    void PressByKeys(std::string_view name, std::string_view popup = {}) {
        Button* button = ButtonNamed(name, popup);
        ASSERT_NE(button, nullptr) << name;
        for (int tabs = 0;
             tabs < 12 && EventSystem::current()->currentSelectedGameObject() != button->gameObject();
             ++tabs) {
            Key(KeyCode::Tab);
        }
        ASSERT_EQ(EventSystem::current()->currentSelectedGameObject(), button->gameObject()) << name;
        Key(KeyCode::Return);
        engine().RunFor(0.5);
    }
    void Press(std::string_view name, bool byKeys, std::string_view popup = {}) {
        if (byKeys) {
            PressByKeys(name, popup);
        } else {
            TapButton(name, popup);
        }
    }
    // Opens the level pages from the start screen and taps the button of the level at `position`.
    void PressLevel(int position) {
        TapButton("Levels", StartPrefabs::StartScreenName);
        engine().RunFor(1);
        Button* button = nullptr;
        for (auto* text : FindObjectsOfType<Text>()) {
            if (text->text == std::to_string(position + 1) &&
                text->gameObject()->GetComponentInParent<Button>()) {
                button = text->gameObject()->GetComponentInParent<Button>();
            }
        }
        ASSERT_NE(button, nullptr);
        Tap(*button->transform());
        engine().RunFor(0.5);
    }
    void WinTheLevel() {
        BoardBehaviour& board = *player->Board();
        for (int moves = 0; moves < 60 && !board.Logic()->IsGameComplete(); ++moves) {
            const auto move = board.Logic()->TryGetLongestMove();
            ASSERT_TRUE(move);
            Tap(move->Start->rectTransform());
            Tap(move->Stop->rectTransform());
            engine().RunFor(1.2);
        }
        engine().RunFor(6); // the level-end screen fills its bar and shows its buttons
    }
    void Shot(const char* name) {
        if (const char* shots = std::getenv("PAIRPATH_SHOTS")) {
            render->SaveScreenshot(std::filesystem::path(shots) / name);
        }
    }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    }

    testing_support::TempFolder folder;
    LogCapture log;
    std::unique_ptr<Engine> _engine;
    std::optional<RenderSystem> render;
    GamePlayer* player = nullptr;
};

TEST_F(GameNavigationTest, AReturningPlayerLandsOnTheStartScreenNamingTheFurthestLevel) {
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->State, GamePlayer::GameState::Waiting);
    EXPECT_EQ(Find("Level", StartPrefabs::StartScreenName)->GetComponent<Text>()->text, "Level 3");
    engine().RunFor(2); // the glitter spreads
    Shot("start.png");
    // The play button is gold, and its caption dark on it; the page around is the night-blue background.
    EXPECT_TRUE(Near(render->ReadPixel(120, 410), Color::FromRgb(0xFFC94A)));
    EXPECT_TRUE(Near(render->ReadPixel(10, 950), Color::FromRgb(0x1F2436)));
    // In a landscape window the start screen covers the window: no level shows at its sides.
    render->Resize(1280, 720);
    engine().RunFor(1);
    Shot("start-landscape.png");
    EXPECT_TRUE(Near(render->ReadPixel(40, 700), Color::FromRgb(0x1F2436)));
    // A popup over it dims the whole window, its sides too.
    TapButton("Settings", StartPrefabs::StartScreenName);
    EXPECT_LT(render->ReadPixel(40, 700).b, Color::FromRgb(0x1F2436).b - 0.1f);
    Back();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 720}, std::pair{360, 640}}) {
        render->Resize(w, h);
        engine().RunFor(0.5);
        EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{}) << w << " x " << h;
    }
}

struct StartButtonCase {
    const char* Button;
    const char* Opens; // the popup or screen on top afterwards; empty when a level plays
};

TEST_F(GameNavigationTest, EveryStartButtonOpensItsScreenByTapsAndByKeys) {
    const StartButtonCase cases[] = {{"Play", ""},
                                     {"Levels", StartPrefabs::LevelsScreenName},
                                     {"Pictures", StartPrefabs::PicturesPopupName},
                                     {"Settings", GameSceneDirector::SettingsPopup},
                                     {"Quit", StartPrefabs::QuitPopupName}};
    for (bool byKeys : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Button) + (byKeys ? " by keys" : " by taps"));
            Press(c.Button, byKeys, StartPrefabs::StartScreenName);
            if (*c.Opens == 0) {
                EXPECT_TRUE(player->IsPlaying());
                EXPECT_EQ(Selected(), OpenLevels - 1);
                EXPECT_FALSE(sdk::PopupRegistry::AnyShown());
                // Back to the start screen through the pause popup's home.
                Back();
                Press("Home", byKeys, GameSceneDirector::PausePopup);
            } else {
                EXPECT_EQ(TopName(), c.Opens);
                if (byKeys) { // the focus moved onto the popup, off the button it covers
                    const GameObject* focus = EventSystem::current()->currentSelectedGameObject();
                    ASSERT_NE(focus, nullptr);
                    EXPECT_EQ(focus->GetComponentInParent<sdk::Popup>(), Popup(c.Opens));
                }
                Back();
                if (byKeys) { // and back onto the button that opened it
                    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(),
                              ButtonNamed(c.Button, StartPrefabs::StartScreenName)->gameObject());
                }
            }
            EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
        }
    }
}

TEST_F(GameNavigationTest, ALevelStartedFromTheStartScreenIsWonAndTheNextOneFollows) {
    TapButton("Play", StartPrefabs::StartScreenName);
    ASSERT_TRUE(player->IsPlaying());
    EXPECT_TRUE(log.Contains("GameInterface: LevelStarted(3)"));
    WinTheLevel();
    ASSERT_NE(Find("LevelEndScreen"), nullptr);
    EXPECT_EQ(TopName(), GameSceneScreens::LevelEndScreenName);
    TapButton("Next");
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Selected(), OpenLevels);
    // The next win's home (here by the back button) goes to the start screen, which now offers level 5.
    WinTheLevel();
    Back();
    EXPECT_EQ(Find("LevelEndScreen"), nullptr);
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
    EXPECT_EQ(Find("Level", StartPrefabs::StartScreenName)->GetComponent<Text>()->text, "Level 5");
}

// A keyboard player starts a level from the start screen and sees the board's cursor at the first arrow,
// also on a board built after the lines and stars of another were cleared away.
TEST_F(GameNavigationTest, ALevelStartedByKeysShowsTheBoardCursor) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Press("Play", true, StartPrefabs::StartScreenName);
        ASSERT_TRUE(player->IsPlaying());
        Key(KeyCode::RightArrow);
        GameObject* frame = Find("KeyboardCursor");
        ASSERT_NE(frame, nullptr);
        // The gold frame's left edge, over the first tile's.
        const auto& rect = frame->transform();
        const Vector2 edge = rect.TransformPoint({rect.rect().xMin() + 2, rect.rect().center().y});
        EXPECT_TRUE(Near(render->ReadPixel(static_cast<int>(edge.x), 960 - static_cast<int>(edge.y)),
                         Color::FromRgb(0xFFC94A)));
        Back();
        Press("Home", true, GameSceneDirector::PausePopup);
    }
}

TEST_F(GameNavigationTest, BackAfterAWinDeclinesTheRatingThenGoesHome) {
    PressLevel(1); // level 2 asks for a rating once won
    WinTheLevel();
    ASSERT_EQ(TopName(), "RateApp");
    Back();
    EXPECT_FALSE(Shown("RateApp"));
    EXPECT_EQ(TopName(), GameSceneScreens::LevelEndScreenName);
    Back();
    EXPECT_EQ(Find("LevelEndScreen"), nullptr);
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
}

TEST_F(GameNavigationTest, HomeFromThePausePopupAbortsTheLevelAndClearsItsBoard) {
    TapButton("Play", StartPrefabs::StartScreenName);
    Back();
    ASSERT_EQ(TopName(), GameSceneDirector::PausePopup);
    TapButton("Home", GameSceneDirector::PausePopup);
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
    EXPECT_FALSE(Shown(GameSceneDirector::PausePopup));
    EXPECT_EQ(player->State, GamePlayer::GameState::Waiting);
    EXPECT_TRUE(log.Contains("LevelAborted"));
    EXPECT_EQ(player->Board()->Elements(), nullptr);
    // Nothing of the left level goes on: no time-up or bomb popup a minute later.
    engine().RunFor(120, 0.5);
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
}

TEST_F(GameNavigationTest, BackClosesThePopupsInOrderThenGoesBackAScreenThenAsksBeforeQuitting) {
    // In a level: settings over pause, closed one by one, then the level plays on.
    TapButton("Play", StartPrefabs::StartScreenName);
    Back();
    TapButton("Settings", GameSceneDirector::PausePopup);
    EXPECT_EQ(TopName(), GameSceneDirector::SettingsPopup);
    Back();
    EXPECT_EQ(TopName(), GameSceneDirector::PausePopup);
    Back();
    EXPECT_FALSE(sdk::PopupRegistry::AnyShown());
    EXPECT_TRUE(player->IsPlaying());
    Back();
    TapButton("Home", GameSceneDirector::PausePopup);

    // The level pages go back to the start screen, and the start screen asks.
    TapButton("Levels", StartPrefabs::StartScreenName);
    EXPECT_EQ(TopName(), StartPrefabs::LevelsScreenName);
    Back();
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
    Back();
    EXPECT_EQ(TopName(), StartPrefabs::QuitPopupName);
    Back(); // stays
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
    EXPECT_FALSE(engine().QuitRequested());
    Back();
    TapButton("Stay", StartPrefabs::QuitPopupName);
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
    Back();
    TapButton("Quit", StartPrefabs::QuitPopupName);
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(GameNavigationTest, TheLevelPagesPlayTheChosenLevelAndTheirBackArrowReturns) {
    TapButton("Levels", StartPrefabs::StartScreenName);
    TapButton("Back", StartPrefabs::LevelsScreenName);
    EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);

    PressLevel(1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Selected(), 1);
    EXPECT_FALSE(sdk::PopupRegistry::AnyShown());

    // By keys: the pages open with the focus on level 1; an arrow goes to level 3, Enter plays it.
    Back();
    Press("Home", true, GameSceneDirector::PausePopup);
    Press("Levels", true, StartPrefabs::StartScreenName);
    engine().RunFor(1);
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    engine().RunFor(0.5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Selected(), 2);
    EXPECT_FALSE(sdk::PopupRegistry::AnyShown());
}

// Each screen the start screen opens, drawn at 540 x 960: a pixel that only the finished screen has.
TEST_F(GameNavigationTest, EveryScreenOfTheStartScreenIsDrawn) {
    struct Case {
        const char* Button;
        const char* Shot;
        int X, Y;
        Color Expected;
        const char* What;
    };
    const Case cases[] = {
        {"Levels", "levels.png", 40, 80, Color::FromRgb(0x3C4560), "the back arrow's disc"},
        {"Levels", "levels.png", 83, 190, Color::FromRgb(0xFFF7E8), "level 1's open face"},
        {"Pictures", "pictures.png", 100, 265, Color::FromRgb(0x4FD1C5), "the check of a set that is on"},
        {"Pictures", "pictures.png", 100, 168, Color::FromRgb(0x1B2030),
         "the empty box of a set that is off"},
        {"Quit", "quit-confirm.png", 150, 502, Color::FromRgb(0x4FD1C5), "the stay button"},
        {"Quit", "quit-confirm.png", 150, 582, Color::FromRgb(0xF78FB3), "the quit button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TapButton(c.Button, StartPrefabs::StartScreenName);
        engine().RunFor(1);
        Shot(c.Shot);
        EXPECT_TRUE(Near(render->ReadPixel(c.X, c.Y), c.Expected));
        Back();
    }
}

TEST_F(GameNavigationTest, ThePicturePopupSwitchesSetsAndKeepsTheChoice) {
    TapButton("Pictures", StartPrefabs::StartScreenName);
    engine().RunFor(0.5);
    std::vector<Toggle*> switches;
    for (auto* toggle : FindObjectsOfType<Toggle>()) {
        if (toggle->gameObject()->GetComponentInParent<sdk::Popup>() ==
            Popup(StartPrefabs::PicturesPopupName)) {
            switches.push_back(toggle);
        }
    }
    ASSERT_EQ(switches.size(), 14u);
    EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{});
    // A row names its set and shows its previews; the exclusive sets come first.
    EXPECT_EQ(Find("Name", StartPrefabs::PicturesPopupName)->GetComponent<Text>()->text, "Space");
    EXPECT_EQ(Find("Previews", StartPrefabs::PicturesPopupName)->childCount(), 5);
    Toggle* on = nullptr;
    for (auto* toggle : switches) {
        if (toggle->isOn()) {
            on = toggle;
        }
    }
    ASSERT_NE(on, nullptr);
    Tap(*on->transform());
    EXPECT_FALSE(on->isOn());
    EXPECT_NE(Prefs::GetString("ImageSetSaveKey").find("false"), std::string::npos);
}

// The picture rows are built when the popup first runs, a frame after it opened: a keyboard player still
// starts on the first row, not on the OK below the rows, the first time and every time after.
TEST_F(GameNavigationTest, ThePicturePopupOpenedByKeysFocusesItsFirstRow) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        PressByKeys("Pictures", StartPrefabs::StartScreenName);
        ASSERT_EQ(TopName(), StartPrefabs::PicturesPopupName);
        const auto* panel =
            Popup(StartPrefabs::PicturesPopupName)->Content()->GetComponentInChildren<ImageSetPanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->Instances().empty());
        const Toggle* first = panel->Instances().front()->tglEnable.Get();
        ASSERT_TRUE(first->IsInteractable());
        EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), first->gameObject());
        Back();
    }
}

TEST_F(GameNavigationTest, QuittingAndStartingAgainComesBackToTheSamePlace) {
    // Each case runs on from the previous one's new start.
    struct Case {
        const char* Where;
        std::function<void()> Go;
        int ResumedLevel; // -1: the start screen comes back
    };
    const Case cases[] = {
        {"on the start screen", [] {}, -1},
        {"in level 2", [this] { PressLevel(1); }, 1},
        // A paused level is not taken up again: the next start offers it from the start screen.
        {"with the pause popup open",
         [this] {
             Back();
             ASSERT_EQ(TopName(), GameSceneDirector::PausePopup);
         },
         -1},
        {"after going home from a level",
         [this] {
             TapButton("Play", StartPrefabs::StartScreenName);
             Back();
             TapButton("Home", GameSceneDirector::PausePopup);
         },
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        c.Go();
        QuitAndStartAgain();
        if (c.ResumedLevel < 0) {
            EXPECT_EQ(TopName(), StartPrefabs::StartScreenName);
            EXPECT_EQ(player->State, GamePlayer::GameState::Waiting);
            EXPECT_EQ(Find("Level", StartPrefabs::StartScreenName)->GetComponent<Text>()->text, "Level 3");
        } else {
            EXPECT_FALSE(sdk::PopupRegistry::AnyShown());
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_EQ(Selected(), c.ResumedLevel);
        }
    }
}

} // namespace
} // namespace pairpath
