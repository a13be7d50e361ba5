/*
 * Registers a scene that shows a title, the given message and a closing hint over a plain
 * background. The words are fixed strings rather than localized texts, so the screen asks nothing
 * of the text assets or the service container.
 */
#include "app/StartupErrorScene.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pairpath {

namespace {

// A wrapping line of the explanation, hanging from the page's top edge.
void AddLine(engine::GameObject* canvas, const std::string& text, float top, float height, float size,
             engine::Color color) {
    auto* label = AddLabel(PlaceTopCentre(canvas, "Label", top, {960, height}), text, size,
                           engine::TextAnchor::UpperCenter, color);
    label->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
}

} // namespace

void RegisterStartupErrorScene(engine::Engine& engine, std::string message) {
    // The message is captured by value because the parameter is gone once this function returns.
    engine.RegisterScene(StartupErrorSceneName, [message](engine::Scene&) {
        auto* canvas = CreateExpandingCanvas();
        AddImage(Stretched(canvas, "Background"), Palette::Background);
        AddLine(canvas, "<b>Pairpath can't start</b>", 640, 120, 64, engine::Color::FromRgb(0xF5C542));
        // The box runs from 800 down to 1400, which leaves 100 units before the hint.
        AddLine(canvas, message, 800, 600, 40, engine::Color::FromRgb(0xD8DEEC));
        AddLine(canvas, "Reinstalling the game brings the packaged files back. Your progress is kept.", 1500,
                200, 32, engine::Color::FromRgb(0x8A93AB));
    });
}

} // namespace pairpath
