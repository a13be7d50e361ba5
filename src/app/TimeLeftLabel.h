#pragma once
// Shows the level's remaining time on its label as minutes and seconds ("1:05"), following every change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "framework/values/TimeSpan.h"

#include <string>

namespace engine {
class Text;
}

namespace pairpath {

class TimeLeftLabel : public engine::Component {
public:
    using SpanValue = Framework::Utility::IObservableValue<Framework::Utility::TimeSpan>;

    engine::Ref<engine::Text> Label;
    SpanValue* Remaining = nullptr;

    static std::string Format(Framework::Utility::TimeSpan span);

    void Awake() override;
    void OnDestroy() override;

private:
    void Changed(SpanValue& value);
};

} // namespace pairpath
