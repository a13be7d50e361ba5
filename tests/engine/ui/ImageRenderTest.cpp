// Images drawn offscreen with the software renderer, checked pixel by pixel where it matters.
#include "UiRenderFixture.h"
#include "common/LogCapture.h"
#include "engine/input/Screen.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using testing_support::UiRenderTest;

namespace {

// Builds small scenes of coloured boxes on the fixture's canvas, runs a frame and reads pixels
// back, so a changed property is checked only after another Frame call. Boxes are placed in canvas
// units from their parent's centre with y up, while pixels count from the top left with y down. In
// the 540 × 960 frame the scale is 0.5, so canvas point (x, y) lands on pixel (270 + x/2, 480 -
// y/2): (50, 0) becomes (295, 480). Some tests also read scale factors, log lines, draw counts or
// a saved picture.
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
// Also the colour of a pixel that no image covers: outside the checker test, a match with it means
// nothing was drawn there.
const Color kBlack = Color::Black();

class ImageRender : public UiRenderTest {
protected:
    // Centre and size are in canvas units, so a size of 200 gives 100 pixels at the usual scale.
    // The returned image has no sprite set and shows as a plain rectangle of its colour.
    Image* Solid(const char* name, Vector2 centre, Vector2 size, Color color, GameObject* parent = nullptr) {
        auto* image = Box(name, centre, size, parent)->AddComponent<Image>();
        image->color = color;
        return image;
    }
};

TEST_F(ImageRender, CanvasScalesTheReferenceResolutionToTheScreen) {
    // 540 / 1080 and 960 / 1920 are both 0.5, so every match mode would agree here; the square
    // frame below is what tells them apart.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->transform()->rect().size(), (Vector2{1080, 1920}));
    render.Resize(1080, 1080); // square: width gives 1, height 0.5625
    Frame();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5625f, 1e-4f) << "the whole reference fits by default";
    // The rectangle is the screen size divided by the scale: 1080 / 0.5625 = 1920 units high.
    EXPECT_NEAR(canvas->transform()->rect().height, 1920, 1e-2f);
    canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f) << "matching the width";
    EXPECT_NEAR(canvas->transform()->rect().height, 1080, 1e-3f);
    canvas->matchWidthOrHeight = 0.5f;
    Frame();
    // sqrt(1 × 0.5625) = 0.75, where the arithmetic mean would give 0.78 and fail the tolerance.
    EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-4f) << "half way: the geometric mean";
    // The match weight stays at 0.5 from the step before, so this also shows that Expand ignores
    // it.
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 0.5625f, 1e-4f) << "the whole reference fits";
    EXPECT_NEAR(canvas->transform()->rect().height, 1920, 1e-2f);
}

TEST_F(ImageRender, HorizontalFillAtHalfCoversExactlyTheLeftHalf) {
    // 400 × 200 units at the centre: pixels x 170..369, y 430..529.
    auto* image = Solid("bar", {0, 0}, {400, 200}, kRed);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;
    Frame();
    // The first, a middle and the last row of the rectangle, each scanned from ten pixels left of
    // it to ten right of it.
    for (int y : {430, 480, 529}) {
        for (int x = 160; x < 380; ++x) {
            bool inside = x >= 170 && x < 270;
            ASSERT_TRUE(Near(At(x, y), inside ? kRed : kBlack)) << "x " << x << " y " << y;
        }
    }
    // Column 200 lies in the filled half, so a rectangle one row too tall would show red here.
    EXPECT_TRUE(Near(At(200, 429), kBlack)) << "nothing above the rectangle";
    EXPECT_TRUE(Near(At(200, 530), kBlack)) << "nothing below it";

    // With the origin on the right the filled half is 270..369, so the two samples sit on either
    // side of the boundary.
    image->fillOrigin = static_cast<int>(Image::OriginHorizontal::Right);
    Frame();
    EXPECT_TRUE(Near(At(269, 480), kBlack));
    EXPECT_TRUE(Near(At(270, 480), kRed));
}

