#pragma once
// One slot of the tween manager's pool: either a tweener, which drives a value through a getter and setter
// from a start captured when it begins playing to an end, or a sequence, which plays nested tweens and
// callbacks on a timeline. Game code never holds a Tween: it holds a generation-checked TweenHandle or
// Sequence. Invariants: a slot's generation changes when it is killed, so old handles stop resolving; a
// killed slot is recycled only when no manager operation is running, so a Tween& held across a callback
// stays valid; after every callback playback re-checks that nobody killed or moved the tween meanwhile.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class TweenManager;

class Tween {
public:
    enum class Kind : std::uint8_t { Tweener, Sequence };
    enum class Motion : std::uint8_t { Lerp, Rotation, Punch };
    static constexpr std::uint32_t NoIndex = 0xffffffffu;

    // One item of a sequence's timeline: a nested tween or a callback.
    struct SequenceEntry {
        float Start = 0.0f;  // seconds on the timeline, the nested tween's own delay included
        float Length = 0.0f; // the nested tween's duration times its loops; 0 for a callback
        std::uint32_t Child = NoIndex;
        std::function<void()> Callback;
    };

    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Pool bookkeeping (TweenManager).
    void Activate(Kind kind, std::uint32_t index, Ease ease);
    void MarkKilled();
    void Release();
    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    bool InUse() const { return _inUse; }
    bool Killed() const { return _killed; }
    Kind GetKind() const { return _kind; }
    bool IsSequence() const { return _kind == Kind::Sequence; }
    bool IsNested() const { return _parent != NoIndex; }
    std::uint32_t Parent() const { return _parent; }
    void SetParent(std::uint32_t parent) { _parent = parent; }

    // Target filing (TweenManager keeps the per-target lists).
    TweenTarget Target() const { return _target; }
    void SetTargetKey(TweenTarget target) { _target = target; }
    std::uint32_t TargetPrev() const { return _targetPrev; }
    std::uint32_t TargetNext() const { return _targetNext; }
    void SetTargetPrev(std::uint32_t prev) { _targetPrev = prev; }
    void SetTargetNext(std::uint32_t next) { _targetNext = next; }
    // The target died: nothing of this tween may touch it again, not even its callbacks.
    void Silence() { _silenced = true; }

