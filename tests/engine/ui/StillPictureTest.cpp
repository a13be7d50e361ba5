// A drawn frame starts from the still picture (what stayed the same since earlier frames) and draws
// only what changed over it; that must give exactly the pixels of drawing the whole frame, frame after
// frame, whatever moves: a wobbling tile among still ones, a glow pulsing under a tile, a text that changes,
// a star flying over the tiles, a masked list that scrolls. Checked offscreen and in a window (whose frame is
// a texture).
#include "UiRenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class StillPicture : public ::testing::TestWithParam<bool> {
protected:
    StillPicture() {
        Resources::Initialize();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        Add<Image>("backdrop", {0, 0}, {1080, 1920})->color = Color{0.1f, 0.12f, 0.2f, 1};
        // A glow under one tile, pulsing: the tile over it must be drawn again over each new glow.
        glow = Add<Image>("glow", {-200, 300}, {230, 230});
        // A picture drawn scaled down, with smooth and sharp edges, as tile pictures are.
        std::vector<std::uint32_t> pixels(37 * 23);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        }
        const auto sprite = Sprite::Create(Texture::FromPixels(37, 23, pixels));
        for (int line = 0; line < 6; ++line) {
            for (int column = 0; column < 5; ++column) {
                auto* tile = Add<Image>("tile", {-400.0f + column * 200, -500.0f + line * 200}, {170, 170});
                tile->sprite = sprite;
                tile->color = Color{1, 1, 1, 0.9f};
                tiles.push_back(tile);
            }
        }
        label = Add<Text>("label", {0, 800}, {800, 160});
        label->color = Color::White();
        auto* list = Add<Image>("list", {0, -850}, {900, 150});
        list->color = Color{0.3f, 0.3f, 0.3f, 1};
        list->gameObject()->AddComponent<RectMask2D>();
        row = Add<Image>("row", {0, 0}, {300, 120}, list->gameObject());
        row->color = Color{0.8f, 0.5f, 0.2f, 1};
        star = Add<Image>("star", {0, 0}, {90, 90});
        star->color = Color{1, 0.85f, 0.2f, 0.8f};
    }

    template <typename T> T* Add(const char* name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
        auto* o = GameObject::Create(name, parent ? parent : canvas->gameObject());
        o->transform().sizeDelta = size;
        o->transform().SetAnchoredPosition(at);
        return o->AddComponent<T>();
    }

    // Moves what moves in frame `f`, as a level in play does.
    void Animate(int f) {
        tiles[12]->transform()->localEulerAngles.z = 6.0f * std::sin(f * 0.4f); // the bomb's wobble
        label->text = std::to_string(100 - f / 7);                              // the timer
        glow->color = Color{1, 1, 0.5f, 0.5f + 0.4f * std::sin(f * 0.3f)};
        star->transform()->SetAnchoredPosition({-400.0f + f * 13, -500.0f + f * 21});
        row->transform()->SetAnchoredPosition({-500.0f + f * 17, 0}); // scrolls through the mask
        if (f == 20) {
            tiles[7]->gameObject()->SetActive(false); // a matched tile goes
        }
        if (f == 35) {
            tiles[3]->color = Color{1, 0.4f, 0.4f, 1}; // one lights up
        }
    }

    testing_support::SoftwareVideo video;
    Engine engine;
    RenderSystem render{engine, RenderSettings{.Headless = GetParam(), .Width = 540, .Height = 960}};
    Canvas* canvas = nullptr;
    std::vector<Image*> tiles;
    Text* label = nullptr;
    Image* glow = nullptr;
    Image* row = nullptr;
    Image* star = nullptr;
};

TEST_P(StillPicture, GivesThePixelsOfTheWholeFrameDrawnAgain) {
    ASSERT_EQ(render.headless(), GetParam());
    int fromStill = 0;
    for (int f = 0; f < 60; ++f) {
        Animate(f);
        engine.Step(1.0 / 60);
        const std::vector<std::uint32_t> drawn = render.ReadFramePixels();
        fromStill += render.lastFrameStats().StillDraws > 0 ? 1 : 0;
        render.RedrawInFull();
        const std::vector<std::uint32_t> whole = render.ReadFramePixels();
        ASSERT_EQ(drawn.size(), whole.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            differ += drawn[i] != whole[i] ? 1 : 0;
        }
        ASSERT_EQ(differ, 0u) << "frame " << f << ": pixels unlike the whole frame's";
    }
    EXPECT_GE(fromStill, 40) << "most frames start from the still picture";
}

std::string Where(const ::testing::TestParamInfo<bool>& headless) {
    return headless.param ? "Offscreen" : "Window";
}
INSTANTIATE_TEST_SUITE_P(OffscreenAndWindow, StillPicture, ::testing::Bool(), Where);

} // namespace
