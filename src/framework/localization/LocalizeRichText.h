#pragma once
// Shows a localized text on the label of its own object: when created it finds the label, shows the text's
// current value at once and follows every change (a language change included) until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedScriptableString.h"

namespace Framework::Utility {

class LocalizeRichText : public engine::Component {
public:
    explicit LocalizeRichText(LocalizedScriptableString* localizedString = nullptr)
        : scriptableString(localizedString) {}

    void Awake() override;
    void OnDestroy() override;
    void ScriptableString_ValueChanged(IObservableValue<std::string>& observable);

    engine::Ref<engine::Text> text;
    LocalizedScriptableString* scriptableString;
};

} // namespace Framework::Utility
