/*
 * Forwards calls on a handle to the tween behind it, which is looked up again by index and
 * generation on each call. When the lookup gives null, setters do nothing and getters return zero,
 * false or null. Setters and building calls return the handle so that calls can be chained. Kill,
 * Complete, Pause and Play use ResolveRoot instead of Resolve, and sequence building is passed to
 * the manager along with the kind of placement.
 */
#include "engine/tween/TweenControls.h"

#include "engine/log/Debug.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

#include <limits>

namespace engine {

// A handle without a manager resolves to null too, so callers need only the one null test.
template <class Self> Tween* TweenControls<Self>::Resolve() const {
    return _manager != nullptr ? _manager->Resolve(_index, _generation) : nullptr;
}

template <class Self> bool TweenControls<Self>::IsActive() const {
    return Resolve() != nullptr;
}

template <class Self> bool TweenControls<Self>::IsPlaying() const {
    Tween* tween = Resolve();
    return tween != nullptr && _manager->IsPlaying(*tween);
}

// The delay is not counted: 3 loops of 2 seconds give 6 however long the tween waits first.
template <class Self> float TweenControls<Self>::Duration(bool includeLoops) const {
    Tween* tween = Resolve();
    if (tween == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return tween->LoopDuration();
    }
    // Must be tested before multiplying, because an endless tween stores -1 loops and the product
    // would be negative.
    if (tween->IsEndless()) {
        return std::numeric_limits<float>::infinity();
    }
    return tween->LoopDuration() * static_cast<float>(tween->Loops());
}

template <class Self> float TweenControls<Self>::Elapsed(bool includeLoops) const {
    Tween* tween = Resolve();
    return tween != nullptr ? tween->Elapsed(includeLoops) : 0.0f;
}

template <class Self> int TweenControls<Self>::CompletedLoops() const {
    Tween* tween = Resolve();
    return tween != nullptr ? tween->CompletedLoops() : 0;
}

template <class Self> TweenTarget TweenControls<Self>::Target() const {
    Tween* tween = Resolve();
    return tween != nullptr ? tween->Target() : nullptr;
}

// Fills in the standard parameter for this ease. The shorter named-ease overloads end in the
// three-argument one, so the tween is changed in a single place.
template <class Self> Self& TweenControls<Self>::SetEase(Ease ease) {
    return SetEase(ease, StandardEaseParameter(ease), DefaultEasePeriod);
}

template <class Self> Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, DefaultEasePeriod);
}

