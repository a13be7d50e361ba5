#pragma once
// The game's handle to a sequence: tweens and callbacks placed on one timeline and played as one tween,
// with its own delay, loops, ease and callbacks. A nested tween belongs to the sequence from then on: it
// plays, completes and dies with it. The timeline can be built until the sequence starts playing (at the
// first Update after its delay); later changes are refused with a warning. A nested tween's delay is
// part of its place on the timeline, and its start value is read when the timeline reaches it.
#include "engine/tween/TweenControls.h"
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace engine {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // The sequence as a plain handle, to nest it in another sequence or keep it with other handles.
    operator TweenHandle() const { return TweenHandle(_manager, _index, _generation); }

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the start, after pushing everything back by the tween's length.
    Sequence& Prepend(const TweenHandle& tween);
    // At the same time as the last item placed (tween, callback or interval).
    Sequence& Join(const TweenHandle& tween);
    // At `position` seconds, without moving anything else.
    Sequence& Insert(float position, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& InsertCallback(float position, std::function<void()> callback);

private:
    Sequence(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : TweenControls(manager, index, generation) {}

    friend class TweenManager;
};

} // namespace engine
