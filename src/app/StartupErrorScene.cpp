#include "app/StartupErrorScene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pairpath {

namespace {

engine::Text* AddLabel(engine::GameObject* canvas, const std::string& text, float top, float height, int size,
                       engine::Color color) {
    auto* o = engine::GameObject::Create("Label", canvas);
    auto& rt = o->transform();
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {960, height};
    rt.SetAnchoredPosition({0, -top});
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::UpperCenter;
    label->color = color;
    label->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
    label->raycastTarget = false;
    return label;
}

} // namespace

void RegisterStartupErrorScene(engine::Engine& engine, std::string message) {
    engine.RegisterScene(StartupErrorSceneName, [message](engine::Scene&) {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>()->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
        auto* background = engine::GameObject::Create("Background", canvas);
        background->transform().Stretch();
        background->AddComponent<engine::Image>()->color = engine::Color::FromRgb(0x1F2436);
        AddLabel(canvas, "<b>Pairpath can't start</b>", 640, 120, 64, engine::Color::FromRgb(0xF5C542));
        AddLabel(canvas, message, 800, 600, 40, engine::Color::FromRgb(0xD8DEEC));
        AddLabel(canvas, "Reinstalling the game brings the packaged files back. Your progress is kept.", 1500, 200,
                 32, engine::Color::FromRgb(0x8A93AB));
    });
}

} // namespace pairpath
