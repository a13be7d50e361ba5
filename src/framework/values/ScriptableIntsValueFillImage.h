#pragma once
// Fills an image to the share A / B of two shared ints (a progress bar), full when B is 0. While enabled it
// follows both values; on enabling it fills at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/values/ScriptableIntValue.h"

namespace Framework::Utility {

class ScriptableIntsValueFillImage : public engine::Component {
public:
    ScriptableIntsValueFillImage() = default;
    ScriptableIntsValueFillImage(engine::Image* image, ScriptableIntValue* a, ScriptableIntValue* b)
        : Image(image), A(a), B(b) {}

    engine::Ref<engine::Image> Image;
    ScriptableIntValue* A = nullptr;
    ScriptableIntValue* B = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void CurrencyValueChanged(IObservableValue<int>& observable);

private:
    void Refresh();
};

} // namespace Framework::Utility
