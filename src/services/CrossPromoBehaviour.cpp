/*
 * Forwards show and hide requests to GameInterface when one exists, and rations TryShow with a
 * stored counter.
 */
#include "services/CrossPromoBehaviour.h"

#include "engine/storage/Prefs.h"
#include "services/GameInterface.h"

namespace RizuvEzarez {

void CrossPromoBehaviour::TryShow() {
    int n = engine::Prefs::GetInt(CROSS_PROMO_KEY, 0);
    if (n == 0) {
        Show();
    }
    // With _frequency 3 the stored count goes 0, 1, 2, 0.
    engine::Prefs::SetInt(CROSS_PROMO_KEY, n + 1 < _frequency ? n + 1 : 0);
}

void CrossPromoBehaviour::Show() {
    if (auto* facade = GameInterface::Instance()) {
        facade->ShowCrossPromo();
    }
}

void CrossPromoBehaviour::Hide() {
    if (auto* facade = GameInterface::Instance()) {
        facade->HideCrossPromo();
    }
}

} // namespace RizuvEzarez
