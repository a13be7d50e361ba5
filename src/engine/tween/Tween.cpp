/*
 * Plays one tween slot by turning time into a loop count and a position, then writing an eased
 * value through a setter or walking a timeline of nested tweens and callbacks. Advance, GotoEnd
 * and GotoTime all end in GotoState, which captures start values on the first visit, stores the
 * new state, applies it and then fires callbacks. For a sequence it goes on through MoveSequence
 * and MoveTimeline, which call GotoTime or Rewind on the children, so nesting is plain recursion.
 * GotoState takes a Guard on entry and hands it down; once a callback has made it stale, every
 * level must return without touching the tween again.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Debug.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// Stands for "to the very end": with finite loops, GotoState cuts it down to _loops and treats the
// tween as finished.
constexpr int AllLoops = std::numeric_limits<int>::max();

float Snap(float v) {
    return std::round(v);
}
Vector2 Snap(Vector2 v) {
    return {std::round(v.x), std::round(v.y)};
}
Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
Color Snap(Color c) {
    return c;
} // whole units mean nothing for colour channels

// Shortest signed way round, in -180..180 degrees.
float WrapAngles(float a) {
    // 270 becomes -90 and -340 becomes 20. Exact halves go to the even multiple, so 180 stays 180
    // while 540 gives -180.
    return std::remainder(a, 360.0f);
}
Vector3 WrapAngles(Vector3 v) {
    return {WrapAngles(v.x), WrapAngles(v.y), WrapAngles(v.z)};
}
// This overload and the Color one are there because CaptureTrack tests for a rotation at run time,
// so its WrapAngles call must compile for each track type.
Vector2 WrapAngles(Vector2 v) {
    return v;
}
Color WrapAngles(Color c) {
    return c;
}

// Saturates at AllLoops instead of overflowing. The sum is made in double because a float cannot
// hold every int exactly, and converting an out-of-range value to int is undefined.
int AddLoops(int completed, float loops) {
    double sum = static_cast<double>(completed) + static_cast<double>(loops);
    return sum >= static_cast<double>(AllLoops) ? AllLoops : static_cast<int>(sum);
}

// Splits a time into whole loops and the position in the next one.
void SplitLoops(float time, float duration, float& loops, float& position) {
    // The duration must be above zero; callers deal with empty tweens first. A time of 2.5 with a
    // duration of 1 gives 2 loops and position 0.5.
    loops = std::floor(time / duration);
    position = time - loops * duration;
    // Rounding in the division can leave the position a hair outside the loop. Below zero it is
    // pulled to 0; at the full duration it counts as the start of the next loop, so the result
    // stays in [0, duration).
    if (position < 0.0f) {
        position = 0.0f;
    }
    if (position >= duration) {
        position = 0.0f;
        loops += 1.0f;
    }
}

} // namespace

void Tween::CallSafely(std::function<void()>& callback) {
    try {
        callback();
    } catch (...) {
        Debug::LogError(fmt::format("Tweens: a tween callback failed: {}", Debug::CurrentExceptionText()));
    }
}

// Slots are reused, so each setting and playback field must be put back here or the last tween's
// value leaks into the next. A new field needs a line here too. _generation is left alone, because
// old handles are told apart by it; callbacks, track and entries were already dropped by Release.
void Tween::Activate(Kind kind, std::uint32_t index, Ease ease) {
    _index = index;
    _version = 0;
    _inUse = true;
    _killed = false;
    _kind = kind;
    _parent = NoIndex;
    _target = nullptr;
    _targetPrev = NoIndex;
    _targetNext = NoIndex;
    _duration = 0.0f;
    _delay = 0.0f;
    _timeScale = 1.0f;
    _loops = 1;
    _loopType = LoopType::Restart;
    _ease = ease;
    _overshoot = StandardEaseParameter(ease);
    _period = DefaultEasePeriod;
    _ignoreTimeScale = false;
    _paused = false;
    _relative = false;
    _snapping = false;
    _silenced = false;
    _from = FromMode::None;
    _fromRelative = false;
    _motion = Motion::Lerp;
    _rotateMode = RotateMode::Fast;
    _punchVibrato = 10;
    _punchElasticity = 1.0f;
    _punchSegments = 2;
    _delayElapsed = 0.0f;
    _delayDone = false;
    _captured = false;
    _started = false;
    _complete = false;
    _completedLoops = 0;
    _position = 0.0f;
    _lastInsert = 0.0f;
    _timeline = -1.0f;
    _appliedLoop = 0;
}

// Changing the generation makes old handles miss and turns any Guard still held on this slot
// stale, so playback that is under way further up the stack stops at its next check.
void Tween::MarkKilled() {
    _killed = true;
    ++_version;
    if (++_generation == 0) {
        _generation = 1; // 0 is the generation of an empty handle
    }
}

void Tween::Release() {
    // Drops what the callbacks and accessors captured; keeps the entry buffer for the next sequence.
    _inUse = false;
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onStepComplete = nullptr;
    _onComplete = nullptr;
    _onKill = nullptr;
    _customEase = nullptr;
    _track = std::monostate{};
    _entries.clear();
}

// Reads _duration, so the track must be set first. Vibrato 10 over 0.5 seconds gives 5 segments;
// over 0.1 seconds it gives 1, which is raised to 2, since a single segment has only its two
// resting ends and no swing between them.
void Tween::SetPunch(int vibrato, float elasticity) {
    _punchVibrato = std::max(1, vibrato);
    _punchElasticity = std::clamp(elasticity, 0.0f, 1.0f);
    _punchSegments =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(_punchVibrato) * _duration)));
}

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    _ease = ease;
    _overshoot = overshootOrAmplitude;
    _period = period;
    // EaseAt prefers a custom ease whenever there is one, so it has to go for the named ease to
    // count.
    _customEase = nullptr;
}

void Tween::SetEase(EaseFunction ease) {
    // The named ease and its parameters stay stored underneath and come back into use if an empty
    // function is given.
    _customEase = std::move(ease);
}

void Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1, meaning endless, and 0 becomes 1, so a tween has at
    // least one loop to play.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void Tween::FireKill() {
    if (_silenced || !_onKill) {
        return;
    }
    // Emptied before the call, so a callback that leads back here finds nothing to run a second
    // time. The explicit null is needed because a moved-from std::function may still hold
    // something.
    std::function<void()> callback = std::move(_onKill);
    _onKill = nullptr;
    CallSafely(callback);
}

void Tween::From(bool relative, bool setImmediately) {
    _from = FromMode::FromEnd;
    _fromRelative = relative;
    if (setImmediately) {
        // Capture has to come first: it reads the current value as the end, and ApplyValue then
        // overwrites that value with the start. It also marks the tween captured, so GotoState
        // will not read the moved value again later.
        Capture();
        ApplyValue(0, 0.0f);
    }
}

template <class T> bool Tween::FromValue(T value, bool relative, bool setImmediately) {
    // Finds the track only if the tween animates exactly this type. Otherwise it returns false
    // before anything has changed, which the handle turns into a warning.
    auto* track = std::get_if<TweenTrack<T>>(&_track);
    if (track == nullptr) {
        return false;
    }
    track->FromValue = value;
    _from = FromMode::FromValue;
    _fromRelative = relative;
    if (setImmediately) {
        Capture();
        ApplyValue(0, 0.0f);
    }
    return true;
}

// The template body lives in this file, so other files can link only against the value types
// listed here.
template bool Tween::FromValue<float>(float, bool, bool);
template bool Tween::FromValue<Vector2>(Vector2, bool, bool);
template bool Tween::FromValue<Vector3>(Vector3, bool, bool);
template bool Tween::FromValue<Color>(Color, bool, bool);

float Tween::NestedLength() const {
    // A delay of 0.5 and 3 loops of 2 seconds take 6.5 seconds.
    return _delay + static_cast<float>(std::max(1, _loops)) * _duration;
}

float Tween::Elapsed(bool includeLoops) const {
    // GotoState stores position 0 for a finished tween, so the plain position would read as no
    // time at all; a finished loop reports its whole duration instead.
    if (_complete) {
        return includeLoops ? static_cast<float>(_loops) * _duration : _duration;
    }
    return includeLoops ? static_cast<float>(_completedLoops) * _duration + _position : _position;
}

void Tween::AddEntry(float start, float length, std::uint32_t child, std::function<void()> callback) {
    _entries.push_back({start, length, child, std::move(callback)});
    // The timeline only ever grows: an entry at 3 lasting 2 stretches a 4 second timeline to 5,
    // while one at 1 lasting 2 changes nothing.
    ExtendDuration(start + length);
}

void Tween::ShiftEntries(float seconds) {
    for (auto& entry : _entries) {
        entry.Start += seconds;
    }
    _duration += seconds;
}

void Tween::PrepareForNesting() {
    if (_loops < 0) {
        Debug::LogWarning("Tweens: a tween with endless loops cannot be nested in a sequence; it plays once");
        // A parent needs a finite length to give the child its place, so endless is cut to a
        // single loop.
        _loops = 1;
    }
    _delayDone = true; // the delay is part of its place on the sequence's timeline
}

bool Tween::Advance(TweenManager& manager, float deltaTime) {
    if (!_delayDone) {
        _delayElapsed += deltaTime;
        if (_delayElapsed < _delay) {
            return true;
        }
        // Time left over after the delay is played in the same step: with a delay of 1, 0.9
        // already waited and a step of 0.3, the tween starts 0.2 seconds in.
        deltaTime = _delayElapsed - _delay;
        _delayDone = true;
    }
    // An empty loop cannot be split, as that would divide by zero, so the tween goes straight to
    // its end.
    if (_duration <= 0.0f) {
        return GotoState(manager, AllLoops, 0.0f, false);
    }
    float position = _position + deltaTime;
    int completed = _completedLoops;
    // A step may cross several loops: from 0.8 in a loop of 1 second, a step of 1.5 adds 2 loops
    // and leaves position 0.3.
    if (position >= _duration) {
        float loops = 0.0f;
        SplitLoops(position, _duration, loops, position);
        completed = AddLoops(completed, loops);
    }
    return GotoState(manager, completed, position, false);
}

bool Tween::GotoEnd(TweenManager& manager) {
    // Without this a tween completed during its delay would go on waiting at the next Advance.
    _delayDone = true;
    return GotoState(manager, AllLoops, 0.0f, false);
}

bool Tween::GotoTime(TweenManager& manager, float time, float length, bool silent) {
    // The end is decided by the stored length rather than by dividing, so rounding cannot leave
    // the last loop a hair short when the parent reaches it. With loops of 2 seconds and a length
    // of 6, time 5 gives 2 loops and position 1.
    if (_duration <= 0.0f || time >= length) {
        return GotoState(manager, AllLoops, 0.0f, silent);
    }
    float loops = 0.0f;
    float position = 0.0f;
    SplitLoops(std::max(0.0f, time), _duration, loops, position);
    return GotoState(manager, AddLoops(0, loops), position, silent);
}

bool Tween::GotoState(TweenManager& manager, int completedLoops, float position, bool silent) {
    // Entering bumps the version, so if a callback moves this same tween again, the outer call
    // finds its own guard stale and leaves the newer state in place.
    Guard guard = Enter();
    if (!_captured) {
        Capture();
        // Capturing runs the getter, which is outside code and may have killed or moved the tween.
        if (guard.Stale()) {
            return false;
        }
    }
    if (_loops < 0 && _duration <= 0.0f) {
        _loops = 1; // an endless loop of nothing would never end a frame
    }
    if (!_started) {
        // Set before the callback runs, so a callback that moves the tween does not start it
        // twice.
        _started = true;
        if (!Fire(_onStart, silent, guard)) {
            return false;
        }
    }
    bool finished = _loops >= 0 && completedLoops >= _loops;
    int loopIndex = completedLoops;
    // A finished tween shows the end of its last loop, not the start of one more: with 3 loops, a
    // count of 3 or above becomes loop index 2 shown at its full duration.
    if (finished) {
        completedLoops = _loops;
        loopIndex = _loops - 1;
        position = 0.0f;
    }
    // Seconds into the loop being shown: the whole loop once finished.
    float shown = finished ? _duration : position;
    // The old values decide below which callbacks are due, so they must be read before being
    // overwritten. The new state is stored before any value is written, so setters and callbacks
    // that ask see the new time.
    int before = _completedLoops;
    bool wasComplete = _complete;
    _completedLoops = completedLoops;
    _position = position;
    _complete = finished;
    // A silenced tween leaves its value and its children alone, but its time still runs, so it can
    // reach its end.
    if (!_silenced) {
        if (_kind == Kind::Tweener) {
            ApplyValue(loopIndex, finished || _duration <= 0.0f ? 1.0f : shown / _duration);
        } else if (!MoveSequence(manager, loopIndex, shown, silent, guard)) {
            return false;
        }
        if (guard.Stale()) {
            return false;
        }
    }
    if (!Fire(_onUpdate, silent, guard)) {
        return false;
    }
    // Runs once for each loop finished in this step, so going from 1 to 3 completed loops fires
    // twice. Moving backwards fires none.
    for (int loop = before; loop < completedLoops && !silent; ++loop) {
        if (!Fire(_onStepComplete, silent, guard)) {
            return false;
        }
    }
    // wasComplete keeps OnComplete from running again when a tween already at its end is sent
    // there once more.
    if (finished && !wasComplete && !Fire(_onComplete, silent, guard)) {
        return false;
    }
    return true;
}

bool Tween::Fire(std::function<void()>& callback, bool silent, const Guard& guard) {
    if (silent || _silenced || !callback) {
        return true;
    }
    // Run a moved-out copy: the callback may replace itself or kill this tween while it runs.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    CallSafely(running);
    // Put back only if the slot still belongs to the same tween and the callback did not install a
    // successor. Being moved in the meantime does not matter here, as the callback is still wanted
    // for later.
    if (_generation == guard.Generation && !callback) {
        callback = std::move(running);
    }
    return !guard.Stale();
}

float Tween::EaseAt(float t) const {
    if (_customEase) {
        return _customEase(t);
    }
    return EvaluateEase(_ease, t, _overshoot, _period);
}

void Tween::Capture() {
    _captured = true;
    if (_kind == Kind::Sequence) {
        // Only the entries are put in order here; each nested tween captures its own start when
        // the timeline reaches it.
        PrepareSequence();
        return;
    }
    std::visit(
        [this](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (!std::is_same_v<Track, std::monostate>) {
                CaptureTrack(track);
            }
        },
        _track);
}

template <class T> void Tween::CaptureTrack(TweenTrack<T>& track) {
    T current = track.Getter ? track.Getter() : T{};
    // A punch ends where it began, so Target is not an end but the size of the swing, which
    // PunchWave scales.
    if (_motion == Motion::Punch) {
        track.Start = current;
        track.End = current;
        track.Change = track.Target;
        return;
    }
    // A LocalAxisAdd rotation reads its target as an amount to add, just as a relative tween does.
    bool addToStart = _relative || (_motion == Motion::Rotation && _rotateMode == RotateMode::LocalAxisAdd);
    // With a current value of 5 and a target of 3, a plain tween runs 5 to 3 and a relative one 5
    // to 8. FromEnd runs 3 to 5, or 8 to 5 when relative. FromValue replaces the start and keeps
    // the target as the end, or as the amount added to that start.
    switch (_from) {
    case FromMode::None:
        track.Start = current;
        track.End = addToStart ? current + track.Target : track.Target;
        break;
    case FromMode::FromEnd:
        track.End = current;
        track.Start = _fromRelative ? current + track.Target : track.Target;
        break;
    case FromMode::FromValue:
        track.Start = _fromRelative ? current + track.FromValue : track.FromValue;
        track.End = addToStart ? track.Start + track.Target : track.Target;
        break;
    }
    track.Change = track.End - track.Start;
    if (_motion == Motion::Rotation && _rotateMode == RotateMode::Fast) {
        // From 350 to 10 degrees the change of -340 becomes 20, so the turn passes through 360.
        // End keeps the asked-for 10, which ApplyTrack writes at the finish.
        track.Change = WrapAngles(track.Change);
    }
}

void Tween::ApplyValue(int loopIndex, float t) {
    // A backward yoyo loop mirrors time before easing, so it retraces the same curve: a quarter
    // into loop 1 shows the value of three quarters into loop 0.
    float eased = EaseAt(IsForwardLoop(loopIndex) ? t : 1.0f - t);
    int increments = _loopType == LoopType::Incremental ? loopIndex : 0;
    std::visit(
        [&](auto& track) {
            using Track = std::decay_t<decltype(track)>;
            if constexpr (!std::is_same_v<Track, std::monostate>) {
                ApplyTrack(track, eased, increments);
            }
        },
        _track);
}

template <class T> void Tween::ApplyTrack(TweenTrack<T>& track, float eased, int increments) {
    T value{};
    if (_motion == Motion::Punch) {
        value = track.Start + track.Change * PunchWave(eased);
    } else if (eased == 1.0f && increments == 0) {
        value = track.End; // exactly the end asked for (a shortest-way turn lands on the given angles)
    } else {
        // Each incremental loop starts one whole change further on: with start 0, change 10 and 2
        // loops done, halfway gives 25.
        value = track.Start + track.Change * (eased + static_cast<float>(increments));
    }
    if (_snapping) {
        value = Snap(value);
    }
    if (track.Setter) {
        track.Setter(value);
    }
}

// The punch path: out to the punch, back past the start by `elasticity` of it, out again, each swing
// smaller, and home at the end. Waypoints are evenly spaced in (eased) time.
float Tween::PunchWave(float t) const {
    if (t <= 0.0f || t >= 1.0f) {
        return 0.0f;
    }
    int n = _punchSegments;
    auto waypoint = [&](int i) {
        if (i <= 0 || i >= n) {
            return 0.0f;
        }
        // With 5 segments and elasticity 1 the waypoints are 0, 1, -0.75, 0.5, -0.25 and 0;
        // elasticity 0.5 halves the negative ones.
        float decay = static_cast<float>(n - i) / static_cast<float>(n - 1);
        return (i & 1) != 0 ? decay : -_punchElasticity * decay;
    };
    float x = t * static_cast<float>(n);
    // Rounding may bring x up to n, so k is held to the last segment. With the waypoints above, t
    // = 0.3 gives x = 1.5 and a result of 0.125.
    int k = std::min(static_cast<int>(x), n - 1);
    float f = x - static_cast<float>(k);
    return waypoint(k) + (waypoint(k + 1) - waypoint(k)) * f;
}

void Tween::PrepareSequence() {
    // MoveTimeline stops at the first entry past its goal, so it needs this order. The stable sort
    // keeps entries with equal starts in the order they were added.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const SequenceEntry& a, const SequenceEntry& b) { return a.Start < b.Start; });
    _timeline = -1.0f;
    _appliedLoop = 0;
}

bool Tween::MoveSequence(TweenManager& manager, int loopIndex, float position, bool silent,
                         const Guard& guard) {
    // A linear timeline stays in seconds, so that callbacks placed at a time run exactly when it is reached.
    auto timelineAt = [&](int loop, float seconds) {
        bool forward = IsForwardLoop(loop);
        if (!_customEase && _ease == Ease::Linear) {
            // One second into a backward loop of a 4 second timeline is second 3.
            return forward ? seconds : _duration - seconds;
        }
        float u = _duration > 0.0f ? seconds / _duration : 1.0f;
        // Eases that overshoot would point outside the timeline, so the result is clamped to it.
        return std::clamp(EaseAt(forward ? u : 1.0f - u), 0.0f, 1.0f) * _duration;
    };
    auto loopStart = [&](int loop) { return IsForwardLoop(loop) ? 0.0f : _duration; };
    auto loopEnd = [&](int loop) { return IsForwardLoop(loop) ? _duration : 0.0f; };
    float target = timelineAt(loopIndex, position);
    if (loopIndex == _appliedLoop) {
        return MoveTimeline(manager, target, silent, guard);
    }

    if (loopIndex > _appliedLoop) {
        // Play out the loop being left, then enter the new one from its start. Loops skipped over in a
        // single step only count; their callbacks do not run.
        if (!MoveTimeline(manager, loopEnd(_appliedLoop), silent, guard)) {
            return false;
        }
        _appliedLoop = loopIndex;
        // Other loop types jump back, so the children are rewound. A yoyo only turns round: from
        // loop 0 to 1 the timeline already stands at the right end, but from 0 to 2 it must first
        // travel back to 0.
        if (_loopType != LoopType::Yoyo) {
            RewindChildren(manager);
            if (guard.Stale()) {
                return false;
            }
        } else if (_timeline != loopStart(loopIndex) &&
                   !MoveTimeline(manager, loopStart(loopIndex), silent, guard)) {
            return false;
        }
        return MoveTimeline(manager, target, silent, guard);
    }

    // Back into an earlier loop: a yoyo sequence above this one is playing it backwards.
    if (!MoveTimeline(manager, loopStart(_appliedLoop), silent, guard)) {
        return false;
    }
    _appliedLoop = loopIndex;
    if (_loopType != LoopType::Yoyo) {
        // Jumps silently to the end, which puts the children where the earlier loop left them, so
        // that the move to the target can then run backwards with its callbacks.
        if (!MoveTimeline(manager, _duration, true, guard)) {
            return false;
        }
    } else if (_timeline != loopEnd(loopIndex) && !MoveTimeline(manager, loopEnd(loopIndex), silent, guard)) {
        return false;
    }
    return MoveTimeline(manager, target, silent, guard);
}

// Moves the timeline from where it stands to `to`: nested tweens in the way are moved to their local time
// and callbacks passed over run, in timeline order going forwards and in reverse order going backwards.
// The timeline position is advanced before each callback so that a callback which moves the sequence
// again does not run twice.
bool Tween::MoveTimeline(TweenManager& manager, float to, bool silent, const Guard& guard) {
    float from = _timeline;
    if (to >= from) {
        for (auto& entry : _entries) {
            if (entry.Start > to) {
                break;
            }
            if (entry.Child == NoIndex) {
                // Going forwards, callbacks run when they lie after `from` and up to and including
                // `to`, so one that ended the last step is not repeated.
                if (entry.Start <= from) {
                    continue;
                }
                _timeline = std::max(_timeline, entry.Start);
                if (!silent && entry.Callback) {
                    CallSafely(entry.Callback);
                    if (guard.Stale()) {
                        return false;
                    }
                }
                continue;
            }
            Tween& child = manager.Slot(entry.Child);
            // Already finished and left behind, so there is nothing to move.
            if (child._complete && from >= entry.Start + entry.Length) {
                continue;
            }
            _timeline = std::max(_timeline, entry.Start);
            // The child's result is ignored on purpose: an interrupted child is no reason to stop,
            // only this sequence's own guard is.
            child.GotoTime(manager, to - entry.Start, entry.Length, silent);
            if (guard.Stale()) {
                return false;
            }
        }
    } else {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            auto& entry = *it;
            if (entry.Start > from) {
                continue;
            }
            if (entry.Child == NoIndex) {
                // The mirrored window: going from 3 to 1, a callback at 1 runs and one at 3 does
                // not.
                if (entry.Start >= from || entry.Start < to) {
                    continue;
                }
                _timeline = std::min(_timeline, entry.Start);
                if (!silent && entry.Callback) {
                    CallSafely(entry.Callback);
                    if (guard.Stale()) {
                        return false;
                    }
                }
                continue;
            }
            Tween& child = manager.Slot(entry.Child);
            // A child that never captured has nothing to undo, and one whose end is not after `to`
            // stays finished.
            if (!child._captured || to >= entry.Start + entry.Length) {
                continue;
            }
            if (to < entry.Start) {
                child.Rewind(manager);
            } else {
                child.GotoTime(manager, to - entry.Start, entry.Length, silent);
            }
            if (guard.Stale()) {
                return false;
            }
        }
    }
    _timeline = to;
    return true;
}

void Tween::Rewind(TweenManager& manager) {
    // Without a captured start the value was never touched, and applying a start would write a
    // meaningless one. _captured and _started stay set, so a replay uses the same start and does
    // not fire OnStart again.
    if (!_captured) {
        return;
    }
    if (_kind == Kind::Sequence) {
        if (!_silenced) {
            RewindChildren(manager);
        }
        _appliedLoop = 0;
    } else if (!_silenced) {
        ApplyValue(0, 0.0f);
    }
    _completedLoops = 0;
    _position = 0.0f;
    _complete = false;
}

// Puts every nested tween back at its start, the later ones first so that the earliest start wins when
// several animate the same value.
void Tween::RewindChildren(TweenManager& manager) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->Child != NoIndex) {
            manager.Slot(it->Child).Rewind(manager);
        }
    }
    _timeline = -1.0f;
}

} // namespace engine