TEST_F(ImageRender, RadialFillSweepsFromItsOrigin) {
    auto* image = Solid("ring", {0, 0}, {400, 400}, kRed); // pixels 170..369 × 380..579, centre (270, 480)
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = static_cast<int>(Image::Origin360::Top);
    struct Case {
        float amount;
        bool clockwise;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // The booleans follow the quadrants clockwise from the top right. The amounts are whole
    // quarters, so the sweep ends on a quadrant border and each quadrant is either full or empty;
    // amount 0 must leave no sliver.
    const Case cases[] = {
        {0.25f, true, true, false, false, false},  {0.5f, true, true, true, false, false},
        {0.75f, false, false, true, true, true}, // counter-clockwise from the top: left, bottom, then right
        {0.25f, false, false, false, false, true}, {0.0f, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        Frame();
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " clockwise " << c.clockwise);
        // Each sample is 50 pixels across and 50 up or down from the centre (270, 480), on its
        // quadrant's diagonal and so as far as possible from the sweep's edges.
        EXPECT_EQ(Near(At(320, 430), kRed), c.topRight);
        EXPECT_EQ(Near(At(320, 530), kRed), c.bottomRight);
        EXPECT_EQ(Near(At(220, 530), kRed), c.bottomLeft);
        EXPECT_EQ(Near(At(220, 430), kRed), c.topLeft);
    }
}

TEST_F(ImageRender, CanvasGroupAlphaMultipliesDownTheTree) {
    auto* outer = Box("outer", {0, 0}, {600, 600});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = Box("inner", {-150, 0}, {200, 200}, outer);
    Solid("white", {0, 0}, {200, 200}, Color::White(), inner);
    Solid("plain", {150, 0}, {200, 200}, Color::White(), outer);
    Frame();
    // inner image centre: canvas (-150, 0) → pixel (195, 480); the sibling at (345, 480).
    Color c = At(195, 480);
    // White at alpha 0.5 over black gives 127.5 of 255, which no 8-bit channel can hold; the
    // tolerance of 1.5 steps absorbs the rounding.
    EXPECT_TRUE(Near(c, Color(0.5f, 0.5f, 0.5f), 1.5f / 255)) << c.r << " " << c.g << " " << c.b;
    EXPECT_TRUE(Near(At(345, 480), Color(0.5f, 0.5f, 0.5f), 1.5f / 255));

    // Only the inner box gets the second group, so its image drops to 0.5 × 0.5 = 0.25.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    EXPECT_TRUE(Near(At(195, 480), Color(0.25f, 0.25f, 0.25f), 1.5f / 255)) << "nested groups multiply";
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.25f);
}

TEST_F(ImageRender, LaterSiblingDrawsOnTopAndSiblingOrderCanChange) {
    auto* red = Solid("red", {0, 0}, {200, 200}, kRed);
    Solid("blue", {50, 0}, {200, 200}, kBlue);
    Frame();
    // Red covers pixel columns 220..319 and blue 245..344: column 280 is in both, 225 in red
    // alone.
    EXPECT_TRUE(Near(At(280, 480), kBlue)) << "overlap shows the later sibling";
    EXPECT_TRUE(Near(At(225, 480), kRed));
    red->gameObject()->SetAsLastSibling();
    Frame();
    EXPECT_TRUE(Near(At(280, 480), kRed));

    // A child draws over its parent, and a second canvas with a higher order over the first.
    Solid("child", {0, 0}, {50, 50}, kBlue, red->gameObject());
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
    overlay->sortingOrder = 1;
    Solid("cover", {0, 400}, {100, 100}, kBlue, overlay->gameObject());
    // Created after the cover and at the same place, so creation order alone would put red on top;
    // the overlay's sorting order has to win.
    auto* under = Solid("under", {0, 400}, {100, 100}, kRed);
    (void)under;
    Frame();
    EXPECT_TRUE(Near(At(270, 480), kBlue)) << "child over parent";
    EXPECT_TRUE(Near(At(270, 280), kBlue)) << "higher sorting order on top";
}

TEST_F(ImageRender, MissingPictureIsReportedOnceAndDrawnAsChecker) {
    // The cache and the log are shared by the tests of one process: emptying the first and
    // capturing before either load keeps the count below to this test's two requests.
    Sprite::ClearCache();
    LogCapture log;
    auto* image = Solid("missing", {0, 0}, {400, 400}, Color::White());
    image->sprite = Sprite::Load("no-such-set/never");
    // A second request for the same missing name, placed well below the first image so that it
    // can't cover the checker samples.
    auto* again = Solid("again", {0, -500}, {40, 40}, Color::White());
    again->sprite = Sprite::Load("no-such-set/never");
    Frame();
    EXPECT_TRUE(image->sprite.isPlaceholder());
    EXPECT_EQ(log.Count("no-such-set/never"), 1);
    // The checker has 4 × 4 cells over 200 × 200 pixels: both colours show.
    Color a = At(175, 385), b = At(175 + 50, 385);
    // Cells are 200 / 4 = 50 pixels wide, so the samples fall in neighbouring cells. Which colour
    // comes first is left open; only the alternation matters.
    EXPECT_TRUE((Near(a, Color(1, 0, 1)) && Near(b, kBlack)) || (Near(a, kBlack) && Near(b, Color(1, 0, 1))));
}

