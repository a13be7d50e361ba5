/*
 * On each enable, reads the active position once and publishes the matching GameData level, or
 * null, to the bound displays.
 */
#include "levels/DecorateActiveGame.h"

#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"

namespace pairpath {

void DecorateActiveGame::OnEnable() {
    auto* gameData = Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    if (!gameData || !_activeLevel) return;
    int position = _activeLevel->Value();
    const auto& levels = gameData->LevelDatas;
    // With 10 levels, 0 to 9 are valid; -1 or 10 clears the decoration.
    bool inCatalogue = position >= 0 && static_cast<std::size_t>(position) < levels.size();
    _decorateObject.SetValue(inCatalogue ? levels[static_cast<std::size_t>(position)].get() : nullptr);
}

} // namespace pairpath
