#pragma once
// Shows a level's lock: the Locked object while it is locked, the Unlocked object while it is open.
#include "engine/core/GameObject.h"
#include "levels/IHaveLockState.h"
#include "levels/WatchingDisplay.h"

namespace pairpath {

class DisplayLockStateBehaviour : public WatchingDisplay<bool> {
public:
    engine::Ref<engine::GameObject> Locked;
    engine::Ref<engine::GameObject> Unlocked;

protected:
    Framework::Utility::IObservableValue<bool>* ValueOf(IDisplayObject* object) const override {
        auto* lockable = dynamic_cast<IHaveLockState*>(object);
        return lockable ? &lockable->IsLocked() : nullptr;
    }
    void Show(const bool& isLocked) override {
        if (auto* locked = Locked.Get()) {
            locked->SetActive(isLocked);
        }
        if (auto* unlocked = Unlocked.Get()) {
            unlocked->SetActive(!isLocked);
        }
    }
};

} // namespace pairpath
