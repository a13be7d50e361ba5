/*
 * Builds the catalogue, restores its progress and only then registers it, so code that fetches
 * GameData from the container finds the progress already loaded. A missing text throws before that
 * point, and nothing is registered.
 */
#include "levels/LoadGameData.h"

#include "engine/storage/Resources.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/ContentError.h"

namespace pairpath {

namespace {

std::string ReadAsset(std::string_view name) {
    auto text = engine::Resources::LoadText(name);
    if (!text) {
        throw ContentError(std::string(name) + ": the packaged asset is missing");
    }
    return std::move(*text);
}

} // namespace

GameData& LoadGameData(Framework::Utility::ISaveSystem& saveSystem) {
    auto levels = ReadAsset(GameData::LevelsAssetName);
    auto rewards = ReadAsset(GameData::RewardsAssetName);
    auto catalogue = std::make_shared<GameData>(levels, rewards);
    bool isDefault = false;
    saveSystem.LoadState(*catalogue, isDefault);
    if (isDefault) {
        saveSystem.SaveState(*catalogue);
    }
    // The reference is taken before the move empties the local pointer; the catalogue itself stays
    // at its address.
    auto& registered = *catalogue;
    Framework::Utility::ServiceContainer::Instance().AddService<GameData>(std::move(catalogue));
    return registered;
}

} // namespace pairpath
