// The level screen in windows of every shape: a portrait window shows the page as authored, a landscape
// or near-square one grows the board to what the window's height allows and moves the top bar and the aid
// buttons beside it, every part inside the window and none over another; a window turned at run time
// lays the screen out again, and the board plays by taps in its new place, its stars landing on the
// counter wherever the counter now is. Frames are saved when PAIRPATH_SHOTS names a folder.
#include "app/GameSceneFixture.h"
#include "app/LevelScreenArrangement.h"
#include "app/LevelScreenLayout.h"
#include "app/Palette.h"
#include "app/ScreenFit.h"
#include "board/BoardLayout.h"
#include "board/BoardSocket.h"
#include "board/StarBehaviour.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "levels/BoardArea.h"
#include "play/TutorialHijack.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace engine;

namespace pairpath {
namespace {

using Kind = LevelScreenArrangement::Kind;

constexpr int LevelTwoHundred = 199; // 12 columns of 13 rows

// The window pixels an object and everything under it cover.
Rect Covered(const GameObject& object) {
    Rect box = RectTransformUtility::WorldBounds(object.transform());
    for (const auto& child : object.children()) {
        if (child->activeSelf()) {
            const Rect inner = Covered(*child);
            box = Rect::MinMax({std::min(box.xMin(), inner.xMin()), std::min(box.yMin(), inner.yMin())},
                               {std::max(box.xMax(), inner.xMax()), std::max(box.yMax(), inner.yMax())});
        }
    }
    return box;
}

bool Within(const Rect& inner, const Rect& outer) {
    const float slack = 1; // rounding of the layout
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

bool Inside(const Rect& box, int width, int height) {
    return Within(box, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 1;
    return a.xMin() < b.xMax() - slack && b.xMin() < a.xMax() - slack && a.yMin() < b.yMax() - slack &&
           b.yMin() < a.yMax() - slack;
}

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// The board grows with its spacing, so every board height keeps the columns the level catalogue counts
// on, whatever the window.
TEST(LevelScreenArrangement, EveryBoardHeightKeepsItsColumnsAtEveryScale) {
    for (Vector2 window : {Vector2{3413.3333f, 1920}, Vector2{3072, 1920}, Vector2{2560, 1920},
                           Vector2{1920, 1920}, Vector2{1600, 1920}, Vector2{1080, 1920}}) {
        for (bool tutorial : {false, true}) {
            const auto placed = LevelScreenArrangement::For(window, tutorial);
            const Vector2 area = placed.BoardArea.Size;
            for (int height = 4; height <= 14; ++height) {
                EXPECT_EQ(
                    BoardLayout::Columns(area.x, area.y, BoardArea::Spacing * placed.BoardScale, height),
                    BoardArea::ColumnsForHeight(height))
                    << window.x << " x " << window.y << ", " << height << " rows";
            }
        }
    }
}

class GameSceneWindowShapeTest : public GameSceneFixture {
protected:
    explicit GameSceneWindowShapeTest(bool firstStart = false)
        : GameSceneFixture({.FirstStart = firstStart,
                            .Level = firstStart ? std::nullopt : std::optional<int>{LevelTwoHundred}}) {}

    void ResizeTo(int width, int height) {
        render->Resize(width, height);
        engine.RunFrames(2);
    }
    const LevelScreenLayout& Layout() const { return *FindObjectOfType<LevelScreenLayout>(); }
    GameObject& Part(std::string_view name) const {
        GameObject* part = FindNamed(name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
    // The side of a tile's cell, in window pixels.
    float TilePixels() const {
        return RectTransformUtility::WorldBounds(Board().Elements()->At(1, 1)->rectTransform()).width;
    }
    // The parts a player must see whole and reach, each clear of the others.
    std::vector<std::pair<std::string, Rect>> LevelParts() const {
        std::vector<std::pair<std::string, Rect>> parts;
        for (const char* name : {"BoardPanel", "TopBar", "Hint", "Shuffle", "Defuser"}) {
            parts.emplace_back(name, Covered(Part(name)));
        }
        return parts;
    }
};

struct WindowCase {
    int Width, Height;
    Kind Shape;
    float MinTilePixels; // the cell of a 12-column level's tile
};

TEST_F(GameSceneWindowShapeTest, EveryWindowShapeShowsTheBoardLargeAndEveryPartInsideAndApart) {
    const WindowCase cases[] = {
        {540, 960, Kind::Portrait, 35},    // the page as authored: 70.8 units at half scale
        {360, 640, Kind::Portrait, 23},    // a small phone
        {1280, 720, Kind::BarBeside, 40},  // the board as tall as the window allows
        {1920, 1080, Kind::BarBeside, 60}, //
        {960, 600, Kind::BarBeside, 33},   // 16:10, small
        {1024, 768, Kind::BarAbove, 38},   // 4:3: the bar above leaves the board more height than beside
        {720, 720, Kind::BarAbove, 36},    //
        {800, 960, Kind::BarAbove, 40},    // nearly square, still upright
    };
    ASSERT_EQ(Board().Elements()->Width(), 14); // 12 columns and the margin ring
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        ResizeTo(c.Width, c.Height);
        EXPECT_EQ(Layout().Current().Shape, c.Shape);
        EXPECT_GE(TilePixels(), c.MinTilePixels);
        EXPECT_EQ(Board().Elements()->Width(), 14) << "the level keeps its columns";
        const auto parts = LevelParts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i].second, c.Width, c.Height)) << parts[i].first;
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " and " << parts[j].first;
            }
        }
        // Every tile inside the board's panel, so no part covers one.
        const Rect panel = parts.front().second;
        for (int y = 1; y <= 13; ++y) {
            for (int x = 1; x <= 12; ++x) {
                const auto& cell = Board().Elements()->At(x, y)->rectTransform();
                ASSERT_TRUE(Within(RectTransformUtility::WorldBounds(cell), panel)) << x << ", " << y;
            }
        }
        EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{});
        Shot(("game-window-" + std::to_string(c.Width) + "x" + std::to_string(c.Height) + ".png").c_str());
    }
}

