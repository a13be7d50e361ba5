/*
 * Counts a label up to the observed value: each change starts a coroutine that reads its starting
 * number from the label's own text, waits, and then writes step after step until it reaches the
 * target.
 */
#include "ui/DisplayScriptableIntAnimated.h"

#include "engine/async/Await.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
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
    // The whole text must be a number that fits an int: "12" gives 12, while "12 stars", "+12" and
    // an empty text give nothing.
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

// A step that does not count upwards would never reach the value: the counter counts in ones instead.
int DisplayScriptableIntAnimated::Step() const {
    if (increment > 0) {
        return increment;
    }
    engine::Debug::LogError(fmt::format("Counter step {0} does not count up; counting in ones", increment));
    return 1;
}

engine::Routine DisplayScriptableIntAnimated::AnimateValue(int target) {
    auto shown = ShownNumber(DisplayingText.Get());
    if (!shown) {
        co_return;
    }
    const int step = Step();
    int n = *shown;
    co_await engine::WaitForSeconds(delay);
    while (auto* label = DisplayingText.Get()) {
        if (n >= target) {
            label->text = std::to_string(target);
            co_return;
        }
        label->text = std::to_string(n);
        // From 3 to 10 in steps of 4 the label shows 3, 7, 10. The sum is taken in long long
        // because n + step could exceed an int.
        n = static_cast<int>(std::min<long long>(target, static_cast<long long>(n) + step));
        co_await engine::WaitForSeconds(cooldown);
    }
}

} // namespace pairpath
