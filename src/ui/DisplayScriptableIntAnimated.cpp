/*
 * Each value change starts a coroutine that takes the number on the label as its starting point,
 * waits, and rewrites the label step by step up to the target.
 */
#include "ui/DisplayScriptableIntAnimated.h"

#include "engine/async/Await.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace pairpath {

namespace {

std::optional<int> ShownNumber(const engine::Text* label) {
    if (!label) {
        return std::nullopt;
    }
    const std::string& text = label->text;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first foreign character, so the end check is what rejects a text such
    // as "12/20" instead of counting from 12.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void DisplayScriptableIntAnimated::CurrencyValueChanged(
    Framework::Utility::IObservableValue<int>& observable) {
    StartCoroutine(AnimateValue(observable.Value() + VisualAdd));
}

engine::Routine DisplayScriptableIntAnimated::AnimateValue(int target) {
    auto shown = ShownNumber(DisplayingText.Get());
    if (!shown) {
        co_return;
    }
    int n = *shown;
    co_await engine::WaitForSeconds(delay);
    // The label is fetched again after every wait, because it may be destroyed meanwhile; the
    // count then just ends.
    while (auto* label = DisplayingText.Get()) {
        if (n >= target) {
            label->text = std::to_string(target);
            co_return;
        }
        label->text = std::to_string(n);
        // The cap prevents overshooting: from 3 to 10 with increment 4 the label shows 3, 7, 10.
        n = std::min(target, n + increment);
        co_await engine::WaitForSeconds(cooldown);
    }
}

} // namespace pairpath
