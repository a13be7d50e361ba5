// A frame that would draw what the kept picture already shows is not drawn again; anything that changes
// the picture must be drawn, in the very frame it happens. Each change below is made to a settled scene:
// that frame is drawn and shows the change, and the scene is skipped again once it is idle.
#include "UiRenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::UiRenderTest;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

class FrameSkip : public UiRenderTest {
protected:
    FrameSkip() {
        // Left half: a plain red box; right half: a box showing a one-pixel texture, blue at first.
        box = Box("box", {-270, 0}, {400, 400})->AddComponent<Image>();
        box->color = kRed;
        picture = Texture::FromPixels(1, 1, {0xFF0000FF});
        pictured = Box("pictured", {270, 0}, {400, 400})->AddComponent<Image>();
        pictured->sprite = Sprite::Create(picture);
        label = Box("label", {0, 600}, {800, 200})->AddComponent<Text>();
        label->text = "12";
        label->color = Color::White();
        Settle();
    }

    // Frames until nothing is left to draw.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
    }
    // Runs one frame; true when it was drawn.
    bool Drawn() {
        const long skipped = render.skippedFrames();
        Frame();
        return render.skippedFrames() == skipped;
    }
    // Pixels of the label's rectangle, for seeing that a text change reached the picture.
    std::vector<Color> LabelPixels() const {
        std::vector<Color> pixels;
        for (int x = 70; x < 470; x += 2) {
            for (int y = 130; y < 180; y += 2) {
                pixels.push_back(At(x, y));
            }
        }
        return pixels;
    }

    Image* box = nullptr;
    Image* pictured = nullptr;
    Text* label = nullptr;
    std::shared_ptr<Texture> picture;
};

TEST_F(FrameSkip, AnIdleSceneIsNotDrawnAgain) {
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(Drawn()) << "frame " << i;
    }
    EXPECT_TRUE(Near(At(135, 480), kRed)) << "the kept picture is still the scene's";
}

TEST_F(FrameSkip, EveryKindOfChangeIsDrawnInItsFrame) {
    struct Case {
        const char* Name;
        std::function<void()> Change;
        std::function<bool()> Shows; // the change is on the picture
    };
    const std::vector<Case> cases = {
        {"a colour", [&] { box->color = kGreen; }, [&] { return Near(At(135, 480), kGreen); }},
        {"a moved rectangle",
         [&] {
             box->transform()->SetAnchoredPosition({-270, 300});
         },
         [&] { return Near(At(135, 480 - 150), kGreen) && Near(At(135, 480 + 60), Color::Black()); }},
        {"a texture's pixels", [&] { picture->SetPixels(1, 1, {0xFF00FF00}); },
         [&] { return Near(At(405, 480), kGreen); }},
        {"a disabled graphic", [&] { pictured->SetEnabled(false); },
         [&] { return Near(At(405, 480), Color::Black()); }},
        {"a group's alpha", [&] { box->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; },
         [&] { return Near(At(135, 480 - 150), Color::Black()); }},
        {"the clear colour", [&] { render.clearColor = kBlue; }, [&] { return Near(At(5, 5), kBlue); }},
    };
    for (const Case& c : cases) {
        c.Change();
        EXPECT_TRUE(Drawn()) << c.Name;
        EXPECT_TRUE(c.Shows()) << c.Name << " is not on the picture";
        Settle();
        EXPECT_FALSE(Drawn()) << "after " << c.Name;
    }
}

TEST_F(FrameSkip, ATextChangeIsDrawn) {
    const auto before = LabelPixels();
    label->text = "13";
    EXPECT_TRUE(Drawn());
    EXPECT_NE(LabelPixels(), before);
    Settle();
    EXPECT_FALSE(Drawn());
}

TEST_F(FrameSkip, ARunningTweenIsDrawnEveryFrameUntilItEnds) {
    TweenShortcuts::ColorTo(*box, kBlue, 0.25f);
    for (int i = 0; i < 14; ++i) {
        EXPECT_TRUE(Drawn()) << "frame " << i << " of the tween";
    }
    EXPECT_TRUE(Near(At(135, 480), kBlue));
    Settle();
    EXPECT_FALSE(Drawn());
}

TEST_F(FrameSkip, AResizedFrameIsDrawn) {
    render.Resize(300, 400);
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(render.width(), 300);
    Settle();
    EXPECT_FALSE(Drawn());
}

} // namespace
