#pragma once
// The settings panel of picture sets: one row per set, exclusive sets first, each with a switch showing
// whether the set is on. Flipping a switch saves the choice at once. While fewer than five sets are on,
// the switches that are on can't be operated, so the player can't switch off more than leaves four on.
// A keyboard player who opened the panel starts on its first row that can be operated.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/saving/ISaveSystem.h"
#include "levels/ImageSetDatabase.h"
#include "levels/ImageSetElement.h"

#include <vector>

namespace pairpath {

class ImageSetPanel : public engine::Component {
public:
    static constexpr int MinimumSetsToSwitchOff = 5;

    engine::Ref<engine::GameObject> setParent;
    engine::Prefab setTemplate;                             // an ImageSetElement at its root
    pairpath::ImageSetDatabase* ImageSetDatabase = nullptr; // a data asset, alive for the run

    void Start() override;

    const std::vector<engine::Ref<ImageSetElement>>& Instances() const { return _instances; }

private:
    void BuildRows();
    void SetUpRow(const ImageSet& set);
    void UpdateToggles();
    void FocusFirstRow();

    Framework::Utility::ISaveSystem* _service = nullptr;
    std::vector<engine::Ref<ImageSetElement>> _instances;
};

} // namespace pairpath
