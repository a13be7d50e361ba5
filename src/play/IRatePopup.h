#pragma once
// What the level end needs of the rate-the-app popup: ask for a rating and await the answer. The popup
// itself is a screen of the app shell above level play; the level end finds it on the popup's object
// through this contract.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <functional>
#include <optional>

namespace pairpath {

class IRatePopup {
public:
    virtual ~IRatePopup() = default;
    // The rating from 1 up, or nothing when the player declined; showThankYou(rating) decides whether
    // the popup thanks the player before it goes. The popup is gone once the task has ended.
    virtual engine::Task<std::optional<int>> RateAsync(std::function<bool(int)> showThankYou,
                                                       engine::CancellationToken token) = 0;
};

} // namespace pairpath
