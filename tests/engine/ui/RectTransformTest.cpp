// Geometry of UI rectangles: anchors, pivot, anchored position, rect, offsets, matrices and conversions.
#include "engine/core/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks where UI rectangles end up by comparing computed geometry with values worked out by hand.
// The fixture builds a fresh engine and a root rectangle; each test hangs children under it, sets
// anchors, pivot and size, and reads the result back in local, anchored or world terms or through
// RectTransformUtility. No test here runs a frame: results are read straight after a write, and
// Sync is called by hand where the stored position has to be brought up to date. The tolerance
// absorbs float rounding in these comparisons.
constexpr float kEps = 1e-3f;

// Checks the two axes separately and without aborting the test, so one run can report a mismatch
// in x, in y and in later checks as well.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

class RectGeometry : public ::testing::Test {
protected:
    // A 400 x 200 root with its pivot at its lower-left corner, placed at (1000, 500) in the world.
    RectGeometry() {
        root = &GameObject::Create("root")->transform();
        // With this pivot, root coordinates run from 0 to 400 and 0 to 200, and since the root is
        // neither turned nor scaled, a world position is the root position plus (1000, 500).
        root->pivot = {0, 0};
        root->sizeDelta = {400, 200};
        root->SetLocalPosition({1000, 500, 0});
    }
    // Falls back to the root when no parent is given. Callers take the result with auto& so that
    // their writes reach the object's own transform.
    RectTransform& Child(const char* name, RectTransform* parent = nullptr) {
        return GameObject::Create(name, (parent ? parent : root)->gameObject())->transform();
    }

    // A member, so it exists before the constructor body creates the root object, and every test
    // starts with a new one.
    Engine engine;
    RectTransform* root = nullptr;
};

TEST_F(RectGeometry, AnchoredPositionIsOffsetFromTheAnchorReferencePoint) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect expectedRect;     // local, relative to the pivot
        Vector2 expectedLocal; // pivot in the parent's space (parent pivot at its lower-left)
    };
    // The size is the anchor span plus sizeDelta, and the pivot lands on the anchor reference
    // point plus the anchored position. For the split anchors, x 0.25 to 0.75 of 400 is 100..300
    // and y 0.5 to 1 of 200 is 100..200, giving a 200 x 100 rect. Its pivot (1, 1) picks (300,
    // 200) as reference, and (-10, -10) moves that to (290, 190).
    const Case cases[] = {
        {"centre anchors",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {210, 120}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {80, 40},
         {-5, -5},
         {-80, -40, 80, 40},
         {395, 195}},
        {"stretched on both axes with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {200, 100}},
        {"stretched, pivot lower-left", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 400, 200}, {0, 0}},
        {"horizontal stretch at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {-100, 30},
         {0, 10},
         {-150, 0, 300, 30},
         {200, 10}},
        {"split anchors, pivot upper-right",
         {0.25f, 0.5f},
         {0.75f, 1},
         {1, 1},
         {0, 0},
         {-10, -10},
         {-200, -100, 200, 100},
         {290, 190}},
    };
    for (const auto& c : cases) {
        auto& rt = Child(c.name);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        // Set after the anchors and pivot, because the local position that comes out of it depends
        // on both.
        rt.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt.rect(), c.expectedRect) << c.name;
        // The computed position and the stored field have to agree already, with no Sync in
        // between.
        ExpectNear(rt.EffectiveLocalPosition().XY(), c.expectedLocal, c.name);
        ExpectNear(rt.localPosition.XY(), c.expectedLocal, c.name);
        ExpectNear(rt.anchoredPosition(), c.anchored, c.name);
        ExpectNear(rt.position().XY(), c.expectedLocal + Vector2{1000, 500}, c.name);
    }
}

