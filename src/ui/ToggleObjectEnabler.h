#pragma once
// Shows one group of objects while a toggle is on and another while it is off (the struck-through
// sound icon beside the settings switch). The objects match the toggle from the first frame on; an
// object listed in both groups follows the "off" group.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace pairpath {

class ToggleObjectEnabler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> goDirect;  // active exactly while the toggle is on
    std::vector<engine::Ref<engine::GameObject>> goInverse; // active exactly while it is off
    engine::Ref<engine::Toggle> toggle; // the toggle on the same object, taken when started

    void Start() override;
    void OnDestroy() override;
    void Toggle(bool isOn);
};

} // namespace pairpath
