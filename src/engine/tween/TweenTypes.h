#pragma once
// The small settings the tween classes share: the key tweens are filed under, how loops repeat and how
// Euler rotations choose their way.
namespace engine {

// The opaque key a tween is filed under so that "the object's running tweens" can be found, completed or
// killed together. By convention it is the address of the object the tween animates (a transform, an
// image, a canvas group); the library never dereferences it.
using TweenTarget = const void*;

enum class LoopType {
    Restart,     // every loop starts again from the start value
    Yoyo,        // every other loop plays backwards, so an even loop count ends where it began
    Incremental, // every loop starts where the previous one ended (tweeners; sequences restart)
};

enum class RotateMode {
    Fast,          // each angle takes the shortest way to its end (never more than 180 degrees)
    FastBeyond360, // each angle travels the full difference, so 0 to 720 turns twice
    LocalAxisAdd,  // the end angles are added to the angles the tween starts from, full way
};

} // namespace engine
