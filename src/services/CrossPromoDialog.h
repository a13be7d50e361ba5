#pragma once
// The cross-promotion dialog: a single-instance component whose object carries an animator with the
// switch "show". This game never brings it up; the facade only takes it away when cross promotion is
// switched off remotely.
#include "engine/core/Singleton.h"

namespace engine {
class Animator;
}

namespace RizuvEzarez {

class CrossPromoDialog : public engine::Singleton<CrossPromoDialog> {
public:
    static constexpr const char* ShowSwitch = "show";

    // The animator of its object; null when the dialog was built without one.
    engine::Animator* animator() const;
    void Hide();
};

} // namespace RizuvEzarez
