#pragma once
// The current language and its change list. Assigning a different language makes every localized text take
// its translation, then raises LanguageChanged with the system, then saves the language.
#include "engine/core/Event.h"
#include "framework/localization/LanguageCode.h"

#include <vector>

namespace Framework::Utility {

class ILocalizationSystem {
public:
    virtual ~ILocalizationSystem() = default;

    virtual LanguageCode Language() const = 0;
    virtual void SetLanguage(LanguageCode language) = 0;
    virtual const std::vector<LanguageCode>& GetAvailableLanguages() const = 0;

    engine::Event<ILocalizationSystem&> LanguageChanged;

protected:
    ILocalizationSystem() = default;
    ILocalizationSystem(const ILocalizationSystem&) {}
    ILocalizationSystem& operator=(const ILocalizationSystem&) { return *this; }
};

} // namespace Framework::Utility
