#pragma once
// The small steps every screen and prefab of the game is built from, on the 1080 × 1920 reference page:
// placing a child rectangle (by its top-left corner with y growing down the page, by its centre, or
// hanging from the parent's top edge on its vertical middle line), stretching one over its parent, and
// giving it an image, a rounded panel or a label. Each returns what it made so a caller can go on
// setting what is particular to its screen.
//
// Images take pointer rays unless told not to (as the engine's graphics do); labels never take them, so
// a tap on a caption reaches the control under it.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace pairpath {

// A child anchored at the parent's top-left corner, placed by its own top-left corner.
engine::GameObject* Place(engine::GameObject* parent, const std::string& name, engine::Vector2 topLeft,
                          engine::Vector2 size);

// A child centred on a point measured from the parent's top-left corner.
engine::GameObject* Centre(engine::GameObject* parent, const std::string& name, engine::Vector2 centre,
                           engine::Vector2 size);

// A child hanging from the parent's top edge, `top` below it, centred `x` right of the middle.
engine::GameObject* PlaceTopCentre(engine::GameObject* parent, const std::string& name, float top,
                                   engine::Vector2 size, float x = 0);

// A child stretched over the whole parent.
engine::GameObject* Stretched(engine::GameObject* parent, const std::string& name);

// A root canvas that keeps the whole reference page on screen in any window shape.
engine::GameObject* CreateExpandingCanvas();
// A column of the reference width (1080 units) down the middle of a canvas, its full height: a portrait
// screen built inside it stays centred in a landscape or square window, with the canvas's stretched
// background around it.
engine::GameObject* PortraitColumn(engine::GameObject* canvas);

engine::Image* AddImage(engine::GameObject* o, engine::Color color, engine::Sprite sprite = {},
                        bool raycast = true);

// A sliced rounded panel; a `roundness` above 1 draws smaller corners.
engine::Image* AddPanel(engine::GameObject* o, engine::Color color, float roundness = 1, bool raycast = true,
                        engine::Sprite sprite = engine::BuiltinSprites::RoundedPanel());

engine::Text* AddLabel(engine::GameObject* o, std::string content, float size, engine::TextAnchor alignment,
                       engine::Color color);

// A label showing one of the game's localized texts (LocalizedTextNames) and following the language.
engine::Text* AddLocalizedLabel(engine::GameObject* o, std::string_view textName, float size,
                                engine::TextAnchor alignment, engine::Color color);
// The localized text's current value; the name itself when the text is missing.
std::string LocalizedText(std::string_view textName);

// A rounded button with a bold localized caption; the click calls `pressed`.
engine::Button* AddTextButton(engine::GameObject* o, std::string_view textName, engine::Color face,
                              engine::Color ink, float textSize, std::function<void()> pressed);

} // namespace pairpath
