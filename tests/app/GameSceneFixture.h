#pragma once
// The joined game scene as the game opens it, on the engine's virtual clock with a fresh data folder:
// drawn at 540 x 960 with the software renderer (or not drawn at all), for a returning player or for the
// very first start, played through taps and keys pushed into the engine's input.
// Set PAIRPATH_SHOTS to a folder to keep the frames a test saves as PNG files.
#include "app/GameScene.h"
#include "app/ScreenTaps.h"
#include "board/BoardBehaviour.h"
#include "board/BoardLogic.h"
#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ApplicationInstaller.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/SharedValueNames.h"
#include "levels/GameData.h"
#include "play/GamePlayer.h"
#include "sdk/ui/GameEvents.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"
#include "ui/NotificationElement.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace pairpath {

class GameSceneFixture : public ::testing::Test {
protected:
    struct Options {
        bool Draw = true;
        bool FirstStart = false;            // the very first start: the tutorial
        std::optional<int> Level;           // `--level`: this catalogue position at once
        std::function<void()> BeforeOpen{}; // saved state to set up before the scene opens
    };

    explicit GameSceneFixture(const Options& options) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        engine::Screen::Reset();
        engine::InputEvents::Clear();
        engine::Random::InitState(11);
        engine::Resources::Initialize();
        engine::Prefs::Open(folder.Path());
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        sdk::PopupRegistry::Clear();
        sdk::GameEvents::Clear();
        Framework::Utility::ApplicationInstaller::UseLevelCatalogue<GameData>();
        Framework::Utility::ApplicationInstaller::Initialize();
        if (options.Draw) {
            render.emplace(engine, engine::RenderSettings{.Headless = true, .Width = 540, .Height = 960});
        }
        if (!options.FirstStart) {
            IntValue(Framework::Utility::SharedValueNames::StartupCounter).SetValue(1);
        }
        if (options.BeforeOpen) {
            options.BeforeOpen();
        }
        RegisterGameScene(engine, options.Level);
        engine.LoadScene(GameSceneName);
        engine.RunFor(1);
        player = engine::FindObjectOfType<GamePlayer>();
    }
    ~GameSceneFixture() override {
        render.reset();
        _engine.reset(); // the scene goes before the values and services it uses
        engine::InputEvents::Clear();
        sdk::PopupRegistry::Clear();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        engine::Prefs::Close();
    }

    static Framework::Utility::ScriptableIntValue& IntValue(std::string_view name) {
        return *Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(name);
    }
    static GameData& Catalogue() {
        return *Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    }
    BoardBehaviour& Board() const { return *player->Board(); }

    // The first active object of that name in the scene, depth first.
    engine::GameObject* FindNamed(std::string_view name) const {
        std::function<engine::GameObject*(engine::GameObject*)> search = [&](engine::GameObject* o) {
            if (o->name() == name && o->activeInHierarchy()) {
                return o;
            }
            for (const auto& child : o->children()) {
                if (auto* found = search(child.get())) {
                    return found;
                }
            }
            return static_cast<engine::GameObject*>(nullptr);
        };
        for (const auto& root : _engine->ActiveScene().roots()) {
            if (auto* found = search(root.get())) {
                return found;
            }
        }
        return nullptr;
    }
    static engine::Vector2 ScreenPoint(const engine::RectTransform& rect,
                                       engine::Vector2 normalized = {0.5f, 0.5f}) {
        return rect.TransformPoint(rect.rect().PointAt(normalized));
    }
    void TapAt(engine::Vector2 point) {
        engine::InputEvent e;
        e.Position = point;
        e.Type = engine::InputEventType::PointerDown;
        engine::InputEvents::Push(e);
        e.Type = engine::InputEventType::PointerUp;
        engine::InputEvents::Push(e);
        engine.RunFrames(2);
    }
    // A tap on the middle of the active object of that name; false when none is shown.
    bool TapNamed(std::string_view name) {
        engine::GameObject* object = FindNamed(name);
        if (!object) {
            return false;
        }
        TapAt(ScreenPoint(object->transform()));
        return true;
    }
    void PressKey(engine::KeyCode key) { app_testing::PressKey(engine, key); }
    // The texts of the messages on screen.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        std::vector<NotificationElement*> elements;
        for (const auto& root : _engine->ActiveScene().roots()) {
            root->GetComponentsInChildren<NotificationElement>(elements);
            for (auto* element : elements) {
                if (element->gameObject()->activeInHierarchy()) {
                    texts.push_back(element->Label()->text);
                }
            }
        }
        return texts;
    }

    static engine::KeyCode Letter(char letter) { return static_cast<engine::KeyCode>(letter); }
    void Shot(const char* name) {
        if (const char* shots = std::getenv("PAIRPATH_SHOTS"); shots != nullptr && render) {
            render->SaveScreenshot(std::filesystem::path(shots) / name);
        }
    }
    static sdk::Popup* Popup(const char* name) { return sdk::PopupRegistry::Get(name); }
    static engine::Button* ButtonOn(sdk::Popup* popup, const char* name) {
        return popup->Content()->Find("Card")->Find(name)->GetComponent<engine::Button>();
    }
    // Plays the board by taps on the longest move until it is cleared (at most `moves` pairs).
    void WinByTaps(int moves = 40) {
        for (int i = 0; i < moves && !Board().Logic()->IsGameComplete(); ++i) {
            const auto move = Board().Logic()->TryGetLongestMove();
            ASSERT_TRUE(move);
            TapAt(ScreenPoint(move->Start->rectTransform()));
            TapAt(ScreenPoint(move->Stop->rectTransform()));
            engine.RunFor(1.2);
        }
        ASSERT_TRUE(Board().Logic()->IsGameComplete());
    }

    ::testing_support::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>();
    engine::Engine& engine = *_engine;
    std::optional<engine::RenderSystem> render;
    GamePlayer* player = nullptr;
};

} // namespace pairpath
