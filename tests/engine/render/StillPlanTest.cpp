// Which draws of a frame come from the still picture and which are drawn over it. Boxes stand for the
// draws of a game frame: a background, a row of tiles, a label, a star flying over the tiles.
#include "engine/render/StillPlan.h"

#include "engine/render/FrameRecord.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The corners are in frame pixels. Two boxes stand for the same draw only if corners and tint both
// agree, so a test changes a draw by moving it or tinting it.
struct Box {
    float X0, Y0, X1, Y1;
    Color Tint = Color::White();
};

// Every box is added on its own, so its place in the list is its draw index; the expected index
// lists below rely on that.
FrameRecord Frame(const std::vector<Box>& boxes, int width = 200, int height = 100) {
    FrameRecord record;
    record.Reset(width, height, Color::Black());
    Mesh mesh;
    for (const Box& b : boxes) {
        // Without this, each draw would also carry the rectangles of the boxes before it.
        mesh.Clear();
        mesh.AddRect({b.X0, b.Y0}, {b.X1, b.Y1}, b.Tint);
        record.Add(mesh, Matrix2D::Identity(), 1, nullptr, RenderClip{});
    }
    return record;
}

// The record of a still picture: those draws of the frame.
FrameRecord StillOf(const FrameRecord& frame, const std::vector<std::size_t>& draws) {
    // Size and clear colour come from the frame, and the chosen draws keep the order given in
    // `draws`.
    FrameRecord still;
    still.Reset(frame.Width, frame.Height, frame.Clear);
    for (std::size_t i : draws) {
        still.AddDraw(frame, i);
    }
    return still;
}

const Box Background{0, 0, 200, 100, Color::Black()};
const Box TileA{10, 10, 30, 30};
const Box TileB{40, 10, 60, 30};
const Box TileC{70, 10, 90, 30};
const Box Label{150, 80, 190, 95};
const Box Red{0, 0, 0, 0, Color{1, 0, 0, 1}}; // a tint only

Box Tinted(Box b, const Box& tint) {
    b.Tint = tint.Tint;
    return b;
}
// Shifts sideways only: TileA moved by 25 spans x 35 to 55 and so reaches TileB, which starts at
// 40.
Box Moved(Box b, float dx) {
    b.X0 += dx;
    b.X1 += dx;
    return b;
}

// A draw goes over the still if it changed, or if it comes later and overlaps one that did. The
// star spans x 75 to 95 at index 3, so the unchanged TileC (70 to 90) at index 4 must be drawn
// again on top of it. A changed label leaves the background still, because the background lies
// beneath it.
TEST(StillPlan, ANewStillHoldsWhatStayedAndWhatNothingChangedReaches) {
    const FrameRecord last = Frame({Background, TileA, TileB, TileC, Label});
    struct Case {
        std::string Name;
        FrameRecord Now;
        std::vector<std::size_t> Over;
    } cases[] = {
        {"nothing changed", Frame({Background, TileA, TileB, TileC, Label}), {}},
        {"a label changed", Frame({Background, TileA, TileB, TileC, Tinted(Label, Red)}), {4}},
        {"a tile in the middle lit up", Frame({Background, TileA, Tinted(TileB, Red), TileC, Label}), {2}},
        {"a tile went away", Frame({Background, TileA, TileC, Label}), {}},
        {"a star was added over tile C",
         Frame({Background, TileA, TileB, Moved(TileC, 5), TileC, Label}),
         {3, 4}},
        {"the background changed under everything",
         Frame({Tinted(Background, Red), TileA, TileB, TileC, Label}),
         {0, 1, 2, 3, 4}},
        {"a tile slid onto its neighbour",
         Frame({Background, Moved(TileA, 25), TileB, TileC, Label}),
         {1, 2}},
    };
    for (const Case& c : cases) {
        const StillPlan plan = StillPlan::NewStill(c.Now, last);
        EXPECT_EQ(plan.Over, c.Over) << c.Name;
        // No draw may be lost or listed twice between the two lists.
        EXPECT_EQ(plan.Still.size() + plan.Over.size(), c.Now.Draws.size()) << c.Name;
    }
    const StillPlan resized = StillPlan::NewStill(Frame({Background, TileA}, 300, 100), last);
    EXPECT_TRUE(resized.Still.empty()) << "a resized frame shares nothing with the last one";
}

