#pragma once
// The tints a control's target graphic takes in each of its states, multiplied into the graphic's own
// colour (and by colorMultiplier), and how long the change takes.
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f; // seconds of unscaled time

    static constexpr ColorBlock defaultColorBlock() { return {}; }
};

} // namespace engine
