#pragma once
// Shows a level's best stars: with n stars the first n star objects are active and the rest inactive
// (more stars than objects shows them all).
#include "engine/core/GameObject.h"
#include "levels/IHaveStarsProgress.h"
#include "levels/WatchingDisplay.h"

#include <vector>

namespace pairpath {

class DisplayStarsProgressBehaviour : public WatchingDisplay<int> {
public:
    std::vector<engine::Ref<engine::GameObject>> StarsObjects;

protected:
    Framework::Utility::IObservableValue<int>* ValueOf(IDisplayObject* object) const override {
        auto* starred = dynamic_cast<IHaveStarsProgress*>(object);
        return starred ? &starred->Stars() : nullptr;
    }
    void Show(const int& stars) override {
        for (std::size_t i = 0; i < StarsObjects.size(); ++i) {
            if (auto* star = StarsObjects[i].Get()) {
                star->SetActive(static_cast<int>(i) < stars);
            }
        }
    }
};

} // namespace pairpath
