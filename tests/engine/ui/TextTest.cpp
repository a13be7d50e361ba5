// Labels: rich-text parsing, layout sizes, where the pixels land, colours, the picture cache and the
// placeholder for a font that cannot be drawn.
#include "engine/ui/Text.h"

#include "UiRenderFixture.h"
#include "common/LogCapture.h"
#include "engine/ui/RichText.h"

using namespace engine;
using testing_support::UiRenderTest;

namespace {

// Covers labels from markup to pixels. The first test parses strings into styled runs without an
// engine; the others place labels with a rendering fixture, run a frame and then inspect the
// image, the reported sizes or the raster counter. In the parser's results an empty colour or size
// means the run sets none, italic tags vanish without leaving a style, and a tag that is unknown,
// malformed or closes nothing stays in the text as typed. Pixel checks rely on one canvas unit
// being half a pixel, with image y growing downwards.
TEST(RichTextParse, SubsetOfTagsAndEverythingElseVerbatim) {
    struct Case {
        const char* input;
        std::vector<TextRun> expected;
    };
    const Color red{1, 0, 0, 1};
    const Case cases[] = {
        {"plain", {{"plain", {}, false, {}}}},
        {"a <b>bold</b> word", {{"a ", {}, false, {}}, {"bold", {}, true, {}}, {" word", {}, false, {}}}},
        {"<color=#FF0000>red <b>both</b></color>!",
         {{"red ", red, false, {}}, {"both", red, true, {}}, {"!", {}, false, {}}}},
        {"<size=60>big</size>", {{"big", {}, false, 60.0f}}},
        {"<color=red>x</color>", {{"x", red, false, {}}}},
        {"1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2", {}, false, {}}}},
        {"<unknown>tag</unknown>", {{"<unknown>tag</unknown>", {}, false, {}}}},
        {"<b>unclosed", {{"unclosed", {}, true, {}}}},
        {"</b>stray close", {{"</b>stray close", {}, false, {}}}},
        {"<color=#12345>bad</color>", {{"<color=#12345>bad</color>", {}, false, {}}}},
        {"<b><i>x</i></b>", {{"x", {}, true, {}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Parse(c.input), c.expected) << c.input;
    }
    EXPECT_EQ(RichText::Parse("<b>x</b>", false), (std::vector<TextRun>{{"<b>x</b>", {}, false, {}}}));
    auto half = RichText::ParseColor("#00FF0080");
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(RichText::StripTags("<color=#FFFFFF>9</color>/<b>20</b>"), "9/20");
}

class Label : public UiRenderTest {
protected:
    // Tests change the returned label before calling Frame, so the first picture already shows
    // their settings. At half a pixel per unit, size 60 is drawn about 30 pixels high.
    Text* MakeLabel(const char* content, Vector2 centre, Vector2 size) {
        auto* label = Box("label", centre, size)->AddComponent<Text>();
        label->text = content;
        label->fontSize = 60;
        return label;
    }
    // Bounding box of the pixels brighter than the background, in image coordinates.
    struct Box2 {
        // Starts inside out, so the first bright pixel sets all four sides, and maxX stays -1 when
        // none is found.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
        bool empty() const { return maxX < 0; }
    };
    // The search area leaves out x1 and y1, while the box it returns includes its maximum pixels.
    Box2 Ink(int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight) const {
        Box2 b;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                Color c = At(x, y);
                // A low limit on the channel sum, so that soft glyph edges count as ink too.
                if (c.r + c.g + c.b > 0.3f) {
                    b.minX = std::min(b.minX, x);
                    b.maxX = std::max(b.maxX, x);
                    b.minY = std::min(b.minY, y);
                    b.maxY = std::max(b.maxY, y);
                }
            }
        }
        return b;
    }
};

TEST_F(Label, FontShipsWithTheGame) {
    EXPECT_TRUE(Font::Default().available()) << "assets/fonts/Comfortaa-Regular.ttf";
}

TEST_F(Label, PixelsStayInsideTheRectangleAtEveryAlignment) {
    // 600 × 300 units at the centre: pixels x 120..419, y 405..554.
    auto* label = MakeLabel("Level 12", {0, 0}, {600, 300});
    // The enum runs row by row, so the remainder gives the column and the quotient the row: 5 is
    // column 2, row 1, the right side of the middle row.
    for (int a = 0; a < 9; ++a) {
        label->alignment = static_cast<TextAnchor>(a);
        Frame();
        auto ink = Ink();
        SCOPED_TRACE(testing::Message() << "alignment " << a);
        // With no ink the box still holds its inside-out start values, and the checks below would
        // mean nothing.
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.minX, 120);
        EXPECT_LE(ink.maxX, 419);
        EXPECT_GE(ink.minY, 405);
        EXPECT_LE(ink.maxY, 554);
        int column = a % 3, row = a / 3;
        int cx = (ink.minX + ink.maxX) / 2, cy = (ink.minY + ink.maxY) / 2;
        // Left, centre, right columns and upper, middle, lower rows.
        const int columnCentre[3] = {170, 270, 370};
        const int rowCentre[3] = {430, 480, 530};
        // Columns are 100 pixels apart and rows 50, so these tolerances reach halfway to the
        // neighbour and leave room for the text's own width and height. Centred text has no such
        // shift and is held to tighter limits below.
        EXPECT_NEAR(cx, columnCentre[column], 50);
        EXPECT_NEAR(cy, rowCentre[row], 25);
        if (column == 1) {
            EXPECT_NEAR(cx, 270, 8);
        }
        if (row == 1) {
            EXPECT_NEAR(cy, 480, 10);
        }
    }
}

