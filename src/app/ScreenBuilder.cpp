/*
 * Turns page coordinates, where y grows downwards, into the engine's anchored rectangles, where y
 * grows upwards, and puts graphics on them. Placing by corner, by centre or from the top edge ends
 * in one helper that uses a single point as both anchor and pivot, so the sign of y is flipped
 * before that helper is called. Panels build on images, and text buttons build on panels and
 * localized labels.
 */
#include "app/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/assets/DataAssets.h"
#include "framework/localization/LocalizeRichText.h"
#include "framework/localization/LocalizedScriptableString.h"

#include <utility>

namespace pairpath {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vector2;

namespace {

// With both anchors on one point the rectangle doesn't stretch with its parent, so sizeDelta is
// its plain size. The pivot on the same point makes `position` the offset between matching points,
// such as top-left corner to top-left corner for {0, 1}.
GameObject* Anchored(GameObject* parent, const std::string& name, Vector2 anchorAndPivot, Vector2 position,
                     Vector2 size) {
    auto* o = GameObject::Create(name, parent);
    auto& rt = o->transform();
    rt.anchorMin = rt.anchorMax = anchorAndPivot;
    rt.pivot = anchorAndPivot;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return o;
}

} // namespace

GameObject* Place(GameObject* parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    return Anchored(parent, name, {0, 1}, {topLeft.x, -topLeft.y}, size);
}

GameObject* Centre(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    // A centre of {100, 100} with a size of {60, 40} gives the top-left corner {70, 80}.
    return Place(parent, name, {centre.x - size.x / 2, centre.y - size.y / 2}, size);
}

GameObject* PlaceTopCentre(GameObject* parent, const std::string& name, float top, Vector2 size, float x) {
    return Anchored(parent, name, {0.5f, 1}, {x, -top}, size);
}

GameObject* Stretched(GameObject* parent, const std::string& name) {
    auto* o = GameObject::Create(name, parent);
    o->transform().Stretch();
    return o;
}

GameObject* CreateExpandingCanvas() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    return canvas;
}

GameObject* PortraitColumn(GameObject* canvas) {
    auto* column = GameObject::Create("Column", canvas);
    auto& rt = column->transform();
    rt.anchorMin = {0.5f, 0};
    rt.anchorMax = {0.5f, 1};
    // The anchors meet horizontally, so 1080 is the width itself; vertically they span the canvas,
    // so 0 means no difference from its height.
    rt.sizeDelta = {1080, 0};
    return column;
}

Image* AddImage(GameObject* o, Color color, engine::Sprite sprite, bool raycast) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = raycast;
    return image;
}

Image* AddPanel(GameObject* o, Color color, float roundness, bool raycast, engine::Sprite sprite) {
    auto* image = AddImage(o, color, std::move(sprite), raycast);
    // Slicing keeps the sprite's corners in shape whatever the size of the panel.
    image->type = Image::Type::Sliced;
    image->pixelsPerUnitMultiplier = roundness;
    return image;
}

Text* AddLabel(GameObject* o, std::string content, float size, engine::TextAnchor alignment, Color color) {
    auto* label = o->AddComponent<Text>();
    label->text = std::move(content);
    label->fontSize = size;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

std::string LocalizedText(std::string_view textName) {
    auto* text = Framework::Utility::DataAssets::Get<Framework::Utility::LocalizedScriptableString>(textName);
    return text ? text->Value() : std::string(textName);
}

Text* AddLocalizedLabel(GameObject* o, std::string_view textName, float size, engine::TextAnchor alignment,
                        Color color) {
    auto* text = Framework::Utility::DataAssets::Get<Framework::Utility::LocalizedScriptableString>(textName);
    auto* label = AddLabel(o, text ? text->Value() : std::string(textName), size, alignment, color);
    // Only a text that was found gets the component that follows the language; otherwise the label
    // keeps showing the name.
    if (text) {
        o->AddComponent<Framework::Utility::LocalizeRichText>(text);
    }
    return label;
}

engine::Button* AddTextButton(GameObject* o, std::string_view textName, Color face, Color ink, float textSize,
                              std::function<void()> pressed) {
    AddPanel(o, face, 1.4f);
    auto* button = o->AddComponent<engine::Button>();
    // An empty function adds no listener, so the caller can attach its own to the returned button.
    if (pressed) {
        button->onClick.Add(std::move(pressed));
    }
    auto* caption =
        AddLocalizedLabel(Stretched(o, "Caption"), textName, textSize, engine::TextAnchor::MiddleCenter, ink);
    caption->fontStyle = Text::FontStyle::Bold;
    return button;
}

} // namespace pairpath
