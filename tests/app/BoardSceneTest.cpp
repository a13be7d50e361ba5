// The board sandbox builds offscreen and is played through the engine's input: the tiles show the
// picture set's colour, the margin ring shows the board panel, a tap on a connectable pair draws the
// line, the stars fly to the counter, and the keys hint and deal new boards.
// Set PAIRPATH_SHOTS to a folder to keep the frames it draws as PNG files.
#include "app/BoardScene.h"

#include "ScreenFit.h"
#include "app/BoardPrefabs.h"
#include "board/BoardKeyboardCursor.h"
#include "board/BombBoardItem.h"
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UILineRenderer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace engine;

namespace pairpath {
namespace {

struct SoftwareVideo {
    SoftwareVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
};

class BoardSceneTest : public ::testing::Test {
protected:
    // Drawing every frame in software is slow: tests that only play leave the renderer out.
    explicit BoardSceneTest(bool draw = true) {
        if (draw) {
            render.emplace(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
        }
        Resources::Initialize();
        InputEvents::Clear();
        Random::InitState(7);
        RegisterBoardScene(engine, {8, 2, BoardRotateLogic::RotateLogic::Left, 0});
        engine.LoadScene("board");
        engine.RunFrames(50); // every tile has popped in
        sandbox = FindObjectOfType<BoardSandbox>();
    }
    ~BoardSceneTest() override { InputEvents::Clear(); }

    BoardBehaviour& Board() const { return *sandbox->Board(); }
    // The screen point (pixels, origin lower-left) at a normalized point of a rectangle.
    static Vector2 ScreenPoint(const RectTransform& rect, Vector2 normalized = {0.5f, 0.5f}) {
        return rect.TransformPoint(rect.rect().PointAt(normalized));
    }
    void Tap(const BoardSocket& cell) {
        InputEvent e;
        e.Position = ScreenPoint(*cell.transform());
        e.Type = InputEventType::PointerDown;
        InputEvents::Push(e);
        e.Type = InputEventType::PointerUp;
        InputEvents::Push(e);
        engine.RunFrames(1);
    }
    void Key(char letter) {
        InputEvent e;
        e.Type = InputEventType::KeyDown;
        e.Key = static_cast<KeyCode>(letter);
        InputEvents::Push(e);
        engine.RunFrames(1);
        e.Type = InputEventType::KeyUp;
        InputEvents::Push(e);
    }
    void Key(KeyCode key) {
        InputEvent e;
        e.Type = InputEventType::KeyDown;
        e.Key = key;
        InputEvents::Push(e);
        engine.RunFrames(1);
        e.Type = InputEventType::KeyUp;
        InputEvents::Push(e);
        engine.RunFrames(1);
    }
    void Shot(const char* name) {
        if (const char* folder = std::getenv("PAIRPATH_SHOTS")) {
            render->SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }
    static bool Near(Color a, Color b, float tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    SoftwareVideo video;
    Engine engine;
    std::optional<RenderSystem> render;
    LogCapture log;
    BoardSandbox* sandbox = nullptr;
};

TEST_F(BoardSceneTest, TilesShowTheSetColourAndTheMarginShowsThePanel) {
    ASSERT_NE(sandbox, nullptr);
    Shot("board-start.png");
    const BoardGrid& grid = *Board().Elements();
    EXPECT_EQ(grid.Width(), 9); // 7 columns in the fixed board area for 8 rows, and the margin ring
    EXPECT_EQ(grid.Height(), 10);
    const Color panel = render->ReadScreenPixel(ScreenPoint(grid.At(0, 4)->rectTransform()));
    EXPECT_TRUE(Near(panel, Color::FromRgb(0x232A3D), 3.0f / 255))
        << panel.r << " " << panel.g << " " << panel.b;
    int tinted = 0;
    for (int x = 1; x < grid.Width() - 1; ++x) {
        for (int y = 1; y < grid.Height() - 1; ++y) {
            // Low on the face, beside the picture: the tile's own colour.
            const Color face =
                render->ReadScreenPixel(ScreenPoint(grid.At(x, y)->rectTransform(), {0.12f, 0.2f}));
            tinted += Near(face, sandbox->SetColor(), 6.0f / 255) ? 1 : 0;
        }
    }
    EXPECT_GE(tinted, 46); // the bombs rock a little, the rest sit still
    int bombs = 0;
    for (BoardItem* item : Board().IterateItems()) {
        bombs += dynamic_cast<BombBoardItem*>(item) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(bombs, 2);
}

TEST_F(BoardSceneTest, AMatchDrawsTheLineAndItsStarsFlyToTheCounter) {
    const auto move = Board().Logic()->TryGetLongestMove();
    ASSERT_TRUE(move);
    const std::vector<BoardSocket*> path = move->Path;
    const Vector2 a = ScreenPoint(*path[0]->transform());
    const Vector2 b = ScreenPoint(*path[1]->transform());
    const Color before = render->ReadScreenPixel((a + b) * 0.5f);
    Tap(*move->Start);
    EXPECT_TRUE(move->Start->Child()->IsSelected());
    Tap(*move->Stop);
    EXPECT_TRUE(move->Start->Child()->IsFree());
    engine.RunFrames(14);
    Shot("board-line.png");
    // The line has left the first cell: its colour, most of the way faded in, shows between the first
    // two cell centres.
    const Color onLine = render->ReadScreenPixel((a + b) * 0.5f);
    EXPECT_FALSE(Near(before, BoardPrefabs::LineColor, 0.25f));
    EXPECT_TRUE(Near(onLine, BoardPrefabs::LineColor, 0.25f))
        << onLine.r << " " << onLine.g << " " << onLine.b;
    engine.RunFor(0.5);
    Shot("board-stars.png");
    engine.RunFor(3);
    Shot("board-after.png");
    EXPECT_EQ(sandbox->Stars.Value(), static_cast<int>(path.size()));
    EXPECT_EQ(sandbox->MaxStars.Value(), static_cast<int>(path.size()));
    // The level's rule slid the tiles to the left: every row's live tiles are packed there.
    const BoardGrid& grid = *Board().Elements();
    for (int y = 1; y < grid.Height() - 1; ++y) {
        bool freeSeen = false;
        for (int x = 1; x < grid.Width() - 1; ++x) {
            const bool isFree = grid.At(x, y)->Child()->IsFree();
            EXPECT_FALSE(freeSeen && !isFree) << x << "," << y;
            freeSeen = freeSeen || isFree;
        }
    }
}

TEST_F(BoardSceneTest, ArrowsMoveAVisibleCursorOverTheTilesAndEnterTapsOne) {
    auto* cursor = FindObjectOfType<BoardKeyboardCursor>();
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->Visible());
    Key(KeyCode::RightArrow); // the first arrow shows where the cursor is
    EXPECT_TRUE(cursor->Visible());
    EXPECT_EQ(cursor->Cursor(), (GridPoint{1, 1}));
    Key(KeyCode::RightArrow);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(cursor->Cursor(), (GridPoint{2, 2}));
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow); // round the edge
    EXPECT_EQ(cursor->Cursor().X, Board().Elements()->Width() - 2);
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(EventSystem::current()->keyOwner.Get(), cursor) << "the UI focus stays put meanwhile";

    // The frame sits over the tile, in the focus colour.
    auto* socket = Board().Elements()->At(cursor->Cursor());
    auto* item = socket->Child();
    ASSERT_NE(item, nullptr);
    engine.RunFrames(1);
    const Vector2 corner = ScreenPoint(*socket->transform(), {0.02f, 0.5f});
    const Color edge = render->ReadScreenPixel(corner);
    EXPECT_TRUE(Near(edge, CanvasRenderer::FocusColor, 0.15f)) << edge.r << " " << edge.g << " " << edge.b;
    Shot("board-cursor.png");

    int taps = 0;
    item->Clicked.Add([&taps](BoardItem*) { ++taps; });
    Key(KeyCode::Return);
    EXPECT_EQ(taps, 1);
}

TEST_F(BoardSceneTest, TheBoardAndItsTextsStayInsideLandscapeSquareAndSmallWindows) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 720}, std::pair{360, 640}}) {
        render->Resize(w, h);
        engine.RunFrames(2);
        EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{}) << w << " x " << h;
        const auto* cells = Board().Elements();
        const Rect board = RectTransformUtility::WorldBounds(*cells->At(1, 1)->transform());
        const Rect last = RectTransformUtility::WorldBounds(
            *cells->At(cells->Width() - 2, cells->Height() - 2)->transform());
        for (const Rect& r : {board, last}) {
            EXPECT_GE(r.xMin(), 0) << w << " x " << h;
            EXPECT_GE(r.yMin(), 0) << w << " x " << h;
            EXPECT_LE(r.xMax(), w) << w << " x " << h;
            EXPECT_LE(r.yMax(), h) << w << " x " << h;
        }
    }
}