TEST_F(GameSceneWindowShapeTest, ALandscapeWindowShowsTheBoardTheBarAndTheAidsWhereTheyWereLaidOut) {
    ResizeTo(1280, 720);
    engine.RunFor(1); // the top bar has come down
    Shot("game-landscape.png");
    const auto& placed = Layout().Current();
    ASSERT_EQ(placed.Shape, Kind::BarBeside);
    // Window pixels from the canvas units the layout works in (y down from the top).
    const float scale = 720.0f / placed.Window.y;
    auto pixel = [&](Vector2 at) {
        return render->ReadPixel(static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
    };
    EXPECT_TRUE(Near(pixel(placed.AidCentres[0] - Vector2{40, 60}), Palette::Gold))
        << "the hint button's disc";
    EXPECT_TRUE(Near(pixel(placed.AidCentres[1] - Vector2{40, 60}), Palette::Teal))
        << "the shuffle button's disc";
    EXPECT_TRUE(Near(pixel(placed.BoardPanel().TopLeft + Vector2{30, 30}), Palette::Dark))
        << "the board's panel";
    EXPECT_TRUE(Near(pixel(placed.TopBar.TopLeft + Vector2{500, 20}), Palette::Panel)) << "the top bar";
    EXPECT_TRUE(Near(render->ReadPixel(10, 360), Palette::Background)) << "the window's edge";
    // A tile's face, not the panel, at the middle of a cell.
    const Vector2 cell = ScreenPoint(Board().Elements()->At(6, 7)->rectTransform());
    EXPECT_FALSE(Near(render->ReadScreenPixel(cell), Palette::Dark));
}

TEST_F(GameSceneWindowShapeTest, AWindowTurnedAtRunTimeLaysTheScreenOutAgainAndPlaysByTaps) {
    const auto record = [this] {
        std::map<std::string, std::pair<Vector2, Vector2>> places;
        for (const char* name :
             {"TopBar", "BoardPanel", "BoardArea", "Hint", "Shuffle", "Defuser", "Message"}) {
            const auto& rect = Part(name).transform();
            places[name] = {rect.anchoredPosition(), rect.sizeDelta};
        }
        return places;
    };
    engine.RunFor(1);
    const auto authored = record();
    auto& grid = *Part("BoardArea").GetComponent<GridLayoutGroup>();
    const Vector2 authoredCell = grid.cellSize;
    const float portraitTile = TilePixels();

    ResizeTo(1280, 720);
    EXPECT_EQ(Layout().Current().Shape, Kind::BarBeside);
    EXPECT_GE(TilePixels(), 40); // 26.5 on the portrait page at this window's height
    Shot("game-turned-landscape.png");
    for (int frame = 0; frame < 3; ++frame) { // the still picture of the board is the new one
        engine.RunFrames(1);
        const std::vector<std::uint32_t> drawn = render->ReadFramePixels();
        render->RedrawInFull();
        ASSERT_TRUE(drawn == render->ReadFramePixels()) << "frame " << frame << " after the turn";
    }
    const auto move = Board().Logic()->TryGetLongestMove();
    ASSERT_TRUE(move);
    TapAt(ScreenPoint(move->Start->rectTransform()));
    TapAt(ScreenPoint(move->Stop->rectTransform()));
    engine.RunFor(1.2);
    EXPECT_TRUE(move->Start->Child()->IsFree()) << "the pair was joined by taps in the board's new place";
    player->Restart();
    engine.RunFrames(2);
    EXPECT_EQ(Board().Elements()->Width(), 14) << "dealt in landscape, the level has the same columns";

    ResizeTo(540, 960);
    EXPECT_EQ(Layout().Current().Shape, Kind::Portrait);
    const auto back = record();
    for (const auto& [name, place] : authored) {
        EXPECT_NEAR(back.at(name).first.x, place.first.x, 0.01f) << name;
        EXPECT_NEAR(back.at(name).first.y, place.first.y, 0.01f) << name;
        EXPECT_EQ(back.at(name).second, place.second) << name;
    }
    EXPECT_FLOAT_EQ(grid.spacing.y, BoardArea::Spacing);
    EXPECT_FLOAT_EQ(grid.cellSize.x, authoredCell.x);
    EXPECT_FLOAT_EQ(TilePixels(), portraitTile);
}

// Every star of a match lands on the counter, followed to its last frame in the air.
TEST_F(GameSceneWindowShapeTest, StarsLandOnTheCounterInEveryArrangement) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 720}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        ResizeTo(w, h);
        engine.RunFor(1);
        const Rect counter = RectTransformUtility::WorldBounds(Part("StarIcon").transform());
        const auto move = Board().Logic()->TryGetLongestMove();
        ASSERT_TRUE(move);
        TapAt(ScreenPoint(move->Start->rectTransform()));
        TapAt(ScreenPoint(move->Stop->rectTransform()));
        std::map<const StarBehaviour*, Vector2> lastSeen;
        for (int frame = 0; frame < 300; ++frame) {
            engine.RunFrames(1);
            for (auto* star : FindObjectsOfType<StarBehaviour>()) {
                lastSeen[star] = ScreenPoint(star->rectTransform());
            }
        }
        ASSERT_FALSE(lastSeen.empty());
        EXPECT_TRUE(FindObjectsOfType<StarBehaviour>().empty()) << "every star has landed";
        for (const auto& [star, at] : lastSeen) {
            EXPECT_TRUE(counter.Contains(at)) << at.x << ", " << at.y;
        }
    }
}

