/*
 * Fills the gaps in the shared service container and leaves services that are already registered
 * as they are. The order matters: the save system comes first, since the currency system and the
 * level data are both loaded through it. A content error becomes the returned text, while another
 * kind of exception passes on to the caller.
 */
#include "app/SceneServices.h"

#include "engine/log/Debug.h"
#include "framework/currency/ScriptableCurrencySystem.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/ContentError.h"
#include "levels/LoadGameData.h"

#include <memory>

namespace pairpath {

std::optional<std::string> EnsureSceneServices() {
    using namespace Framework::Utility;
    auto& container = ServiceContainer::Instance();
    auto* saves = container.GetService<ISaveSystem>();
    if (!saves) {
        auto manager = std::make_shared<PrefsSaveManager>();
        saves = manager.get();
        container.AddService<ISaveSystem>(manager);
    }
    if (!container.GetService<ICurrencySystem<Currency>>()) {
        if (auto* currency = ScriptableCurrencySystem::Load()) {
            // The load takes no argument, so the save system has to be set before it.
            currency->SaveSystem = saves;
            currency->LoadFromSaveSystem();
            container.AddService<ICurrencySystem<Currency>>(currency);
        }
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

} // namespace pairpath
