#pragma once
// Shows a shared time span on a label while enabled (and at once on enabling). With a text format (present
// even if empty) the label is the format with {0} days, {1} hours, {2} minutes and {3} seconds, plain
// decimal and signed like the span; without one it is the constant form [-][d.]hh:mm:ss[.fffffff] when
// DisplaySimple is on, else the readable form "1 day, 2 hours, 3 minutes, 4 seconds".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/values/ScriptableSpanValue.h"

#include <optional>
#include <string>

namespace Framework::Utility {

class DisplayScriptableSpanValue : public engine::Component {
public:
    static constexpr const char* DefaultTextFormat = "{0}:{1}:{2}:{3}";

    DisplayScriptableSpanValue() = default;
    DisplayScriptableSpanValue(engine::Text* displayingText, ScriptableSpanValue* valueToDisplay,
                               std::optional<std::string> textFormat = std::string(DefaultTextFormat),
                               bool displaySimple = true)
        : DisplayingText(displayingText), ValueToDisplay(valueToDisplay), DisplaySimple(displaySimple),
          _textFormat(std::move(textFormat)) {}

    engine::Ref<engine::Text> DisplayingText;
    ScriptableSpanValue* ValueToDisplay = nullptr;
    bool DisplaySimple = true;

    void OnEnable() override;
    void OnDisable() override;
    void CurrencyValueChanged(IObservableValue<TimeSpan>& observable);

    // The label text for a span under the rules above.
    static std::string Format(TimeSpan span, const std::optional<std::string>& textFormat,
                              bool displaySimple);

private:
    std::optional<std::string> _textFormat = std::string(DefaultTextFormat);
};

} // namespace Framework::Utility
