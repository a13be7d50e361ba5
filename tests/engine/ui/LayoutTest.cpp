// Layout groups, layout elements, content size fitters and the once-per-frame rebuild.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Builds small trees of rectangles under a root, lets the layout run and compares where each child
// ended up. A test creates a container, adds a group to it, fills it with children and then calls
// Frame(), or forces a rebuild, before it checks anything. Expected places are written as insets
// from the parent's top-left corner, which PlacedInParent derives from the engine's upward y axis.
// Padding is listed as left, right, top, bottom throughout. The rebuild counter tells whether a
// frame did layout work at all.
constexpr float kEps = 1e-3f;

// A child's rectangle as insets from its parent's top-left corner: x to the right, y downwards.
struct Placed {
    float left, top, width, height;
};

// The local position is that of the child's pivot, and adding the rect's own offset gives its
// lower-left corner in the parent's space. The top inset is measured down from the parent's upper
// edge. Example: a 10 × 10 child centred in a 300 × 300 parent has its corner at (-5, -5), so left
// is -5 + 150 = 145 and top is 150 - (-5 + 10) = 145.
Placed PlacedInParent(const RectTransform& child) {
    Rect parent = child.parentRect();
    Vector3 local = child.EffectiveLocalPosition();
    Rect r = child.rect();
    float x = local.x + r.x, y = local.y + r.y;
    return {x - parent.xMin(), parent.yMax() - (y + r.height), r.width, r.height};
}

// The checks do not stop at the first mismatch, so a failure shows all the sides that are off; the
// text in what names the case.
void ExpectPlaced(const RectTransform& child, Placed expected, const std::string& what = "") {
    Placed p = PlacedInParent(child);
    EXPECT_NEAR(p.left, expected.left, kEps) << what << " left";
    EXPECT_NEAR(p.top, expected.top, kEps) << what << " top";
    EXPECT_NEAR(p.width, expected.width, kEps) << what << " width";
    EXPECT_NEAR(p.height, expected.height, kEps) << what << " height";
}

class Layout : public ::testing::Test {
protected:
    Layout() {
        root = GameObject::Create("root");
        root->transform().sizeDelta = {1080, 1920};
    }

    GameObject* Container(Vector2 size) {
        auto* o = GameObject::Create("container", root);
        o->transform().sizeDelta = size;
        return o;
    }
    // The size given here survives only where a group does not control it; a controlling group or
    // a grid overwrites it.
    RectTransform& Child(GameObject* parent, Vector2 size = {10, 10}, std::string name = "child") {
        auto* o = GameObject::Create(std::move(name), parent);
        o->transform().sizeDelta = size;
        return o->transform();
    }
    // Sets preferred sizes only and returns the element, so that a test can chain a minimum or
    // flexible size. A preferred width of 0 serves where the group stretches the child anyway.
    LayoutElement& Element(RectTransform& rect, float preferredWidth, float preferredHeight) {
        auto* e = rect.gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferredWidth);
        e->SetPreferredHeight(preferredHeight);
        return *e;
    }
    // Pending layout changes are applied within this single step, so places read before it are
    // still the old ones.
    void Frame() { engine.Step(1.0 / 60); }

    // Members are constructed before the constructor's body runs, so the engine already exists
    // when the root is created.
    Engine engine;
    GameObject* root = nullptr;
};

TEST_F(Layout, GridWithFixedRowsShowsABoardBuiltRowByRowAtColumnXRowY) {
    // A board of 10 x 8 cells (8 tile columns and 6 tile rows plus the margin ring), created y outer, x
    // inner.
    auto* board = Container({800, 700});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 8;
    grid->cellSize = {60, 70};
    grid->spacing = {4, 5};
    grid->padding = {6, 0, 8, 0};
    RectTransform* cells[10][8];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The child index is y × 10 + x, so a grid that fills row by row must put the child
            // into column x of row y.
            cells[x][y] = &Child(board, {1, 1}, std::to_string(x) + "," + std::to_string(y));
        }
    }
    Frame();

    // 80 children over 8 fixed rows need 10 columns.
    auto counts = grid->GetCellCounts(80);
    EXPECT_EQ(counts.Columns, 10);
    EXPECT_EQ(counts.Rows, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The step is cell plus spacing: 60 + 4 across and 70 + 5 down. The last cell (9, 7)
            // starts at 6 + 576 = 582 and 8 + 525 = 533. The children's own 1 × 1 size is gone.
            ExpectPlaced(*cells[x][y], {6 + 64.0f * x, 8 + 75.0f * y, 60, 70},
                         cells[x][y]->gameObject()->name());
        }
    }
}

