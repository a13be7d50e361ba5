/*
 * Follows the button's provider to its decorated object, finds that level's zero-based position in
 * the catalogue and publishes it.
 */
#include "levels/SelectLevelBehaviour.h"

#include "engine/log/Debug.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"
#include "levels/IRequireDecoration.h"

namespace pairpath {

void SelectLevelBehaviour::Select() {
    auto* provider = dynamic_cast<IRequireDecoration*>(RequireDecoration.Get());
    if (!provider) {
        engine::Debug::LogError("RequireDecoration is not IRequireDecoration");
        return;
    }
    auto* level = dynamic_cast<LevelData*>(provider->DecorateObject().Value());
    if (!level) {
        engine::Debug::LogError("RequireDecoration decorated object is not LevelData");
        return;
    }
    auto* gameData = Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    if (!gameData) {
        return;
    }
    const auto& levels = gameData->LevelDatas;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Levels are matched by address, which works because the catalogue owns the one instance
        // that the screens point to.
        if (levels[i].get() != level) {
            continue;
        }
        if (_selectedLevel) {
            _selectedLevel->SetValue(static_cast<int>(i));
        }
        // Raised after the value is written, so listeners that read the selected level find the
        // new one.
        Selected.Invoke();
        return;
    }
}

} // namespace pairpath
