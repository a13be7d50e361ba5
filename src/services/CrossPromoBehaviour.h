#pragma once
// Asks for cross promotion only every _frequency-th time it is tried, counted across runs in the
// preference "CrossPromoCountdown": with 3, the first, fourth, seventh ... tries show.
#include "engine/core/Component.h"

namespace RizuvEzarez {

class CrossPromoBehaviour : public engine::Component {
public:
    static constexpr const char* CROSS_PROMO_KEY = "CrossPromoCountdown";

    int _frequency = 3;

    void TryShow();
    void Show();
    void Hide();
};

} // namespace RizuvEzarez
