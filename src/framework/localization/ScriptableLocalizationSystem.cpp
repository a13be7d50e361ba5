/*
 * Switches the game's texts between languages and stores the choice. A change requested by a
 * caller and one restored from the save system both go through SetLanguage, so texts, listeners
 * and the stored record are handled in the same order either way. The save system is optional:
 * without one the language still changes but is not kept.
 */
#include "framework/localization/ScriptableLocalizationSystem.h"

#include "framework/assets/DataAssets.h"
#include "framework/saving/SalvagedStateError.h"

namespace Framework::Utility {

namespace {
constexpr std::string_view AssetName = "ScriptableLocalizationSystem";
}

ScriptableLocalizationSystem::ScriptableLocalizationSystem(
    std::vector<LocalizedScriptableString*> localizedScriptableStrings, LanguageCode language,
    std::vector<LanguageCode> availableLanguages)
    : AvailableLanguages(std::move(availableLanguages)),
      _localizedScriptableStrings(std::move(localizedScriptableStrings)), _language(language) {}

ScriptableLocalizationSystem* ScriptableLocalizationSystem::Load() {
    return DataAssets::Get<ScriptableLocalizationSystem>(AssetName);
}

void ScriptableLocalizationSystem::SetLanguage(LanguageCode language) {
    if (language == _language) {
        return;
    }
    // Stored before the texts update, because each text is handed this object and can read the new
    // language from it.
    _language = language;
    UpdateCurrentTranslations();
    LanguageChanged.Invoke(*this);
    if (SaveSystem) {
        SaveSystem->SaveState(*this);
    }
}

void ScriptableLocalizationSystem::LoadFromSaveSystem() {
    if (SaveSystem) {
        SaveSystem->LoadState(*this);
    }
}

void ScriptableLocalizationSystem::UpdateCurrentTranslations() {
    for (auto* text : _localizedScriptableStrings) {
        // Null entries in the list are skipped.
        if (text) {
            text->UpdateTranslation(*this);
        }
    }
}

void ScriptableLocalizationSystem::LoadState(const std::string& state) {
    LanguageCode language{};
    if (TryParseLanguageCode(state, language)) {
        // With Unknown authored and "English" stored, this updates the texts, raises
        // LanguageChanged and saves "English" again while the save system's LoadState call is
        // still running.
        SetLanguage(language);
    } else {
        // Nothing else is stored with the language, so keeping the authored one salvages all there is.
        throw SalvagedStateError("\"" + state + "\" is not a language; keeping " +
                                 LanguageCodeName(_language));
    }
}

void ScriptableLocalizationSystem::VisitFields(AssetFieldVisitor& visitor) {
    DataAsset::VisitFields(visitor);
    visitor.DeclaringType(AssetTypeName);
    // SaveSystem is not visited: it is a run-time link that start-up assigns.
    VisitField(visitor, "_localizedScriptableStrings", _localizedScriptableStrings);
    VisitField(visitor, "_language", _language);
    VisitField(visitor, "AvailableLanguages", AvailableLanguages);
}

} // namespace Framework::Utility
