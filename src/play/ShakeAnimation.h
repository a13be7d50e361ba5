#pragma once
// A short sideways shake of its own rectangle, restarted from its beginning on every Restart (the board's
// answer to a wrong pair). The rectangle always comes back to where it rested.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace pairpath {

class ShakeAnimation : public engine::Component {
public:
    float Strength = 18;   // units of the first swing
    float Duration = 0.4f; // seconds
    int Vibrato = 10;

    void Restart();
    bool IsPlaying() const;

private:
    bool _resting = true;
    engine::Vector3 _rest{};
};

} // namespace pairpath