TEST(StillPlan, TheFrameIsDrawnOverTheStillPictureOnlyWhenThatGivesItsPixels) {
    const FrameRecord settled = Frame({Background, TileA, TileB, TileC, Label});
    // The still lacks draw 2, yet holds draws 3 and 4, which come after it. That works only while
    // tile B stays clear of them.
    const FrameRecord still = StillOf(settled, {0, 1, 3, 4}); // tile B wobbles: drawn over the others

    // Moved by 2, tile B ends at x 62, short of tile C at 70. The indices in the plan are those of
    // the new frame, not of the still.
    const auto wobbled =
        StillPlan::OverStill(Frame({Background, TileA, Moved(TileB, 2), TileC, Label}), still);
    ASSERT_TRUE(wobbled);
    EXPECT_EQ(wobbled->Over, std::vector<std::size_t>{2});
    EXPECT_EQ(wobbled->Still, (std::vector<std::size_t>{0, 1, 3, 4}));

    const auto starAdded =
        StillPlan::OverStill(Frame({Background, TileA, TileB, TileC, Label, Label}), still);
    ASSERT_TRUE(starAdded) << "a new draw after everything";
    EXPECT_EQ(starAdded->Over, (std::vector<std::size_t>{2, 5}));

    // Each of these must yield no plan. Tile B moved by 25 spans x 65 to 85 and would cover tile
    // C, which belongs on top. The reordered tiles don't even overlap, but a changed order is
    // refused all the same.
    struct Case {
        std::string Name;
        FrameRecord Now;
    } unfit[] = {
        {"a still tile went away", Frame({Background, TileA, TileB, Label})},
        {"a still tile changed", Frame({Background, TileA, TileB, Tinted(TileC, Red), Label})},
        {"the wobbling tile reached a still one drawn after it",
         Frame({Background, TileA, Moved(TileB, 25), TileC, Label})},
        {"still draws in another order", Frame({Background, TileC, TileA, TileB, Label})},
        {"another size", Frame({Background, TileA, TileB, TileC, Label}, 200, 120)},
    };
    for (const Case& c : unfit) {
        EXPECT_FALSE(StillPlan::OverStill(c.Now, still)) << c.Name;
    }
}

TEST(StillPlan, ADrawsBoxHoldsEveryPixelItCanTouch) {
    FrameRecord record;
    record.Reset(200, 100, Color::Black());
    Mesh mesh;
    mesh.AddRect({-10, -10}, {10, 10}, Color::White());
    record.Add(mesh, Matrix2D::Translation({50.5f, 40.25f}) * Matrix2D::Rotation(45), 1, nullptr,
               RenderClip{});
    record.Add(mesh, Matrix2D::Translation({1e9f, 0}), 1, nullptr, RenderClip{});

    // The centre is at (50.5, 40.25), so the corners span x 36.36 to 64.64 and y 26.11 to 54.39;
    // the limits below are these rounded outwards. A larger box would pass too: it only costs
    // extra drawing, while one too small could hide an overlap.
    const PixelBox box = record.Bounds(0);
    // The turned square's corners reach 14.14 from its centre.
    EXPECT_LE(box.X0, 36);
    EXPECT_GE(box.X1, 65);
    EXPECT_LE(box.Y0, 26);
    EXPECT_GE(box.Y1, 55);
    EXPECT_TRUE(record.Bounds(1).Overlaps(PixelBox{0, 0, 200, 100})) << "too far to tell: anywhere";
}

} // namespace
