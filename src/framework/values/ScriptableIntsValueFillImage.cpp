/*
 * Shows the ratio of A to B as an image's fill, recomputed while enabled whenever either value
 * changes.
 */
#include "framework/values/ScriptableIntsValueFillImage.h"

namespace Framework::Utility {

void ScriptableIntsValueFillImage::OnEnable() {
    for (auto* value : {A, B}) {
        if (value) {
            value->ValueChanged.Add(this, &ScriptableIntsValueFillImage::CurrencyValueChanged);
        }
    }
    Refresh();
}

void ScriptableIntsValueFillImage::OnDisable() {
    for (auto* value : {A, B}) {
        if (value) {
            value->ValueChanged.Remove(this, &ScriptableIntsValueFillImage::CurrencyValueChanged);
        }
    }
}

void ScriptableIntsValueFillImage::CurrencyValueChanged(IObservableValue<int>& /*observable*/) {
    // Which value changed does not matter, since Refresh reads both.
    Refresh();
}

void ScriptableIntsValueFillImage::Refresh() {
    auto* image = Image.Get();
    if (!image || !A || !B) {
        return;
    }
    const int b = B->Value();
    // A zero B shows a full image instead of dividing; otherwise 3 over 4 gives 0.75, which
    // integer division would turn into 0.
    image->fillAmount = b == 0 ? 1.0f : static_cast<float>(A->Value()) / static_cast<float>(b);
}

} // namespace Framework::Utility