class GameSceneWindowShapeTutorialTest : public GameSceneWindowShapeTest {
protected:
    GameSceneWindowShapeTutorialTest() : GameSceneWindowShapeTest(true) {}
    static constexpr int FirstPairPicture = 7; // the tutorial's first step asks for this pair
};

TEST_F(GameSceneWindowShapeTutorialTest, TheRulesPanelStaysInsideTheWindowClearOfTheBoardAndTheHandFollows) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 720}, std::pair{960, 600}, std::pair{540, 960},
                        std::pair{360, 640}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        ResizeTo(w, h);
        // The hand starts again on the first of the step's pair, where that tile is now.
        const Vector3 hand = Part("Hand").transform().position();
        const auto* tutorial = FindObjectOfType<TutorialHijack>();
        int under = -1;
        for (const auto& tile : tutorial->BoardItems()) {
            const Vector3 at = tile->transform()->position();
            if (std::abs(at.x - hand.x) < 1 && std::abs(at.y - hand.y) < 1) {
                under = tile->Identifier().value_or(-1);
            }
        }
        EXPECT_EQ(under, FirstPairPicture);
        engine.RunFor(0.5);
        Shot(("game-tutorial-" + std::to_string(w) + "x" + std::to_string(h) + ".png").c_str());
        const Rect rules = Covered(Part("TutorialTop"));
        const Rect board = Covered(Part("BoardPanel"));
        EXPECT_TRUE(Inside(rules, w, h));
        EXPECT_FALSE(Overlap(rules, board));
        EXPECT_FALSE(Overlap(rules, Covered(Part("TopBar"))));
        if (Layout().Current().Shape != Kind::BarBeside) {
            EXPECT_LT(rules.yMax(), board.yMin()) << "under the board";
        }
        EXPECT_EQ(app_testing::ControlsOutsideTheWindow(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace pairpath
