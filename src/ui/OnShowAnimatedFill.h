#pragma once
// The loading ring: while shown, its image spins clockwise without end and its fill sweeps from empty to
// full and back. Every showing starts from an upright, empty ring; hiding stops both animations.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace pairpath {

class OnShowAnimatedFill : public engine::Component {
public:
    float _rotationDuration = 2; // seconds per turn
    float _fillDuration = 1;     // seconds from empty to full
    engine::Ref<engine::Image> _image;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> _transform;
};

} // namespace pairpath
