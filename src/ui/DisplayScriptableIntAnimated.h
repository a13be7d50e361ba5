#pragma once
// A shared int on a label that counts up to each new value step by step (the level-end star counter)
// instead of jumping. A value below the one shown is shown after the delay at once. A label whose text
// is not a number is left as it is.
#include "engine/core/Routine.h"
#include "framework/values/DisplayScriptableIntValue.h"

namespace pairpath {

class DisplayScriptableIntAnimated : public Framework::Utility::DisplayScriptableIntValue {
public:
    using DisplayScriptableIntValue::DisplayScriptableIntValue;

    int increment = 1;
    float delay = 0;    // seconds before counting starts
    float cooldown = 1; // seconds between steps

    void CurrencyValueChanged(Framework::Utility::IObservableValue<int>& observable) override;
    engine::Routine AnimateValue(int target);

private:
    int Step() const;
};

} // namespace pairpath