TEST_F(RectGeometry, AnchoredChildFollowsItsParentWhenTheParentResizes) {
    auto& corner = Child("corner");
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.sizeDelta = {50, 50};
    corner.SetAnchoredPosition({-10, -10});
    auto& fill = Child("fill");
    fill.Stretch();

    root->sizeDelta = {800, 600};
    // The corner anchor is now at (800, 600), and (-10, -10) from there is (790, 590). Before the
    // resize the same offset meant (390, 190).
    ExpectNear(corner.EffectiveLocalPosition().XY(), {790, 590}, "queries see the new size at once");
    ExpectNear(corner.anchoredPosition(), {-10, -10});
    EXPECT_EQ(fill.rect().size(), (Vector2{800, 600}));
    corner.Sync();
    ExpectNear(corner.localPosition.XY(), {790, 590}, "a sync writes the field");
}

TEST_F(RectGeometry, DirectWriteOfLocalPositionMovesThePivotThere) {
    auto& rt = Child("rt");
    // The anchor is the root's lower-right corner at (400, 0), so a pivot written to x 30 has an
    // anchored x of 30 - 400 = -370.
    rt.anchorMin = rt.anchorMax = {1, 0};
    rt.localPosition = {30, 40, 0};
    ExpectNear(rt.anchoredPosition(), {30 - 400, 40}, "anchored position follows the write");
    ExpectNear(rt.position().XY(), {1030, 540});
    // Syncing while the root is still 400 wide settles the anchored x at -370. The anchor then
    // moves to x 500, and 500 - 370 = 130.
    rt.Sync();
    root->sizeDelta = {500, 200};
    ExpectNear(rt.EffectiveLocalPosition().XY(), {130, 40}, "after the sync the anchored position is kept");
}

TEST_F(RectGeometry, OffsetsAndSizeWithCurrentAnchors) {
    auto& rt = Child("rt");
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    // Insets come off both sides: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(rt.rect().size(), (Vector2{360, 140}));
    // Read after both setters have run, so this also proves that setting the upper-right offset
    // left the lower-left one alone.
    ExpectNear(rt.offsetMin(), {10, 20});
    ExpectNear(rt.offsetMax(), {-30, -40});
    auto corners = rt.GetWorldCorners();
    ExpectNear(corners[0], {1010, 520}, "lower-left");
    ExpectNear(corners[2], {1370, 660}, "upper-right");

    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt.rect().width, 100);
    // The anchors still span all 400 units, so a width of 100 needs a sizeDelta of 100 - 400 =
    // -300.
    EXPECT_FLOAT_EQ(rt.sizeDelta.x, -300);

    auto& edge = Child("edge");
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 60);
    // Corner 1 lies on the top edge, which is 15 below the root's top at world y 700.
    auto top = edge.GetWorldCorners()[1];
    EXPECT_NEAR(top.y, 500 + 200 - 15, kEps);
    EXPECT_FLOAT_EQ(edge.rect().height, 60);
}

TEST_F(RectGeometry, PointConversionsRoundTripThroughTurnsAndScales) {
    auto& a = Child("a");
    a.localEulerAngles.z = 90;
    // Uneven scale above a turned child skews the child's axes, so a conversion that only combined
    // separate positions, angles and scales would fail the round trip.
    a.localScale = {2, 0.5f, 1};
    a.SetAnchoredPosition({25, -10});
    auto& b = Child("b", &a);
    b.pivot = {0, 1};
    b.localEulerAngles.z = -30;
    b.SetAnchoredPosition({7, 3});

    for (Vector2 p : {Vector2{0, 0}, Vector2{12.5f, -3}, Vector2{-100, 250}}) {
        ExpectNear(b.InverseTransformPoint(b.TransformPoint(p)), p, "local → world → local");
        // The world point is passed as the screen point unchanged, so the utility has to treat the
        // two spaces as one here.
        Vector2 screen = b.TransformPoint(p);
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(b, screen, local));
        ExpectNear(local, p, "screen → local");
    }
    // a turned by 90 degrees maps its local x axis onto world y.
    ExpectNear(a.TransformVector({1, 0}), {0, 2});
    ExpectNear(a.TransformVector({0, 1}), {-0.5f, 0});
    EXPECT_NEAR(a.worldRotationZ(), 90, kEps);
}

