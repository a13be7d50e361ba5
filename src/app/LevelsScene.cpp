#include "app/LevelsScene.h"

#include "app/LevelPrefabs.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "levels/ContentError.h"
#include "levels/LoadGameData.h"

#include <memory>
#include <optional>
#include <string>

namespace pairpath {

namespace {

using Framework::Utility::ServiceContainer;

// The services the screen relies on, registered as start-up does when it has not run. The reason the
// catalogue can't be built, when it can't.
std::optional<std::string> EnsureServices() {
    auto& container = ServiceContainer::Instance();
    auto* saves = container.GetService<Framework::Utility::ISaveSystem>();
    if (!saves) {
        auto manager = std::make_shared<Framework::Utility::PrefsSaveManager>();
        saves = manager.get();
        container.AddService<Framework::Utility::ISaveSystem>(manager);
    }
    if (container.GetService<GameData>()) {
        return std::nullopt;
    }
    try {
        LoadGameData(*saves);
    } catch (const ContentError& error) {
        engine::Debug::LogError(error.what());
        return std::string(error.what());
    }
    return std::nullopt;
}

Framework::Utility::IObservableValue<int>* SelectedLevelValue() {
    if (auto* value = Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(
            "values/SelectedLevelIndex")) {
        return value;
    }
    static Framework::Utility::ScriptableIntValue fallback{0};
    return &fallback;
}

engine::Text* AddStatus(engine::GameObject* canvas, const std::string& text, float top, float height) {
    return AddLabel(PlaceTopCentre(canvas, "Status", top, {1000, height}), text, 40,
                    engine::TextAnchor::MiddleCenter, Palette::Muted);
}

void BuildLevels(engine::Scene&) {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = CreateExpandingCanvas();

    if (auto fault = EnsureServices()) {
        AddImage(Stretched(canvas, "Background"), Palette::Background);
        AddStatus(canvas, "The levels can't be shown:\n" + *fault, 760, 400)->horizontalOverflow =
            engine::Text::HorizontalWrapMode::Wrap;
        return;
    }

    LevelScreenWiring wiring;
    wiring.SelectedLevel = SelectedLevelValue();
    auto status = std::make_shared<engine::Ref<engine::Text>>();
    wiring.LevelSelected = [status, selected = wiring.SelectedLevel] {
        if (auto* label = status->Get()) {
            label->text = "Level " + std::to_string(selected->Value() + 1) + " selected";
        }
    };
    AddImage(Stretched(canvas, "Background"), Palette::Background);
    auto* column = PortraitColumn(canvas);
    engine::Instantiate(LevelPrefabs::LevelSelection(wiring), column);
    *status = AddStatus(column, "Tap an open level to play it", 1820, 80);
}

} // namespace

void RegisterLevelsScene(engine::Engine& engine) {
    engine.RegisterScene("levels", BuildLevels);
}

} // namespace pairpath
