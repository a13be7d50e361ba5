#pragma once
// Puts the text meant for the platform the game runs as on the label of its own object, once, when the
// object first becomes active: `ios` on iOS, `android` everywhere else (the desktop build behaves as the
// Android build). Without a label it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Framework::Utility {

class PlatformDependentText : public engine::Component {
public:
    PlatformDependentText() = default;
    PlatformDependentText(std::string iosText, std::string androidText)
        : ios(std::move(iosText)), android(std::move(androidText)) {}

    void Awake() override;

    engine::Ref<engine::Text> text;
    std::string ios;
    std::string android;
};

} // namespace Framework::Utility