TEST_F(Layout, GridStartCornerAndAxisDecideTheFillOrder) {
    // Five children in a grid of 3 columns: which cell (column, row) each child lands in.
    struct Case {
        const char* name;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        int expected[5][2];
    };
    using C = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    using K = GridLayoutGroup::Constraint;
    // The corner picks the first cell and the axis the direction that is filled first. From the
    // lower right, columns first with 2 rows, five children need 3 columns: the first lands in (2,
    // 1), the next above it in (2, 0), then the column to the left begins at (1, 1). The flexible
    // case gets 3 columns because a fourth would need 400 units.
    const Case cases[] = {
        {"upper left, rows first",
         C::UpperLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"upper right, rows first",
         C::UpperRight,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
        {"lower left, rows first",
         C::LowerLeft,
         A::Horizontal,
         K::FixedColumnCount,
         3,
         {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
        {"upper left, columns first, 2 rows",
         C::UpperLeft,
         A::Vertical,
         K::FixedRowCount,
         2,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}},
        {"lower right, columns first, 2 rows",
         C::LowerRight,
         A::Vertical,
         K::FixedRowCount,
         2,
         {{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"flexible: as many 100 wide columns as fit 350",
         C::UpperLeft,
         A::Horizontal,
         K::Flexible,
         0,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        auto* o = Container({350, 400});
        auto* grid = o->AddComponent<GridLayoutGroup>();
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        std::vector<RectTransform*> children;
        for (int i = 0; i < 5; ++i) {
            children.push_back(&Child(o));
        }
        Frame();
        for (int i = 0; i < 5; ++i) {
            // Cells have their default size of 100 × 100 without spacing. The start corner
            // reorders cells only inside the block: starting upper right, the first child is at
            // left 200, not flush with the container's edge at 250.
            ExpectPlaced(*children[i], {100.0f * c.expected[i][0], 100.0f * c.expected[i][1], 100, 100},
                         std::string(c.name) + " child " + std::to_string(i));
        }
        // Removed at once, so the next case lays out a tree that holds only its own container.
        DestroyImmediate(o);
    }
}

TEST_F(Layout, GridAlignsItsCellBlockAndReportsItsSize) {
    auto* o = Container({500, 500});
    auto* grid = o->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {1, 2, 3, 4};
    // Moves the block as a whole; the filling still starts at its upper left. So the third child
    // sits under the first, and the gap is at the lower right.
    grid->childAlignment = TextAnchor::LowerRight;
    auto& a = Child(o);
    auto& b = Child(o);
    auto& c = Child(o);
    Frame();
    // Block of 210 x 120; right edge at 500 - 2, bottom at 500 - 4.
    ExpectPlaced(a, {288, 376, 100, 50});
    ExpectPlaced(b, {398, 376, 100, 50});
    ExpectPlaced(c, {288, 446, 100, 50});
    EXPECT_NEAR(grid->preferredWidth(), 1 + 2 + 210, kEps);
    EXPECT_NEAR(grid->preferredHeight(), 3 + 4 + 120, kEps);
}

TEST_F(Layout, HorizontalGroupPlacesChildrenWithPaddingAndSpacing) {
    auto* row = Container({600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 20, 5, 15};
    group->spacing = 8;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    auto& a = Child(row);
    auto& b = Child(row);
    auto& hidden = Child(row);
    auto& c = Child(row);
    Element(a, 100, 30);
    Element(b, 150, 200); // taller than the row: clamped to the inner height
    Element(c, 50, 40);
    // An inactive child takes neither width nor spacing: the third visible child starts at 118 +
    // 150 + 8 = 276, with one gap before it.
    hidden.gameObject()->SetActive(false);
    Frame();
    ExpectPlaced(a, {10, 5, 100, 30});
    ExpectPlaced(b, {118, 5, 150, 80});
    ExpectPlaced(c, {276, 5, 50, 40});
    EXPECT_NEAR(group->preferredWidth(), 10 + 20 + 300 + 16, kEps);
    // The preferred height uses the tallest child's full 200, although that child was placed only
    // 80 high: 100 less the padding of 5 and 15.
    EXPECT_NEAR(group->preferredHeight(), 5 + 15 + 200, kEps);
}

TEST_F(Layout, HorizontalGroupSharesSurplusByFlexibleSizeAndAlignsOtherwise) {
    struct Case {
        const char* name;
        bool forceExpand;
        // A value of -1 stands for no flexible size.
        float flexibleA, flexibleB;
        TextAnchor alignment;
        Placed expectedA, expectedB;
    };
    // With force expand both children count as equally flexible and get 95 each, so they become
    // 195 wide. Shares of 1 and 3 split the surplus into 47.5 and 142.5. When nobody takes the
    // surplus, the 210 wide block is aligned instead: centred, it starts at (400 - 210) / 2 = 95
    // and, being 50 high in 100, at top 25.
    const Case cases[] = {
        // 400 wide, padding 0, spacing 10, preferred 100 + 100: surplus 190.
        {"force expand shares equally",
         true,
         -1,
         -1,
         TextAnchor::UpperLeft,
         {0, 0, 195, 50},
         {205, 0, 195, 50}},
        {"flexible 1 and 3", false, 1, 3, TextAnchor::UpperLeft, {0, 0, 147.5f, 50}, {157.5f, 0, 242.5f, 50}},
        {"no flexible: centred block",
         false,
         -1,
         -1,
         TextAnchor::MiddleCenter,
         {95, 25, 100, 50},
         {205, 25, 100, 50}},
        {"no flexible: right aligned",
         false,
         -1,
         -1,
         TextAnchor::LowerRight,
         {190, 50, 100, 50},
         {300, 50, 100, 50}},
    };
    for (const auto& c : cases) {
        auto* row = Container({400, 100});
        auto* group = row->AddComponent<HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childForceExpandWidth = c.forceExpand;
        group->childForceExpandHeight = false;
        group->childAlignment = c.alignment;
        auto& a = Child(row);
        auto& b = Child(row);
        Element(a, 100, 50).SetFlexibleWidth(c.flexibleA);
        Element(b, 100, 50).SetFlexibleWidth(c.flexibleB);
        Frame();
        ExpectPlaced(a, c.expectedA, std::string(c.name) + " a");
        ExpectPlaced(b, c.expectedB, std::string(c.name) + " b");
        DestroyImmediate(row);
    }
}

TEST_F(Layout, HorizontalGroupShrinksTowardsMinSizesWhenShortOfRoom) {
    auto* row = Container({250, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childForceExpandWidth = false;
    auto& a = Child(row);
    auto& b = Child(row);
    // All children move from minimum to preferred size by the same fraction, here (250 - 150) /
    // (300 - 150) = 2/3. That gives 100 + 2/3 × 100 = 166.667 and 50 + 2/3 × 50 = 83.333. The
    // height becomes 100 because vertical force expand is left on.
    Element(a, 200, 10).SetMinWidth(100);
    Element(b, 100, 10).SetMinWidth(50);
    Frame();
    // 250 lies two thirds of the way from the min total (150) to the preferred total (300).
    ExpectPlaced(a, {0, 0, 166.667f, 100});
    ExpectPlaced(b, {166.667f, 0, 83.333f, 100});
}

TEST_F(Layout, VerticalGroupStacksFromTheTopAndLeavesUncontrolledSizes) {
    auto* column = Container({300, 1000});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding = {12, 8, 20, 0};
    group->spacing = 6;
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::UpperCenter;
    auto& a = Child(column, {100, 40});
    auto& b = Child(column, {200, 60});
    auto& ignored = Child(column, {50, 50});
    // Takes the child out of the group entirely: it keeps the position set below and adds nothing
    // to the preferred height.
    ignored.gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    ignored.SetAnchoredPosition({7, 7});
    Frame();
    // Inner width 280 from x = 12: each child centred in it at its own size.
    ExpectPlaced(a, {102, 20, 100, 40});
    // Left is 12 + (280 - 200) / 2 = 52, and top is 20 + 40 + 6 = 66.
    ExpectPlaced(b, {52, 66, 200, 60});
    EXPECT_NEAR(ignored.anchoredPosition().x, 7, kEps);
    EXPECT_NEAR(group->preferredHeight(), 20 + 40 + 6 + 60, kEps);

    group->reverseArrangement = true;
    Frame();
    // Reversing swaps only the stacking order. The last child now starts at the padding, and the
    // first follows at 20 + 60 + 6 = 86, still with their own sizes.
    ExpectPlaced(b, {52, 20, 200, 60});
    ExpectPlaced(a, {102, 86, 100, 40});
}

TEST_F(Layout, ContentSizeFitterGrowsAListToItsContent) {
    auto* list = Container({300, 10});
    auto& rect = list->transform();
    // With the pivot on the upper edge, a change of height moves only the lower edge. It has to be
    // set before topBefore is read, since it shifts the rectangle.
    rect.pivot = {0.5f, 1};
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->padding = {0, 0, 5, 5};
    group->childForceExpandHeight = false;
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(&Child(list));
        Element(*items.back(), 0, 50);
    }
    float topBefore = rect.EffectiveLocalPosition().y + rect.rect().yMax();
    Frame();
    EXPECT_NEAR(rect.rect().height, 5 + 4 * 50 + 3 * 10 + 5, kEps);
    // Only the vertical fit was switched on, so the width stays as created, whatever the items
    // prefer.
    EXPECT_NEAR(rect.rect().width, 300, kEps);
    EXPECT_NEAR(rect.EffectiveLocalPosition().y + rect.rect().yMax(), topBefore, kEps)
        << "grows away from its pivot";
    ExpectPlaced(*items[3], {0, 5 + 3 * 60, 300, 50});

    // A new item is picked up by the next frame's layout.
    Element(Child(list), 0, 50);
    Frame();
    EXPECT_NEAR(rect.rect().height, 5 + 5 * 50 + 4 * 10 + 5, kEps);
}

TEST_F(Layout, NestedGroupsSizeFromTheInsideOut) {
    auto* column = Container({500, 800});
    auto* outer = column->AddComponent<VerticalLayoutGroup>();
    outer->childForceExpandHeight = false;
    outer->spacing = 4;
    auto* row = GameObject::Create("row", column);
    auto* inner = row->AddComponent<HorizontalLayoutGroup>();
    inner->padding = {0, 0, 10, 10};
    inner->childForceExpandHeight = false; // else the row would ask for the outer group's spare height
    Element(Child(row), 50, 70);
    Element(Child(row), 50, 30);
    auto& below = Child(column);
    Element(below, 0, 25);
    Frame();
    // The row's height has to be known before the column can stack: the taller child's 70 plus 10
    // above and below makes 90. The next child then starts at 90 + 4 = 94.
    ExpectPlaced(row->transform(), {0, 0, 500, 90});
    ExpectPlaced(below, {0, 94, 500, 25});
}

TEST_F(Layout, ChangesInOneFrameCostOneRebuildAndAnUnchangedLayoutNone) {
    auto* list = Container({300, 300});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    for (int i = 0; i < 3; ++i) {
        Element(Child(list), 0, 20);
    }
    Frame();
    // Read after the first frame, so the rebuild that building the list needs is not counted.
    auto before = LayoutRebuilder::RebuildCount();
    Frame();
    Frame();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before) << "nothing changed";

    group->spacing = 3;
    group->padding.top = 9;
    for (int i = 0; i < 5; ++i) {
        Element(Child(list), 0, 20);
    }
    // Comes on top of the changed fields and the five new children. All these requests for one
    // list must merge into a single rebuild in the next step.
    LayoutRebuilder::MarkLayoutForRebuild(list->transform());
    Frame();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
    // Index 7 is the last of the 3 + 5 children; each one above it takes 20 plus the new spacing
    // of 3, so its top is 9 + 161 = 170.
    ExpectPlaced(list->transform().GetChild(7)->gameObject()->transform(), {0, 9 + 7 * 23, 300, 20});
}

TEST_F(Layout, ForceRebuildLaysOutAtOnceAndMarkingAChildRebuildsItsGroup) {
    auto* list = Container({200, 200});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    auto& a = Child(list);
    auto& e = Element(a, 0, 40);
    // Works without a step of the engine, so the new places can be read on the next line.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->transform());
    ExpectPlaced(a, {0, 0, 200, 40}, "without a frame");

    e.SetPreferredHeight(70);
    // Read after the forced rebuild, so the difference covers only the frame below.
    auto before = LayoutRebuilder::RebuildCount();
    // Marks the child, not the list. The request has to reach the group that places it, as the
    // child cannot give itself the new height.
    LayoutRebuilder::MarkLayoutForRebuild(a);
    Frame();
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before + 1);
    ExpectPlaced(a, {0, 0, 200, 70});
}

TEST_F(Layout, ADisabledGridKeepsThePlacesOfItsLastLayout) {
    auto* o = Container({300, 300});
    auto* grid = o->AddComponent<GridLayoutGroup>();
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto& first = Child(o);
    auto& second = Child(o);
    Frame();
    grid->SetEnabled(false);
    // An enabled grid would now put the second child into the first cell and this one beside it.
    // Both keeping their old places shows that neither the new order nor the new child triggers a
    // placement.
    first.SetAsLastSibling();
    auto& late = Child(o);
    Frame();
    ExpectPlaced(first, {0, 0, 100, 100});
    ExpectPlaced(second, {100, 0, 100, 100});
    // The values are those of a 10 × 10 child left in the middle of the 300 × 300 container; the
    // grid would have made it 100 × 100.
    ExpectPlaced(late, {-5 + 150, -5 + 150, 10, 10}, "a newcomer stays where it was made");
}

} // namespace