TEST_F(BoardSceneTest, KeysHintAndDealANewBoard) {
    const auto move = Board().Logic()->TryGetLongestMove();
    ASSERT_TRUE(move);
    Key('h');
    engine.RunFrames(6);
    EXPECT_LT(move->Start->Child()->transform()->localScale.x, 1.0f);
    Shot("board-hint.png");

    const BoardItem* before = Board().Elements()->At(1, 1)->Child();
    Key('r');
    EXPECT_NE(Board().Elements()->At(1, 1)->Child(), before);
    EXPECT_EQ(sandbox->Stars.Value(), 0);
}

class BoardScenePlayTest : public BoardSceneTest {
protected:
    BoardScenePlayTest() : BoardSceneTest(false) {}
};

TEST_F(BoardScenePlayTest, PlayingByItselfClearsTheBoardAndDealsAnother) {
    Key('t');
    engine.RunFor(20);
    EXPECT_TRUE(log.Contains("Game completed!"));
    EXPECT_FALSE(log.Contains("not implemented"));
    // Cleared, and a fresh board dealt three seconds later.
    EXPECT_FALSE(Board().Logic()->IsGameComplete());
    int live = 0;
    for (BoardItem* item : Board().IterateItems()) {
        live += item->IsFree() ? 0 : 1;
    }
    EXPECT_EQ(live, 56); // 8 rows of 7
}

} // namespace
} // namespace pairpath
