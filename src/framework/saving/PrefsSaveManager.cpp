/*
 * Moves object states in and out of the preference store as strings. A load ends in one of three
 * ways: the key is absent, the text loads, or the text makes the object throw. Only the throwing
 * case reaches the SaveState at the end of LoadState; the other two write nothing.
 */
#include "framework/saving/PrefsSaveManager.h"

#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/SalvagedStateError.h"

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
    const auto text = engine::Prefs::GetString(key);
    try {
        obj.LoadState(text);
        isDefault = false;
        return;
    } catch (const SalvagedStateError& error) {
        // This handler has to stand before the general one, since SalvagedStateError is itself a
        // std::exception and its salvaged state would otherwise be replaced by the default.
        const auto aside = KeepAside(key, text);
        engine::Debug::LogError("The saved state \"" + key + "\" is partly damaged (" + error.what() +
                                "); kept the text as \"" + aside +
                                "\" and everything else that could be read");
        isDefault = false;
    } catch (const std::exception& error) {
        const auto aside = KeepAside(key, text);
        engine::Debug::LogError("The saved state \"" + key + "\" cannot be read (" + error.what() +
                                "); kept the text as \"" + aside + "\" and started from the default state");
        obj.LoadDefaultState();
        isDefault = true;
    }
    // KeepAside has run by now, so overwriting the key does not lose the damaged text.
    SaveState(obj);
}

void PrefsSaveManager::LoadState(ISaveState& obj) {
    bool isDefault = false;
    LoadState(obj, isDefault);
}

std::string PrefsSaveManager::KeepAside(const std::string& key, const std::string& text) {
    // A key "level" gives "level.unreadable"; a later damaged text under the same key replaces the
    // earlier copy.
    auto aside = key + std::string(UnreadableSuffix);
    engine::Prefs::SetString(aside, text);
    return aside;
}

} // namespace Framework::Utility
