#pragma once
// A shared text that follows the language: its value is the text shown now, its default value the fallback
// for a language it has no translation for. Translations are scanned in authored order, so the first entry
// for a language wins. Labels bound to it follow through the ordinary change notification.
#include "framework/assets/AssetFields.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/localization/LanguageCode.h"
#include "framework/values/ScriptableStringValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utility {

class ILocalizationSystem;

class LocalizedScriptableString : public DataAssetOf<LocalizedScriptableString, ScriptableStringValue> {
public:
    static constexpr std::string_view AssetTypeName = "LocalizedScriptableString";
    using DataAssetOf::DataAssetOf;

    struct ValueEntry {
        static constexpr std::string_view RecordTypeName = "ValueEntry";
        LanguageCode Language = LanguageCode::English;
        std::string ValueToSet;
        void VisitFields(AssetFieldVisitor& visitor);
    };

    std::vector<ValueEntry> Translations;

    bool GetTranslation(LanguageCode language, std::string& value) const;
    // Shows the translation for the system's language, else the default text; notifies only on a change.
    void UpdateTranslation(const ILocalizationSystem& localizationSystem);

    void VisitFields(AssetFieldVisitor& visitor) override;
};

} // namespace Framework::Utility
