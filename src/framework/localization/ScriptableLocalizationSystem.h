#pragma once
// The localization system: one data asset that knows every localized text and the current language, saved
// under "ScriptableLocalizationSystemSaveId" as the language's plain name (English). Assigning a different
// language updates the texts in array order (each notifying its own listeners), then raises
// LanguageChanged, then saves; assigning the current one does nothing. Enabling the asset applies the
// authored language to the texts before any saved state is read. A saved record that is no language name
// or number is ignored and the authored language stays (LoadState throws SalvagedStateError, so the save
// system keeps the text aside).
#include "framework/assets/AssetFields.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/localization/ILocalizationSystem.h"
#include "framework/localization/LocalizedScriptableString.h"
#include "framework/saving/ISaveState.h"
#include "framework/saving/ISaveSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utility {

class ScriptableLocalizationSystem : public DataAssetOf<ScriptableLocalizationSystem, DataAsset>,
                                     public ILocalizationSystem,
                                     public ISaveState {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableLocalizationSystem";

    ScriptableLocalizationSystem() = default;
    // A system authored in code.
    ScriptableLocalizationSystem(std::vector<LocalizedScriptableString*> localizedScriptableStrings,
                                 LanguageCode language, std::vector<LanguageCode> availableLanguages = {});

    // The packaged asset "ScriptableLocalizationSystem"; null (logged) when it is missing.
    static ScriptableLocalizationSystem* Load();

    std::vector<LanguageCode> AvailableLanguages;
    ISaveSystem* SaveSystem = nullptr;

    LanguageCode Language() const override { return _language; }
    void SetLanguage(LanguageCode language) override;
    const std::vector<LanguageCode>& GetAvailableLanguages() const override { return AvailableLanguages; }

    void LoadFromSaveSystem();
    void UpdateCurrentTranslations();

    std::string SaveIdentifier() const override { return "ScriptableLocalizationSystemSaveId"; }
    std::string GetState() const override { return LanguageCodeName(_language); }
    void LoadState(const std::string& state) override;
    void LoadDefaultState() override { SetLanguage(LanguageCode::Unknown); }

    const std::vector<LocalizedScriptableString*>& LocalizedStrings() const {
        return _localizedScriptableStrings;
    }

    void VisitFields(AssetFieldVisitor& visitor) override;

protected:
    void OnEnable() override { UpdateCurrentTranslations(); }

private:
    std::vector<LocalizedScriptableString*> _localizedScriptableStrings;
    LanguageCode _language = LanguageCode::Unknown;
};

} // namespace Framework::Utility
