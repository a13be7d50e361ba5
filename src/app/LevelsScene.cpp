/*
 * Builds the level selection scene and connects a level press to the game scene. The services are
 * prepared first; if that gives a fault, its text is shown and no level prefab is made. Otherwise
 * one shared integer links the two sides: a button writes its level there, and the callback reads
 * it, requests that level and starts the load.
 */
#include "app/LevelsScene.h"

#include "app/GameScene.h"
#include "app/LevelPrefabs.h"
#include "app/Palette.h"
#include "app/SceneServices.h"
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

Framework::Utility::IObservableValue<int>* SelectedLevelValue() {
    if (auto* value = Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(
            "values/SelectedLevelIndex")) {
        return value;
    }
    // When the asset isn't found, a value starting at 0 takes its place. It is static because the
    // buttons and the callback keep the pointer after this returns.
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

    if (auto fault = EnsureSceneServices()) {
        AddImage(Stretched(canvas, "Background"), Palette::Background);
        AddStatus(canvas, "The levels can't be shown:\n" + *fault, 760, 400)->horizontalOverflow =
            engine::Text::HorizontalWrapMode::Wrap;
        return;
    }

    LevelScreenWiring wiring;
    wiring.SelectedLevel = SelectedLevelValue();
    // The chosen level opens in the game scene.
    wiring.LevelSelected = [selected = wiring.SelectedLevel] {
        // The level is read at the moment of the press, and requested before the load starts so
        // that the request is in place when the game scene is built.
        RequestGameLevel(selected->Value());
        engine::Forget(engine::Engine::Current().LoadSceneAsync(GameSceneName));
    };
    AddImage(Stretched(canvas, "Background"), Palette::Background);
    auto* column = PortraitColumn(canvas);
    engine::Instantiate(LevelPrefabs::LevelSelection(wiring), column);
    // Top 1820 is where the page bar ends (1680 + 140), so the hint sits just below it.
    AddStatus(column, "Tap an open level to play it", 1820, 80);
}

} // namespace

void RegisterLevelsScene(engine::Engine& engine) {
    engine.RegisterScene("levels", BuildLevels);
}

} // namespace pairpath
