#pragma once
// Shows a shared int on a label, plus a fixed amount (VisualAdd) for counters shown one-based. While
// enabled it follows the value; on enabling it shows the current value at once. CurrencyValueChanged is the
// one place the text is made, so a subclass can animate the count instead.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/values/ScriptableIntValue.h"

namespace Framework::Utility {

class DisplayScriptableIntValue : public engine::Component {
public:
    DisplayScriptableIntValue() = default;
    DisplayScriptableIntValue(engine::Text* displayingText, ScriptableIntValue* valueToDisplay,
                              int visualAdd = 0)
        : DisplayingText(displayingText), ValueToDisplay(valueToDisplay), VisualAdd(visualAdd) {}

    engine::Ref<engine::Text> DisplayingText;
    ScriptableIntValue* ValueToDisplay = nullptr;
    int VisualAdd = 0;

    void OnEnable() override;
    void OnDisable() override;

    virtual void CurrencyValueChanged(IObservableValue<int>& observable);
};

} // namespace Framework::Utility
