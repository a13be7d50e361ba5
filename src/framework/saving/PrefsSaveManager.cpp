#include "framework/saving/PrefsSaveManager.h"

#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"

#include <exception>

namespace Framework::Utility {

void PrefsSaveManager::SaveState(const ISaveState& obj) {
    engine::Prefs::SetString(obj.SaveIdentifier(), obj.GetState());
}

void PrefsSaveManager::LoadState(ISaveState& obj, bool& isDefault) {
    const auto key = obj.SaveIdentifier();
    if (!engine::Prefs::HasKey(key)) {
        obj.LoadDefaultState();
        isDefault = true;
        return;
    }
    try {
        obj.LoadState(engine::Prefs::GetString(key));
        isDefault = false;
    } catch (const std::exception& error) {
        engine::Debug::LogError("The saved state \"" + key + "\" cannot be read (" + error.what() +
                                "); starting from the default state");
        obj.LoadDefaultState();
        isDefault = true;
    }
}

void PrefsSaveManager::LoadState(ISaveState& obj) {
    bool isDefault = false;
    LoadState(obj, isDefault);
}

} // namespace Framework::Utility