template <class Self> Self& TweenControls<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (Tween* tween = Resolve()) {
        tween->SetEase(ease, amplitude, period);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetEase(EaseFunction ease) {
    if (Tween* tween = Resolve()) {
        tween->SetEase(std::move(ease));
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
    Tween* tween = Resolve();
    if (tween == nullptr) {
        return Me();
    }
    // A curve without keys has no time range to map onto, so a named linear ease is set in its
    // place, which also clears any custom ease.
    if (curve.Empty()) {
        Debug::LogWarning("Tweens: an ease curve without keys is ignored; the tween eases linearly");
        tween->SetEase(Ease::Linear, StandardEaseParameter(Ease::Linear), DefaultEasePeriod);
        return Me();
    }
    // The tween's 0 to 1 is stretched over the curve's own key range: with keys from 2 to 5,
    // halfway reads the curve at 3.5.
    float start = curve.StartTime();
    float span = curve.EndTime() - start;
    // The curve is captured by value because the function is kept by the tween and outlives this
    // call, where a reference could dangle.
    tween->SetEase([curve, start, span](float t) { return curve.Evaluate(start + t * span); });
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetDelay(float seconds) {
    Tween* tween = Resolve();
    if (tween == nullptr) {
        return Me();
    }
    // Nesting folded the delay into the entry's start on the parent's timeline, so a new value
    // would no longer move the tween.
    if (tween->IsNested()) {
        Debug::LogWarning("Tweens: the delay of a tween nested in a sequence cannot change");
    } else {
        tween->SetDelay(seconds);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    Tween* tween = Resolve();
    if (tween == nullptr) {
        return Me();
    }
    // The parent's entry holds a length worked out from the loops. Changing them afterwards would
    // make the two disagree about when the tween ends.
    if (tween->IsNested()) {
        Debug::LogWarning("Tweens: the loops of a tween nested in a sequence cannot change");
    } else {
        tween->SetLoops(loops, type);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetTarget(TweenTarget target) {
    if (Tween* tween = Resolve()) {
        // Goes through the manager because it files tweens in per-target lists; changing the key
        // alone would leave this one in the wrong list.
        _manager->LinkTarget(*tween, target);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
    if (Tween* tween = Resolve()) {
        tween->SetIgnoreTimeScale(ignoreTimeScale);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::SetTimeScale(float scale) {
    if (Tween* tween = Resolve()) {
        // Zero and negative scales are both stored as 0.
        tween->SetTimeScale(scale);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    if (Tween* tween = Resolve()) {
        // There is one slot per event, so a second call replaces the first callback, and an empty
        // function removes it. The other callback setters below work the same way. Replacing a
        // callback from inside itself works as well, since Tween::Fire keeps the newer one.
        tween->OnStartSlot() = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    if (Tween* tween = Resolve()) {
        tween->OnUpdateSlot() = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
    if (Tween* tween = Resolve()) {
        tween->OnStepCompleteSlot() = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Resolve()) {
        tween->OnCompleteSlot() = std::move(callback);
    }
    return Me();
}

template <class Self> Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
    if (Tween* tween = Resolve()) {
        tween->OnKillSlot() = std::move(callback);
    }
    return Me();
}

template <class Self> void TweenControls<Self>::Kill(bool complete) {
    if (_manager == nullptr) {
        return;
    }
    Tween* tween = _manager->ResolveRoot(_index, _generation, "Kill");
    if (tween == nullptr) {
        return;
    }
    // Held until the method returns. Completing runs callbacks, and one of them may kill this very
    // tween; its slot must not be recycled while `tween` is still needed for KillTween.
    TweenManager::Busy busy(*_manager);
    if (complete) {
        // Comes before the kill, so the tween reaches its end value and runs its callbacks while
        // it is still alive.
        _manager->CompleteRoot(*tween);
    }
    _manager->KillTween(*tween, true);
}

template <class Self> bool TweenControls<Self>::Complete() {
    if (_manager == nullptr) {
        return false;
    }
    Tween* tween = _manager->ResolveRoot(_index, _generation, "Complete");
    // False here means the handle led to no tween that could be completed; otherwise the result is
    // that of CompleteRoot.
    if (tween == nullptr) {
        return false;
    }
    TweenManager::Busy busy(*_manager);
    return _manager->CompleteRoot(*tween);
}

template <class Self> void TweenControls<Self>::Pause() {
    if (_manager == nullptr) {
        return;
    }
    if (Tween* tween = _manager->ResolveRoot(_index, _generation, "Pause")) {
        // Only a flag changes. The position, loops and elapsed delay stay as they are, so Play,
        // which clears the flag, carries on from the same place.
        tween->SetPaused(true);
    }
}

template <class Self> void TweenControls<Self>::Play() {
    if (_manager == nullptr) {
        return;
    }
    if (Tween* tween = _manager->ResolveRoot(_index, _generation, "Play")) {
        tween->SetPaused(false);
    }
}

// The method bodies are in this file, so each handle type built on TweenControls must be
// instantiated here or its users fail to link.
template class TweenControls<TweenHandle>;
template class TweenControls<Sequence>;

// ---- TweenHandle ----

TweenHandle& TweenHandle::SetRelative(bool relative) {
    Tween* tween = Resolve();
    // Does nothing on a sequence, without a warning. On a tweener the flag is read when the start
    // is captured, so setting it after that has no effect.
    if (tween != nullptr && !tween->IsSequence()) {
        tween->SetRelative(relative);
    }
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    Tween* tween = Resolve();
    if (tween != nullptr && !tween->IsSequence()) {
        // Read at each write of the value, so unlike SetRelative it also takes effect in the
        // middle of playing.
        tween->SetSnapping(snapping);
    }
    return *this;
}

TweenHandle& TweenHandle::From(bool relative, bool setImmediately) {
    Tween* tween = Resolve();
    if (tween == nullptr) {
        return *this;
    }
    // Once played, the start and end are already captured, and a new mode would not be read any
    // more.
    if (tween->IsSequence() || tween->HasPlayed()) {
        Debug::LogWarning("Tweens: From applies to a tweener before it plays; ignored");
        return *this;
    }
    tween->From(relative, setImmediately);
    return *this;
}

template <class T> TweenHandle& TweenHandle::SetFromValue(T value, bool setImmediately, bool relative) {
    Tween* tween = Resolve();
    if (tween == nullptr) {
        return *this;
    }
    // The order of the tests matters: Tween::FromValue changes the tween, so it may run only after
    // the others have passed. It also takes `relative` before `setImmediately`, the reverse of
    // this method; both are bool, so the compiler would not notice a swap.
    if (tween->IsSequence() || tween->HasPlayed() || !tween->FromValue(value, relative, setImmediately)) {
        Debug::LogWarning(
            "Tweens: FromValue needs a tweener of the same value type that has not played; ignored");
    }
    return *this;
}

TweenHandle& TweenHandle::FromValue(float value, bool setImmediately, bool relative) {
    // The overload picks the value type, which must match the track exactly: a float given to a
    // Vector3 tween is refused with the warning.
    return SetFromValue(value, setImmediately, relative);
}

TweenHandle& TweenHandle::FromValue(Vector2 value, bool setImmediately, bool relative) {
    return SetFromValue(value, setImmediately, relative);
}

TweenHandle& TweenHandle::FromValue(Vector3 value, bool setImmediately, bool relative) {
    return SetFromValue(value, setImmediately, relative);
}

TweenHandle& TweenHandle::FromValue(Color value, bool setImmediately, bool relative) {
    return SetFromValue(value, setImmediately, relative);
}

// ---- Sequence ----

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (_manager != nullptr) {
        // Append, Prepend and Join have no position of their own and pass 0; Insert alone hands
        // one over for a nested tween.
        _manager->PlaceChild(*this, tween, TweenManager::Placement::Append, 0.0f);
    }
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    if (_manager != nullptr) {
        _manager->PlaceChild(*this, tween, TweenManager::Placement::Prepend, 0.0f);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (_manager != nullptr) {
        _manager->PlaceChild(*this, tween, TweenManager::Placement::Join, 0.0f);
    }
    return *this;
}

Sequence& Sequence::Insert(float position, const TweenHandle& tween) {
    if (_manager != nullptr) {
        // The position is passed on as given, without a range check at this level.
        _manager->PlaceChild(*this, tween, TweenManager::Placement::At, position);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_manager != nullptr) {
        _manager->PlaceInterval(*this, seconds, TweenManager::Placement::Append);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (_manager != nullptr) {
        _manager->PlaceInterval(*this, seconds, TweenManager::Placement::Prepend);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_manager != nullptr) {
        // The callback is moved along, not copied. On a handle without a manager it is simply
        // dropped, and the chain goes on.
        _manager->PlaceCallback(*this, std::move(callback), TweenManager::Placement::Append, 0.0f);
    }
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (_manager != nullptr) {
        _manager->PlaceCallback(*this, std::move(callback), TweenManager::Placement::Prepend, 0.0f);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float position, std::function<void()> callback) {
    if (_manager != nullptr) {
        _manager->PlaceCallback(*this, std::move(callback), TweenManager::Placement::At, position);
    }
    return *this;
}

} // namespace engine
