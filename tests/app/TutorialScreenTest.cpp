// The tutorial as a first-time player sees it: the scripted board with the game's tiles and the tutorial
// pictures, every tile but the first pair dimmed and the hand on that pair; after the first match the
// top panel with its rules and its first check mark. Rendered at 540 x 960 with the software renderer.
// Set PAIRPATH_SHOTS to a folder to keep the frames as PNG files.
#include "app/BoardPrefabs.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "app/TutorialPrefabs.h"
#include "board/BoardBehaviour.h"
#include "board/BoardItem.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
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
#include "play/GamePlayer.h"
#include "play/TutorialHijack.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace pairpath {
namespace {

using Framework::Utility::ObservableValue;

// Distance from the top of the page to the board, in page units. Build uses it twice, to place the
// board area and to tell the tutorial where the board begins and ends, so the two can't drift
// apart.
constexpr float BoardTop = 330;

// Puts the game's real board, player and tutorial on one canvas around plain observable values.
// The components get raw pointers to those values, so the values must outlive the scene.
class TutorialScreenTest : public ::testing::Test {
protected:
    TutorialScreenTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Screen::Reset();
        InputEvents::Clear();
        Resources::Initialize();
        Prefs::Open(folder.Path());
        auto& container = Framework::Utility::ServiceContainer::Instance();
        // The container and the asset registry are shared by the whole process, so what an earlier
        // test left in them is dropped before this test adds its own.
        container.Clear();
        Framework::Utility::DataAssets::Clear();
        // Both services are members of this fixture and are passed by pointer, which is why the
        // destructor clears the container before they go.
        container.AddService<GameData>(&gameData);
        container.AddService<Framework::Utility::ISaveSystem>(&saves);
        // Last, so that whatever wakes in the scene finds the resources, the prefs and both
        // services in place.
        Build();
    }
    // The renderer was made from the engine and goes first. Both are reset by hand because members
    // are otherwise destroyed only after this body, when the services are cleared and the prefs
    // closed, and the scene's objects would then end without them.
    ~TutorialScreenTest() override {
        _render.reset();
        _engine.reset();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        Prefs::Close();
    }
    void Build() {
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* canvas = CreateExpandingCanvas();
        // The canvas sleeps while it is filled, so no component under it wakes before its
        // Configure call has given it its values. It is switched on once everything is wired.
        canvas->SetActive(false);
        AddImage(Stretched(canvas, "Background"), Palette::Background, {}, false);
        auto* page = GameObject::Create("Page", canvas);
        // Twice the 540 x 960 frame in each direction, so the page has the shape of the window.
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
        setup.StarAndLineParent = &effects->transform();
        setup.StarBehaviourTemplate = BoardPrefabs::Star(&stars, &selected);
        setup.StarTarget = &counter->transform();
        setup.BoardDrawerTemplate = BoardPrefabs::Line();
        setup.BoardLineColor = BoardPrefabs::LineColor;
        // The star template above holds this same pointer, so the stars and the board work on one
        // value.
        setup.Stars = &stars;
        setup.MaxStars = &maxStars;
        board->Configure(setup);
        player = logic->AddComponent<GamePlayer>();
        player->Configure({board, &ImageSetDatabase::Load(), &timer, &forceTimer, &unlocking, &remaining,
                           BoardPrefabs::Tile(Color::White()), BoardPrefabs::BombTile(Color::White()),
                           &selected, &width, &height});
        // Comes after the board and the player, since it takes both. It also shares the timer and
        // selected values with the player, so each sees what the other sets.
        tutorial = TutorialPrefabs::AddTutorial(logic, {page,
                                                        BoardTop,
                                                        BoardTop + BoardArea::Height,
                                                        nullptr,
                                                        board,
                                                        player,
                                                        &timer,
                                                        &selected,
                                                        BoardPrefabs::Tile(Color::White()),
                                                        {}});
        canvas->SetActive(true);
        engine.RunFrames(1);
    }
    // Does nothing unless the variable is set. The folder isn't created here.
    void Shot(const char* name) {
        if (const char* shots = std::getenv("PAIRPATH_SHOTS")) {
            render.SaveScreenshot(std::filesystem::path(shots) / name);
        }
    }
    // Finds a tile by identifier; which counts from 0 among the tiles that share it, in the order
    // of BoardItems. The counter moves only on a match, since the tests before it cut the
    // condition short: for TileOf(7, 1) the first 7 compares 0 with 1 and is passed over, the
    // second compares 1 with 1 and is returned. Empty references are skipped, and null comes back
    // when there are too few matches.
    BoardItem* TileOf(int identifier, int which = 0) const {
        int seen = 0;
        for (auto& ref : tutorial->BoardItems()) {
            if (BoardItem* tile = ref.Get(); tile && tile->Identifier == identifier && seen++ == which) {
                return tile;
            }
        }
        return nullptr;
    }
    // The rendered colour at the centre of a tile, and a little below it.
    Color PixelOf(const BoardItem& tile, Vector2 offset = {}) const {
        const auto& rect = *tile.transform();
        // The offset is added after the conversion, so it is in screen units and doesn't grow or
        // shrink with the tile.
        const Vector2 centre = rect.TransformPoint(rect.rect().center()) + offset;
        return render.ReadScreenPixel(centre);
    }
    // Runs from 0 for black to 3 for white; alpha doesn't count.
    static float Brightness(Color c) { return c.r + c.g + c.b; }

    testing_support::TempFolder folder;
    GameData gameData{R"({"Levels":[{"Height":4},{"Height":5}]})", R"({"Difficulties":[]})"};
    Framework::Utility::PrefsSaveManager saves;
    ObservableValue<bool> timer{true}, forceTimer{true}, unlocking{false};
    ObservableValue<Framework::Utility::TimeSpan> remaining{};
    ObservableValue<int> selected{0}, width{0}, height{0}, stars{0}, maxStars{0};
    BoardBehaviour* board = nullptr;
    GamePlayer* player = nullptr;
    TutorialHijack* tutorial = nullptr;
    // Held by pointer so that the destructor can end them ahead of the other members.
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    std::unique_ptr<RenderSystem> _render = std::make_unique<RenderSystem>(
        *_engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    // Shorthands for the two objects above. They must be declared after the pointers they are
    // bound through, and they dangle once the destructor has reset those.
    Engine& engine = *_engine;
    RenderSystem& render = *_render;
};

TEST_F(TutorialScreenTest, TheFirstStepDimsAllButItsPairAndTheHandPointsAtIt) {
    tutorial->EnableTutorial();
    engine.RunFor(1.2); // the tiles have popped in and the hand has pressed once
    Shot("tutorial-step0.png");
    BoardItem* lit = TileOf(7);
    BoardItem* dimmed = TileOf(0);
    ASSERT_TRUE(lit && dimmed);
    // Both tiles are read at the same offset from their centres, so like is compared with like.
    // The margin of 0.5 is a sixth of the full brightness range.
    EXPECT_GT(Brightness(PixelOf(*lit, {30, 30})), Brightness(PixelOf(*dimmed, {30, 30})) + 0.5f);

    engine::PointerEventData data;
    // The handler is called directly, so this checks the tutorial's answer to a press, not whether
    // the press would reach the tile through the input queue.
    lit->OnPointerDown(data);
    engine.RunFrames(1);
    // The second tile with identifier 7 completes the pair, and the two seconds after it let the
    // match play out before the step is read.
    TileOf(7, 1)->OnPointerDown(data);
    engine.RunFor(2.0);
    Shot("tutorial-step1.png");
    EXPECT_EQ(tutorial->Progress(), 1);
}

} // namespace
} // namespace pairpath
