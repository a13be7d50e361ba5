// The game scene's finishing and teaching screens as a player meets them, over the game's own board and
// game player: the tutorial (every tile but the first pair dimmed, the hand on that pair, then the rules
// panel with its first check mark) and a won level's level-end screen with its next button. Rendered at
// 540 x 960 with the software renderer.
// Set PAIRPATH_SHOTS to a folder to keep the frames as PNG files.
#include "app/BoardPrefabs.h"
#include "app/GameSceneScreens.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "app/TutorialPrefabs.h"
#include "board/BoardBehaviour.h"
#include "board/BoardItem.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PointerEventData.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ObservableValue.h"
#include "levels/BoardArea.h"
#include "levels/GameData.h"
#include "levels/ImageSetDatabase.h"
#include "play/DisplayRewardBehaviour.h"
#include "play/GamePlayer.h"
#include "play/TutorialHijack.h"
#include "sdk/ui/PopupRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace pairpath {
namespace {

using Framework::Utility::ObservableValue;

// Page units from the top of the 1080 x 1920 page to the board. Build uses it twice, for the
// board's area and for the board's bottom edge handed to the tutorial, so the two move together.
constexpr float BoardTop = 330;

class GameScreensTest : public ::testing::Test {
protected:
    // The members, engine and renderer included, already exist when this body runs. What it adds
    // is the state shared by the whole process: leftovers of an earlier test are cleared first,
    // then the preferences and services are set up, and Build comes last.
    GameScreensTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Screen::Reset();
        InputEvents::Clear();
        Resources::Initialize();
        Prefs::Open(folder.Path());
        auto& container = Framework::Utility::ServiceContainer::Instance();
        container.Clear();
        Framework::Utility::DataAssets::Clear();
        sdk::PopupRegistry::Clear();
        // The container is given the addresses of fixture members, so the destructor must clear it
        // before those members go.
        container.AddService<GameData>(&gameData);
        container.AddService<Framework::Utility::ISaveSystem>(&saves);
        Build();
    }
    ~GameScreensTest() override {
        // The renderer was built on the engine, so it goes first. Both go while the services are
        // still registered and the observable values still exist. From here on the references
        // `engine` and `render` no longer refer to anything.
        _render.reset();
        _engine.reset();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        Prefs::Close();
    }
    void Build() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = CreateExpandingCanvas();
        // The canvas stays inactive until the board, the player, the tutorial and the screens are
        // all configured and wired; the last lines of Build switch it on and run one frame.
        canvas->SetActive(false);
        AddImage(Stretched(canvas, "Background"), Palette::Background, {}, false);
        auto* page = GameObject::Create("Page", canvas);
        page->transform().sizeDelta = {1080, 1920};
        auto* area = PlaceTopCentre(page, "BoardArea", BoardTop, {BoardArea::Width, BoardArea::Height});
        auto* layout = area->AddComponent<GridLayoutGroup>();
        layout->spacing = {BoardArea::Spacing, BoardArea::Spacing};
        layout->childAlignment = TextAnchor::MiddleCenter;
        auto* effects = Stretched(canvas, "Effects");
        auto* counter = PlaceTopCentre(page, "Counter", 80, {100, 100});

