/*
 * Stacks a card's active buttons from its top downward and resizes the card, using only the stored
 * setup, so each run starts afresh.
 */
#include "app/MenuColumn.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace pairpath {

void MenuColumn::Configure(Setup setup) {
    _setup = std::move(setup);
    Arrange();
}

void MenuColumn::Arrange() {
    float top = _setup.Top;
    bool any = false;
    for (auto& button : _setup.Buttons) {
        auto* object = button.Get();
        if (object == nullptr || !object->activeSelf()) {
            continue;
        }
        auto& rect = object->transform();
        rect.SetAnchoredPosition({rect.anchoredPosition().x, -top});
        top += _setup.Pitch;
        any = true;
    }
    // top is now one pitch past the last button: a Top of 200, pitch 160, height 140 and two
    // buttons give 520 - 160 + 140 = 500.
    const float last = any ? top - _setup.Pitch + _setup.Height : _setup.Top;
    auto& card = gameObject()->transform();
    card.sizeDelta = {card.sizeDelta.x, last + _setup.Bottom};
}

} // namespace pairpath