TEST_F(ImageRender, SlicedPanelKeepsItsCornersAndPreserveAspectFits) {
    auto* panel = Solid("panel", {0, 0}, {800, 160}, kRed); // pixels 70..469 × 440..519
    panel->sprite = BuiltinSprites::RoundedPanel();
    panel->type = Image::Type::Sliced;
    Frame();
    EXPECT_TRUE(Near(At(70, 440), kBlack)) << "the rounded corner stays round";
    EXPECT_TRUE(Near(At(90, 480), kRed)) << "the left edge is solid";
    EXPECT_TRUE(Near(At(270, 441), kRed)) << "the top edge is solid";

    panel->type = Image::Type::Simple;
    panel->sprite = BuiltinSprites::White();
    panel->preserveAspect = true; // a square sprite in a wide rectangle: 80 × 80 pixels in the middle
    Frame();
    // The fitted square covers columns 230..309, so 231 is just inside it and 225 just outside,
    // though still within the panel's own rectangle.
    EXPECT_TRUE(Near(At(231, 480), kRed));
    EXPECT_TRUE(Near(At(225, 480), kBlack));
}

TEST_F(ImageRender, MaskClipsChildrenToItsRectangle) {
    auto* mask = Box("viewport", {0, 0}, {200, 200});
    mask->AddComponent<RectMask2D>();
    // Three times as wide as the viewport: unclipped it would cover columns 120..419, so the
    // samples at 215 and 330 are black only because the mask cuts it to 220..319.
    Solid("content", {0, 0}, {600, 200}, kRed, mask);
    Frame();
    EXPECT_TRUE(Near(At(270, 480), kRed));
    EXPECT_TRUE(Near(At(240, 480), kRed));
    EXPECT_TRUE(Near(At(215, 480), kBlack)) << "outside the viewport";
    EXPECT_TRUE(Near(At(330, 480), kBlack));
}

TEST_F(ImageRender, ScreenshotWritesThePng) {
    Solid("red", {0, 0}, {200, 200}, kRed);
    Frame();
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    auto path =
        std::filesystem::temp_directory_path() / ("pairpath-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(render.SaveScreenshot(path));
    auto sprite = Sprite::LoadFile(path);
    ASSERT_FALSE(sprite.isPlaceholder());
    EXPECT_EQ(sprite.size(), (Vector2{kWidth, kHeight}));
    // Pixels are packed with alpha in the top byte, then red, green and blue, so swapped red and
    // blue channels would fail here. PNG is lossless, which allows an exact comparison.
    EXPECT_EQ(sprite.texture()->GetPixel(270, 480), 0xFFFF0000u);
    EXPECT_EQ(sprite.texture()->GetPixel(5, 5), 0xFF000000u);
    std::filesystem::remove(path);
}

// Images out of sight (off the screen, or scrolled out of a mask) are not drawn at all; one that shows
// only in part is drawn, and its part shows. The first frame is drawn whole, without a still picture.
TEST_F(ImageRender, OnlyImagesInSightAreDrawn) {
    Solid("inside", {0, 0}, {200, 200}, kRed);
    // Centred on pixel column 0, so columns 0..49 of it remain on the screen.
    Solid("half off the left edge", {-540, 300}, {200, 200}, kBlue);
    Solid("off the screen", {0, 1500}, {200, 200}, kRed);
    auto* list = Box("list", {0, -600}, {400, 200});
    list->AddComponent<RectMask2D>();
    Solid("scrolled away", {700, 0}, {200, 200}, kRed, list);
    Frame();
    EXPECT_EQ(render.lastFrameStats().Triangles, 4) << "only the two in sight, two triangles each";
    // The list box has a mask but no image, so the four counted graphics are the four Solid boxes,
    // drawn or not.
    EXPECT_EQ(render.lastFrameStats().Graphics, 4) << "all are counted";
    EXPECT_TRUE(Near(At(20, 330), kBlue)) << "the visible half of the one on the edge";
}

} // namespace
