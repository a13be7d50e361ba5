/*
 * Keeps a label equal to a shared int plus VisualAdd by subscribing on enable and unsubscribing on
 * disable.
 */
#include "framework/values/DisplayScriptableIntValue.h"

#include <string>

namespace Framework::Utility {

void DisplayScriptableIntValue::OnEnable() {
    if (!ValueToDisplay) {
        return;
    }
    ValueToDisplay->ValueChanged.Add(this, &DisplayScriptableIntValue::CurrencyValueChanged);
    // Subscribing alone reports no current value, so the label is filled here.
    CurrencyValueChanged(*ValueToDisplay);
}

void DisplayScriptableIntValue::OnDisable() {
    if (ValueToDisplay) {
        ValueToDisplay->ValueChanged.Remove(this, &DisplayScriptableIntValue::CurrencyValueChanged);
    }
}

void DisplayScriptableIntValue::CurrencyValueChanged(IObservableValue<int>& observable) {
    if (auto* label = DisplayingText.Get()) {
        // With VisualAdd 1, a value of 0 shows as "1".
        label->text = std::to_string(observable.Value() + VisualAdd);
    }
}

} // namespace Framework::Utility
