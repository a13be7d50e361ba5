#pragma once
// Puts the application's product name into the text of the label on its own object: every "[GAME NAME]"
// is replaced each time the component is enabled (after the first time there is nothing left to replace).
#include "engine/core/Component.h"

#include <string>

namespace RizuvEzarez {

class GameName : public engine::Component {
public:
    static constexpr const char* Placeholder = "[GAME NAME]";

    void OnEnable() override;
    // The text with every placeholder replaced by the product name.
    static std::string Replace(std::string text);
};

} // namespace RizuvEzarez