    // Settings.
    template <class T> void SetTrack(TweenTrack<T> track, float duration, Motion motion) {
        _track = std::move(track);
        _duration = duration > 0.0f ? duration : 0.0f;
        _motion = motion;
    }
    void SetRotateMode(RotateMode mode) { _rotateMode = mode; }
    void SetPunch(int vibrato, float elasticity);
    void SetEase(Ease ease, float overshootOrAmplitude, float period);
    void SetEase(EaseFunction ease);
    void SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; }
    void SetLoops(int loops, LoopType type);
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    void SetRelative(bool relative) { _relative = relative; }
    void SetSnapping(bool snapping) { _snapping = snapping; }
    void SetPaused(bool paused) { _paused = paused; }
    std::function<void()>& OnStartSlot() { return _onStart; }
    std::function<void()>& OnUpdateSlot() { return _onUpdate; }
    std::function<void()>& OnStepCompleteSlot() { return _onStepComplete; }
    std::function<void()>& OnCompleteSlot() { return _onComplete; }
    std::function<void()>& OnKillSlot() { return _onKill; }

    // From variants: the value given at creation becomes the start and the current value the end.
    // `setImmediately` captures both and moves the value to the start now, not when playing begins.
    void From(bool relative, bool setImmediately);
    template <class T> bool FromValue(T value, bool relative, bool setImmediately);

    // State.
    // Has begun playing (its delay is over, or its sequence reached it).
    bool HasPlayed() const { return _started; }
    bool IsComplete() const { return _complete; }
    bool IsPaused() const { return _paused; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    float TimeScale() const { return _timeScale; }
    bool IsEndless() const { return _loops < 0; }
    int Loops() const { return _loops; }
    int CompletedLoops() const { return _completedLoops; }
    float Delay() const { return _delay; }
    // Duration of one loop (for a sequence: of its timeline).
    float LoopDuration() const { return _duration; }
    // Delay plus every loop: the room the tween takes when nested in a sequence (endless counts once).
    float NestedLength() const;
    float Elapsed(bool includeLoops) const;

    // Sequence building (TweenManager checks the handles first).
    void AddEntry(float start, float length, std::uint32_t child, std::function<void()> callback);
    void ShiftEntries(float seconds);
    float LastInsertTime() const { return _lastInsert; }
    void SetLastInsertTime(float time) { _lastInsert = time; }
    void ExtendDuration(float end) {
        if (end > _duration) _duration = end;
    }
    const std::vector<SequenceEntry>& Entries() const { return _entries; }
    // Folds the tween's delay into its place on a sequence's timeline.
    void PrepareForNesting();

    // Playback. Each returns false when a callback killed or moved this tween meanwhile; the caller then
    // leaves it alone, as whoever interrupted it has already put it where it belongs.
    bool Advance(TweenManager& manager, float deltaTime);
    bool GotoEnd(TweenManager& manager);
    // Runs OnKill once (not for a silenced tween).
    void FireKill();
    // Runs a callback; a failure is logged and does not stop the tweens.
    static void CallSafely(std::function<void()>& callback);

private:
    struct Guard {
        const Tween* Self;
        std::uint32_t Generation;
        std::uint32_t Version;
        bool Stale() const { return Self->_generation != Generation || Self->_version != Version; }
    };

    Guard Enter() { return {this, _generation, ++_version}; }
    bool Fire(std::function<void()>& callback, bool silent, const Guard& guard);
    float EaseAt(float t) const;
    void Capture();
    template <class T> void CaptureTrack(TweenTrack<T>& track);
    void PrepareSequence();
    // Moves a nested tween to `time` seconds of its `length` on the sequence's timeline.
    bool GotoTime(TweenManager& manager, float time, float length, bool silent);
    bool GotoState(TweenManager& manager, int completedLoops, float position, bool silent);
    void ApplyValue(int loopIndex, float t);
    template <class T> void ApplyTrack(TweenTrack<T>& track, float eased, int increments);
    float PunchWave(float t) const;
    bool MoveSequence(TweenManager& manager, int loopIndex, float position, bool silent, const Guard& guard);
    bool MoveTimeline(TweenManager& manager, float to, bool silent, const Guard& guard);
    void Rewind(TweenManager& manager);
    void RewindChildren(TweenManager& manager);
    bool IsForwardLoop(int loopIndex) const { return _loopType != LoopType::Yoyo || (loopIndex & 1) == 0; }

    // Pool.
    std::uint32_t _index = NoIndex;
    std::uint32_t _generation = 1;
    std::uint32_t _version = 0;
    bool _inUse = false;
    bool _killed = false;
    Kind _kind = Kind::Tweener;
    std::uint32_t _parent = NoIndex;
    TweenTarget _target = nullptr;
    std::uint32_t _targetPrev = NoIndex;
    std::uint32_t _targetNext = NoIndex;

    // Settings.
    float _duration = 0.0f;
    float _delay = 0.0f;
    float _timeScale = 1.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    float _overshoot = DefaultEaseOvershoot;
    float _period = DefaultEasePeriod;
    EaseFunction _customEase;
    bool _ignoreTimeScale = false;
    bool _paused = false;
    bool _relative = false;
    bool _snapping = false;
    bool _silenced = false;
    enum class FromMode : std::uint8_t { None, FromEnd, FromValue };
    FromMode _from = FromMode::None;
    bool _fromRelative = false;
    Motion _motion = Motion::Lerp;
    RotateMode _rotateMode = RotateMode::Fast;
    int _punchVibrato = 10;
    float _punchElasticity = 1.0f;
    int _punchSegments = 2;

    // Playback state.
    float _delayElapsed = 0.0f;
    bool _delayDone = false;
    bool _captured = false;
    bool _started = false;
    bool _complete = false;
    int _completedLoops = 0;
    float _position = 0.0f;

    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onStepComplete;
    std::function<void()> _onComplete;
    std::function<void()> _onKill;

    TweenTrackVariant _track;

    // Sequence timeline: entries sorted by start once playing begins; -1 is "before the start", so that
    // callbacks at 0 fire on the first step of each loop.
    std::vector<SequenceEntry> _entries;
    float _lastInsert = 0.0f;
    float _timeline = -1.0f;
    int _appliedLoop = 0;

    friend class TweenManager;
};

} // namespace engine
