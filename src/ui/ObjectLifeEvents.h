#pragma once
// Lets scene data react to an object's life without code of its own: listeners for the object's first
// active frame, for every enabling and for every disabling. On the first activation the enabling comes
// before the start; the start comes once in the component's life.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace pairpath {

class ObjectLifeEvents : public engine::Component {
public:
    engine::Event<> _start;
    engine::Event<> _enable;
    engine::Event<> _disable;

    void Start() override { _start.Invoke(); }
    void OnEnable() override { _enable.Invoke(); }
    void OnDisable() override { _disable.Invoke(); }
};

} // namespace pairpath