TEST_F(Label, WrapsToTheRectangleWidthAndReportsPreferredSizes) {
    auto* label = MakeLabel("one two three four five six", {0, 0}, {300, 800});
    // The preferred width ignores wrapping, whereas the preferred height follows the overflow
    // mode, which is why it is read once in each mode.
    float oneLine = label->preferredWidth();
    EXPECT_GT(oneLine, 300) << "unwrapped, the text is wider than the rectangle";
    float wrappedHeight = label->preferredHeight();
    label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    float singleHeight = label->preferredHeight();
    EXPECT_GE(wrappedHeight, 3 * singleHeight - 1) << "at least three lines when wrapped";
    label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
    Frame();
    auto ink = Ink();
    // 300 units are 150 pixels around x 270, which makes 195..344.
    EXPECT_GE(ink.minX, 195);
    EXPECT_LE(ink.maxX, 344) << "wrapped lines stay within the 150-pixel-wide rectangle";

    label->text = "one\ntwo";
    // A typed line break counts even where the text would fit on one line.
    EXPECT_NEAR(label->preferredHeight(), 2 * singleHeight, 1);
}

TEST_F(Label, ColourTagsTintTheirRunAndTheLabelColourTheRest) {
    auto* label = MakeLabel("<color=#FF0000>IIII</color>IIII", {0, 0}, {800, 200});
    label->color = Color(0, 0, 1, 1);
    label->alignment = TextAnchor::MiddleLeft;
    Frame();
    int redish = 0, blueish = 0, other = 0;
    // Exactly the label's area: 800 x 200 units are 400 x 200 / 2 pixels around (270, 480).
    for (int y = 430; y < 530; ++y) {
        for (int x = 70; x < 470; ++x) {
            Color c = At(x, y);
            // Skips the background and the dim glyph edges, whose colour is too weak to sort.
            if (c.r + c.g + c.b < 0.5f) {
                continue;
            }
            if (c.r > 0.5f && c.b < 0.2f) {
                ++redish;
            } else if (c.b > 0.5f && c.r < 0.2f) {
                ++blueish;
            } else {
                ++other;
            }
        }
    }
    // The tag has to replace the label colour. Multiplying red by blue would give black and leave
    // this count at 0, and a blend of the two would land in the other count.
    EXPECT_GT(redish, 50);
    EXPECT_GT(blueish, 50);
    EXPECT_EQ(other, 0);
}

TEST_F(Label, PictureIsReusedUntilSomethingThatShowsChanges) {
    auto* label = MakeLabel("Score", {0, 0}, {600, 200});
    Frame();
    Frame();
    EXPECT_EQ(label->rasterCount(), 1);
    // Only the alpha changes here, and it must not cause a redraw; a change of hue further down
    // does.
    label->color.a = 0.5f; // fades are free
    Frame();
    EXPECT_EQ(label->rasterCount(), 1);
    label->text = "Score!";
    Frame();
    EXPECT_EQ(label->rasterCount(), 2);
    label->color = Color(1, 0, 0, 1);
    Frame();
    EXPECT_EQ(label->rasterCount(), 3);
    render.Resize(1080, 1920); // a new scale redraws it sharp
    Frame();
    EXPECT_EQ(label->rasterCount(), 4);
}

TEST_F(Label, MissingFontIsReportedOnceAndShowsAPlaceholder) {
    // Empties the cache first, so that an earlier lookup of this name cannot affect the count of
    // one.
    Font::ClearCache();
    // Starts listening before either font is requested, so a report is caught whether it comes
    // from loading or from drawing.
    LogCapture log;
    auto* label = MakeLabel("hello", {0, 0}, {200, 200});
    label->font = Font::Load("fonts/NoSuchFont.ttf");
    auto* second = MakeLabel("again", {0, 300}, {50, 50});
    second->font = Font::Load("fonts/NoSuchFont.ttf");
    Frame();
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1);
    EXPECT_FALSE(label->font.available());
    EXPECT_EQ(label->preferredWidth(), 0);
    int magenta = 0;
    // Scans the middle row across the first label, 200 units or 100 pixels wide. The second label
    // is centred 150 pixels higher and cannot add to the count. Just over 20 matches are asked
    // for, so the placeholder need not be solid.
    for (int x = 220; x < 320; ++x) {
        if (Near(At(x, 480), Color(1, 0, 1))) {
            ++magenta;
        }
    }
    EXPECT_GT(magenta, 20);
}

} // namespace
