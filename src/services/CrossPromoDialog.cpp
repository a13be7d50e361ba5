/*
 * Turns off the dialog's show switch through the animator looked up on its object at the time of
 * the call.
 */
#include "services/CrossPromoDialog.h"

#include "engine/log/Debug.h"
#include "engine/ui/Animator.h"

namespace RizuvEzarez {

engine::Animator* CrossPromoDialog::animator() const {
    return GetComponent<engine::Animator>();
}

void CrossPromoDialog::Hide() {
    if (auto* switches = animator()) {
        switches->SetBool(ShowSwitch, false);
        return;
    }
    engine::Debug::LogWarning("CrossPromo: the cross-promotion dialog has no animator");
}

} // namespace RizuvEzarez
