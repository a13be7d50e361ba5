#pragma once
// The game's handle to one tweener: the settings only a tweener has (relative end, snapping, From) on top
// of the common controls. Default-constructed it refers to nothing. See TweenControls for the guarantee
// that it never dangles.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;

    // The end given at creation is added to the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Values are rounded to whole units (pixel-exact slides).
    TweenHandle& SetSnapping(bool snapping = true);
    // Plays from the end given at creation (added to the current value when `relative`) to the current
    // value, and moves the value to that start at once.
    TweenHandle& From(bool relative = false, bool setImmediately = true);
    // Plays from `value` to the end given at creation; the value type must be the tween's.
    TweenHandle& FromValue(float value, bool setImmediately = true, bool relative = false);
    TweenHandle& FromValue(Vector2 value, bool setImmediately = true, bool relative = false);
    TweenHandle& FromValue(Vector3 value, bool setImmediately = true, bool relative = false);
    TweenHandle& FromValue(Color value, bool setImmediately = true, bool relative = false);

private:
    TweenHandle(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenControls(manager, index, generation) {}
    template <class T> TweenHandle& SetFromValue(T value, bool setImmediately, bool relative);

    friend class TweenManager;
    friend class Sequence;
};

} // namespace engine