TEST_F(RectGeometry, CellCentreExpressedInAnotherRectanglesSpace) {
    // A board container with a cell in it, and a line layer elsewhere under the same root, scaled.
    auto& board = Child("board");
    board.sizeDelta = {300, 300};
    board.SetAnchoredPosition({-50, 0});
    auto& cell = Child("cell", &board);
    cell.anchorMin = cell.anchorMax = {0, 1};
    cell.pivot = {0, 1};
    cell.sizeDelta = {100, 100};
    cell.SetAnchoredPosition({100, -200}); // column 1, row 2 from the top
    auto& lines = Child("lines");
    lines.pivot = {0, 0};
    lines.sizeDelta = {400, 200};
    lines.localScale = {2, 2, 1};
    lines.SetAnchoredPosition({-200, -100}); // its lower-left corner on the root's lower-left corner

    // The cell's centre: board lower-left is root (0+200-50-150, 100-150) = (0, -50); cell rect
    // spans x 100..200, y (300-300)..(300-200) = 0..100 in board coordinates → centre (150, 50) → root (150,
    // 0).
    Vector2 inLines = RectTransformUtility::RectCenterIn(cell, lines);
    // The line layer's origin is on the root's origin and its scale is 2, so root (150, 0) reads
    // as (75, 0).
    ExpectNear(inLines, {75, 0});
    ExpectNear(RectTransformUtility::ConvertPoint(lines, inLines, cell), cell.rect().center(), "and back");

    // A star under the line layer gets the anchored position that puts it on the cell centre.
    auto& star = Child("star", &lines);
    // Anchors come first, as the answer is relative to them: the layer's upper-right corner is
    // (400, 200), so the point (75, 0) becomes (-325, -200).
    star.anchorMin = star.anchorMax = {1, 1};
    Vector2 anchored =
        RectTransformUtility::WorldPointToAnchoredPosition(star, cell.TransformPoint(cell.rect().center()));
    star.SetAnchoredPosition(anchored);
    ExpectNear(star.position().XY(), cell.TransformPoint(cell.rect().center()));
}

TEST_F(RectGeometry, ContainsScreenPointRespectsTurnsAndZeroScale) {
    auto& rt = Child("rt");
    rt.sizeDelta = {100, 20};
    rt.localEulerAngles.z = 90; // now 20 wide and 100 tall around the root's centre (1200, 600)
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1200, 645}));
    // This point would be inside the unturned rectangle, which reaches x 1250; turned, it ends at
    // 1210.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1245, 600}));
    rt.localScale = {0, 0, 1};
    Vector2 local;
    // A zero scale squeezes every local point onto one spot and has no inverse, so the conversion
    // must report failure, even at the centre.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1200, 600}, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1200, 600}));
}

TEST_F(RectGeometry, ReparentKeepingWorldPositionAndWithoutIt) {
    auto& mover = Child("mover");
    mover.SetAnchoredPosition({40, 30});
    Vector2 world = mover.position().XY();
    auto& other = Child("other");
    other.localScale = {2, 2, 1};
    other.localEulerAngles.z = 45;
    other.SetAnchoredPosition({-100, 50});

    mover.SetParent(&other, true);
    ExpectNear(mover.position().XY(), world, "world position kept");
    // Keeping the world pose under a parent turned by 45 degrees and doubled means the child's own
    // angle and scale have to cancel the parent's.
    EXPECT_NEAR(mover.worldRotationZ(), 0, kEps);
    EXPECT_NEAR(mover.lossyScale().x, 1, kEps);

    mover.SetParent(root, false);
    // The first move changed the anchored position, so it is put back before the second move is
    // measured.
    mover.SetAnchoredPosition({40, 30});
    mover.SetParent(&other, false);
    ExpectNear(mover.anchoredPosition(), {40, 30}, "without it the anchored position is kept");
}

} // namespace
