#pragma once
// Checks that a screen fits its window: every control a player can see or use (buttons, toggles,
// labels) lies inside the window. A control inside a clipping mask (the level pages beside the one
// shown) counts as the mask's rectangle, since that is what shows.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace app_testing {

// The names of the controls that reach outside the window, with their bounds.
inline std::vector<std::string> ControlsOutsideTheWindow() {
    std::vector<engine::GameObject*> controls;
    for (auto* s : engine::FindObjectsOfType<engine::Selectable>()) {
        controls.push_back(s->gameObject());
    }
    for (auto* t : engine::FindObjectsOfType<engine::Text>()) {
        if (!t->text.empty()) {
            controls.push_back(t->gameObject());
        }
    }
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    std::vector<std::string> outside;
    for (auto* control : controls) {
        if (!control->activeInHierarchy()) {
            continue;
        }
        auto* shown = control;
        if (auto* mask = control->GetComponentInParent<engine::RectMask2D>()) {
            shown = mask->gameObject();
        }
        const auto b = engine::RectTransformUtility::WorldBounds(shown->transform());
        const float slack = 1; // rounding of the layout
        if (b.xMin() < -slack || b.yMin() < -slack || b.xMax() > w + slack || b.yMax() > h + slack) {
            outside.push_back(control->name() + " [" + std::to_string(b.xMin()) + ", " +
                              std::to_string(b.yMin()) + " .. " + std::to_string(b.xMax()) + ", " +
                              std::to_string(b.yMax()) + "]");
        }
    }
    return outside;
}

} // namespace app_testing
