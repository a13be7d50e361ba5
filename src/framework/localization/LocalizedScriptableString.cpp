/*
 * Picks the text for a language from the authored entries and passes it to the inherited SetValue,
 * through which bound labels learn of it.
 */
#include "framework/localization/LocalizedScriptableString.h"

#include "framework/localization/ILocalizationSystem.h"

namespace Framework::Utility {

void LocalizedScriptableString::ValueEntry::VisitFields(AssetFieldVisitor& visitor) {
    visitor.DeclaringType(RecordTypeName);
    VisitField(visitor, "Language", Language);
    VisitField(visitor, "ValueToSet", ValueToSet);
}

bool LocalizedScriptableString::GetTranslation(LanguageCode language, std::string& value) const {
    for (const auto& entry : Translations) {
        if (entry.Language == language) {
            value = entry.ValueToSet;
            return true;
        }
    }
    // A miss empties the output, so the result must be tested: an entry with an empty text also
    // gives "" but returns true.
    value.clear();
    return false;
}

void LocalizedScriptableString::UpdateTranslation(const ILocalizationSystem& localizationSystem) {
    std::string translation;
    if (GetTranslation(localizationSystem.Language(), translation)) {
        SetValue(translation);
    } else {
        SetValue(DefaultValue());
    }
}

// The inherited fields are visited first; DeclaringType then names this type before its own field.
void LocalizedScriptableString::VisitFields(AssetFieldVisitor& visitor) {
    ScriptableStringValue::VisitFields(visitor);
    visitor.DeclaringType(AssetTypeName);
    VisitField(visitor, "Translations", Translations);
}

} // namespace Framework::Utility
