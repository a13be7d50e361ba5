#pragma once
// Shows a progress from 0 to 1: the first round(p × count) objects (halves to even) are active, the rest
// inactive, and the fill image, when there is one, is filled to p.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "levels/IHaveProgress.h"
#include "levels/WatchingDisplay.h"

#include <cmath>
#include <vector>

namespace pairpath {

class DisplayProgressBehaviour : public WatchingDisplay<float> {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectsProgress;
    engine::Ref<engine::Image> FillImage;

protected:
    Framework::Utility::IObservableValue<float>* ValueOf(IDisplayObject* object) const override {
        auto* progressing = dynamic_cast<IHaveProgress*>(object);
        return progressing ? &progressing->Progress() : nullptr;
    }
    void Show(const float& progress) override {
        auto shown = static_cast<long>(std::nearbyint(progress * static_cast<float>(ObjectsProgress.size())));
        for (std::size_t i = 0; i < ObjectsProgress.size(); ++i)
            if (auto* item = ObjectsProgress[i].Get()) item->SetActive(static_cast<long>(i) < shown);
        if (auto* fill = FillImage.Get()) fill->fillAmount = progress;
    }
};

} // namespace pairpath
