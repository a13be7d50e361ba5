#pragma once
// Draws the eye to the timer: each time its object is shown, the image's colour rests at _end and, on the
// first three showings only, pulses towards _start and back eight times after a second's wait. Hiding
// the object stops the pulse where it stands.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

namespace pairpath {

class TimerPulser : public engine::Component {
public:
    static constexpr int MaxPulses = 3;

    engine::Color _start{0, 0, 0, 0};
    engine::Color _end{0, 0, 0, 1};
    float duration = 0.5f;

    int Done() const { return _done; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Image> _image;
    int _done = 0;
};

} // namespace pairpath
