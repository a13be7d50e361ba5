#pragma once
// A popup card's menu: its buttons one under another, the shown ones only, with no gap where one is
// hidden (the tutorial's pause menu has no restart or home), and the card just tall enough for them.
// Laid out each time the card is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace pairpath {

class MenuColumn : public engine::Component {
public:
    struct Setup {
        std::vector<engine::Ref<engine::GameObject>> Buttons; // top to bottom
        float Top = 0;                                        // from the card's top to the first button's
        float Pitch = 0;                                      // from one button's top to the next one's
        float Height = 0;                                     // of a button
        float Bottom = 0;                                     // below the last button
    };
    void Configure(Setup setup);
    // Places the shown buttons and sizes the card (this object).
    void Arrange();

protected:
    void OnEnable() override { Arrange(); }

private:
    Setup _setup;
};

} // namespace pairpath