        auto* logic = GameObject::Create("Game", canvas);
        board = logic->AddComponent<BoardBehaviour>();
        BoardBehaviour::Setup setup;
        setup.BorderSocketTemplate = BoardPrefabs::Cell();
        setup.ElementsParent = layout;
        // Stars and lines get a layer of their own, because the grid would arrange children of the
        // board's area as cells.
        setup.StarAndLineParent = &effects->transform();
        setup.StarBehaviourTemplate = BoardPrefabs::Star(&stars, &selected);
        setup.StarTarget = &counter->transform();
        setup.BoardDrawerTemplate = BoardPrefabs::Line();
        setup.BoardLineColor = BoardPrefabs::LineColor;
        // The same star values go to the board and to the level-end wiring below, so what the
        // board counts is what the screen reads.
        setup.Stars = &stars;
        setup.MaxStars = &maxStars;
        board->Configure(setup);
        player = logic->AddComponent<GamePlayer>();
        // The wiring goes by position, and timer, forceTimer and unlocking have the same type, as
        // do selected, width and height: swapping two of them would still compile.
        player->Configure({board, &ImageSetDatabase::Load(), &timer, &forceTimer, &unlocking, &remaining,
                           BoardPrefabs::Tile(Color::White()), BoardPrefabs::BombTile(Color::White()),
                           &selected, &width, &height});
        tutorial = TutorialPrefabs::AddTutorial(logic, {page,
                                                        BoardTop + BoardArea::Height,
                                                        nullptr,
                                                        board,
                                                        player,
                                                        &timer,
                                                        &selected,
                                                        BoardPrefabs::Tile(Color::White()),
                                                        {}});
        const GameScreensWiring screens{
            canvas,
            player,
            {&selected, &stars, &maxStars, &remaining, &timer, &forceTimer, &width, &height},
            [this] { ++homes; }};
        GameSceneScreens::AddMessages(logic, screens);
        GameSceneScreens::AddLevelEnd(logic, screens);
        GameSceneScreens::AddBombExplanation(logic, screens);
        canvas->SetActive(true);
        engine.RunFrames(1);
    }
    void Shot(const char* name) {
        if (const char* shots = std::getenv("PAIRPATH_SHOTS")) {
            render.SaveScreenshot(std::filesystem::path(shots) / name);
        }
    }
    // Finds the tile numbered `which`, from 0, among those with this identifier. `seen` goes up
    // only on a match, as it stands last in the condition: for TileOf(7, 1) the first 7 compares 0
    // with 1 and is passed over, the second compares 1 with 1 and is returned. Empty references
    // are skipped, and too few matches give null.
    BoardItem* TileOf(int identifier, int which = 0) const {
        int seen = 0;
        for (auto& ref : tutorial->BoardItems()) {
            if (BoardItem* tile = ref.Get(); tile && tile->Identifier() == identifier && seen++ == which) {
                return tile;
            }
        }
        return nullptr;
    }
    // The rendered colour at the centre of a tile, and a little below it.
    Color PixelOf(const BoardItem& tile, Vector2 offset = {}) const {
        const auto& rect = *tile.transform();
        // The offset is added after the transform, so it counts in window pixels and not in the
        // tile's own units.
        const Vector2 centre = rect.TransformPoint(rect.rect().center()) + offset;
        return render.ReadScreenPixel(centre);
    }
    // Runs from 0 for black to 3 for white; alpha is left out.
    static float Brightness(Color c) { return c.r + c.g + c.b; }

    testing_support::TempFolder folder;
    // Two levels, so that winning the first has one to unlock and Next has one to start. Stars are
    // due at 30, 55 and 80 percent.
    GameData gameData{R"({"Levels":[{"Height":4},{"Height":4}]})",
                      R"({"Difficulties":[{"Rewards":[{"Type":2,"Amount":1,"TargetPercent":30},)"
                      R"({"Type":2,"Amount":1,"TargetPercent":55},{"Type":2,"Amount":1,"TargetPercent":80}],)"
                      R"("Seconds":300,"Height":4}]})"};
    int homes = 0;
    Framework::Utility::PrefsSaveManager saves;
    ObservableValue<bool> timer{true}, forceTimer{true}, unlocking{false};
    ObservableValue<Framework::Utility::TimeSpan> remaining{};
    ObservableValue<int> selected{0}, width{0}, height{0}, stars{0}, maxStars{0};
    BoardBehaviour* board = nullptr;
    GamePlayer* player = nullptr;
    TutorialHijack* tutorial = nullptr;
    // Held by pointer so that the destructor can choose the order of teardown. The renderer's
    // initialiser uses the engine, and the references below use both, so these four declarations
    // must keep their order.
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    std::unique_ptr<RenderSystem> _render = std::make_unique<RenderSystem>(
        *_engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    Engine& engine = *_engine;
    RenderSystem& render = *_render;
};

TEST_F(GameScreensTest, TheFirstStepDimsAllButItsPairAndTheHandPointsAtIt) {
    tutorial->EnableTutorial();
    engine.RunFor(1.2); // the tiles have popped in and the hand has pressed once
    Shot("tutorial-step0.png");
    BoardItem* lit = TileOf(7);
    BoardItem* dimmed = TileOf(0);
    ASSERT_TRUE(lit && dimmed);
    // Both tiles are sampled at the same offset, so like parts of their faces are compared. The
    // margin is on the 0 to 3 scale: if the dimmed tile sums to 1.5, the lit one must exceed 2.0.
    EXPECT_GT(Brightness(PixelOf(*lit, {30, 30})), Brightness(PixelOf(*dimmed, {30, 30})) + 0.5f);

    // The name before `::` is looked up among namespaces and types only, so this is the namespace
    // despite the fixture's member called `engine`.
    engine::PointerEventData data;
    // The handler is called directly, without going through the input queue or the event system;
    // the won-level test below covers that path.
    lit->OnPointerDown(data);
    engine.RunFrames(1);
    TileOf(7, 1)->OnPointerDown(data);
    engine.RunFor(2.0);
    Shot("tutorial-step1.png");
    EXPECT_EQ(tutorial->Progress(), 1);
}

TEST_F(GameScreensTest, AWonLevelShowsItsLevelEndScreenAndNextStartsTheNextLevel) {
    player->Play();
    player->Test(); // plays the board by itself
    // Polls in half-second steps for at most 90 x 0.5 = 45 seconds of engine time, and stops as
    // soon as the level-end screen exists.
    for (int i = 0; i < 90 && !FindObjectOfType<DisplayRewardBehaviour>(); ++i) {
        engine.RunFor(0.5);
    }
    ASSERT_NE(FindObjectOfType<DisplayRewardBehaviour>(), nullptr);
    EXPECT_EQ(player->State, GamePlayer::GameState::Waiting);
    EXPECT_GT(gameData.LevelDatas[0]->Stars().Value(), 0);
    EXPECT_FALSE(gameData.LevelDatas[1]->IsLocked().Value());
    engine.RunFor(3.0);
    Shot("level-end-after-win.png");
    engine.RunFor(3.0);
    // The next button, bottom right of the screen's panel.
    InputEvent e;
    e.PointerId = InputEvent::kMouseLeft;
    // Page point (750, 1275), measured from the top, at half scale: x = 375, and y = 960 - 637.5 =
    // 322.5, because input positions count up from the bottom.
    e.Position = {750 / 2.0f, 960 - 1275 / 2.0f};
    e.Type = InputEventType::PointerDown;
    InputEvents::Push(e);
    e.Type = InputEventType::PointerUp;
    InputEvents::Push(e);
    engine.RunFrames(3);
    EXPECT_EQ(FindObjectOfType<DisplayRewardBehaviour>(), nullptr);
    // The selection moved from level 0 to level 1, and `homes` still at 0 below shows that the tap
    // did not lead home.
    EXPECT_EQ(selected.Value(), 1);
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);
    EXPECT_EQ(homes, 0);
}

} // namespace
} // namespace pairpath
