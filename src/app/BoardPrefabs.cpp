#include "app/BoardPrefabs.h"

#include "app/ScreenBuilder.h"
#include "board/BoardItem.h"
#include "board/BoardLineDrawer.h"
#include "board/BoardSocket.h"
#include "board/BombAnimation.h"
#include "board/BombBoardItem.h"
#include "board/BombExplosion.h"
#include "board/StarBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILineRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

constexpr float TileCornerScale = 2.2f; // the rounded panel's 36-pixel corners drawn ~16 units round
constexpr float Lift = 7;               // how far the tile's face stands above its shadow

// A rounded-rectangle outline, 96 × 96 with 36-pixel corners like the rounded panel, the band 10 pixels
// wide, drawn once; sliced, it outlines a tile of any size.
engine::Sprite Outline() {
    static const engine::Sprite sprite = [] {
        constexpr int size = 96;
        constexpr float radius = 36;
        constexpr float band = 10;
        constexpr float half = size / 2.0f;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Signed distance from the rounded rectangle's edge, negative inside.
                const float px = std::abs(static_cast<float>(x) + 0.5f - half) - (half - radius);
                const float py = std::abs(static_cast<float>(y) + 0.5f - half) - (half - radius);
                const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
                const float distance = outside + std::min(std::max(px, py), 0.0f) - radius;
                // Inside the band, with a pixel of anti-aliasing on both edges.
                const float coverage =
                    std::clamp(0.5f - distance, 0.0f, 1.0f) * std::clamp(distance + band + 0.5f, 0.0f, 1.0f);
                const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255));
                pixels[static_cast<std::size_t>(y) * size + static_cast<std::size_t>(x)] =
                    (alpha << 24) | 0x00FFFFFFu;
            }
        }
        auto texture = engine::Texture::FromPixels(size, size, pixels, "tile-outline");
        return engine::Sprite::Create(texture, "tile-outline", engine::SpriteBorder{40, 40, 40, 40});
    }();
    return sprite;
}

GameObject* Child(GameObject& parent, const char* name) {
    return GameObject::Create(name, &parent);
}

// Stretches over the parent, `inset` units inside each edge (negative: outside).
void Fill(GameObject& object, float left, float bottom, float right, float top) {
    auto& rect = object.transform();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.SetOffsetMin({left, bottom});
    rect.SetOffsetMax({-right, -top});
}

// The tile's rounded parts only decorate: they leave pointer rays to the tile.
Image* Panel(GameObject& object, Color color,
             engine::Sprite sprite = engine::BuiltinSprites::RoundedPanel()) {
    return AddPanel(&object, color, TileCornerScale, false, std::move(sprite));
}

// The parts every tile has; returns the setup its BoardItem takes.
BoardItem::Setup BuildTile(GameObject& root, Color setColor, float pictureInset) {
    Fill(root, 2, 2, 2, 2);
    // The tile's own image is its shadow; it is what a tap hits.
    Panel(root, Color{0.02f, 0.03f, 0.06f, 0.55f})->raycastTarget = true;

    auto* face = Child(root, "Face");
    Fill(*face, 0, Lift, 0, 0);
    auto* background = Panel(*face, setColor);

    // A soft highlight on the upper half of the face.
    auto* shine = Child(*face, "Shine");
    Fill(*shine, 5, 0, 5, 5);
    shine->transform().anchorMin = {0, 0.55f};
    shine->transform().SetOffsetMin({5, 0});
    Panel(*shine, Color{1, 1, 1, 0.16f}, engine::BuiltinSprites::RoundedPanel());

    auto* pictureObject = Child(*face, "Picture");
    Fill(*pictureObject, pictureInset, pictureInset, pictureInset, pictureInset);
    auto* picture = AddImage(pictureObject, Color::White(), {}, false);
    picture->preserveAspect = true;

    auto* borderObject = Child(root, "Border");
    Fill(*borderObject, -4, -4, -4, -4);
    auto* border = Panel(*borderObject, BoardPrefabs::SelectionColor, Outline());
    border->pixelsPerUnitMultiplier = 2.0f;
    border->SetEnabled(false);

    return {border, picture, background, 2};
}

} // namespace

engine::Prefab BoardPrefabs::Cell() {
    return {"Cell", [](GameObject& root) { root.AddComponent<BoardSocket>(); }};
}

engine::Prefab BoardPrefabs::Tile(Color setColor) {
    return {"Tile", [setColor](GameObject& root) {
                const auto setup = BuildTile(root, setColor, 13);
                root.AddComponent<BoardItem>()->Configure(setup);
            }};
}

engine::Prefab BoardPrefabs::BombTile(Color setColor, int secondsToExplode) {
    return {"BombTile", [setColor, secondsToExplode](GameObject& root) {
                const auto setup = BuildTile(root, setColor, 16);
                GameObject* face = root.Find("Face");

                // The badge: a dark bomb in the top-right corner inside a ring of the time left.
                auto* badge = Child(*face, "Badge");
                auto& rect = badge->transform();
                rect.anchorMin = rect.anchorMax = {1, 1};
                rect.pivot = {1, 1};
                rect.sizeDelta = {64, 64};
                rect.SetAnchoredPosition({12, 12});
                AddImage(badge, Color::FromRgb(0x2B1D1D), engine::BuiltinSprites::Circle(), false);

                // The time already gone shows as a dim track under the fill.
                auto* trackObject = Child(*badge, "Track");
                Fill(*trackObject, 0, 0, 0, 0);
                AddImage(trackObject, Color{1, 1, 1, 0.18f}, engine::BuiltinSprites::Ring(), false);

                auto* fillObject = Child(*badge, "Fill");
                Fill(*fillObject, 0, 0, 0, 0);
                auto* fill =
                    AddImage(fillObject, Color::FromRgb(0xFF5A3C), engine::BuiltinSprites::Ring(), false);
                fill->type = Image::Type::Filled;
                fill->fillMethod = Image::FillMethod::Radial360;
                fill->fillOrigin = static_cast<int>(Image::Origin360::Top);
                fill->fillClockwise = false;

                auto* iconObject = Child(*badge, "Bomb");
                Fill(*iconObject, 8, 8, 8, 8);
                auto* icon = AddImage(iconObject, Color::White(), engine::BuiltinSprites::Bomb(), false);
                icon->preserveAspect = true;

                auto* animation = root.AddComponent<BombAnimation>();
                auto* bomb = root.AddComponent<BombBoardItem>();
                bomb->Configure(setup);
                bomb->ConfigureBomb({fill, animation, secondsToExplode});
                root.AddComponent<BombExplosion>();
            }};
}

engine::Prefab BoardPrefabs::Star(IntValue* stars, IntValue* currentLevel) {
    return {"Star", [stars, currentLevel](GameObject& root) {
                AddImage(&root, StarColor, engine::BuiltinSprites::Star(), false);
                root.AddComponent<StarBehaviour>()->Configure({stars, currentLevel});
            }};
}

engine::Prefab BoardPrefabs::Line() {
    return {"Line", [](GameObject& root) {
                Fill(root, 0, 0, 0, 0);
                auto* line = root.AddComponent<engine::UILineRenderer>();
                line->lineThickness = LineThickness;
                line->joinStyle = engine::UILineRenderer::JoinStyle::Round;
                line->capStyle = engine::UILineRenderer::CapStyle::Round;
                line->raycastTarget = false;
                root.AddComponent<BoardLineDrawer>()->Configure({line});
            }};
}

} // namespace pairpath
