#pragma once
// Builds the level catalogue from the packaged "levels" and "rewards" texts, loads its saved progress
// through the save system (storing the first-start progress at once when nothing was saved) and
// registers it in the service container as GameData, which then keeps it for the run.
//
// Throws ContentError naming the asset and the fault when a text is missing or can't become a
// catalogue; the caller shows that message to the player rather than starting a game without levels.
#include "framework/saving/ISaveSystem.h"
#include "levels/GameData.h"

namespace pairpath {

GameData& LoadGameData(Framework::Utility::ISaveSystem& saveSystem);

} // namespace pairpath
