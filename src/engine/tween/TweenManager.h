#pragma once
// Owns and plays every tween: creates tweeners and sequences, advances them once per frame from the frame
// loop, and finds, completes or kills them by the target they are filed under. Storage is a pool of slots
// in fixed-size chunks, reserved for the capacity set at start-up; going past the capacity grows the pool
// and logs a warning. Invariants: a slot never moves in memory; a killed slot goes back to the free list
// only when no operation of the manager is running (so callbacks may kill, complete or create tweens at
// any moment); tweens are advanced in creation order, and a tween created during Update first moves on the
// next Update. Main thread only.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TweenManager {
public:
    static constexpr int DefaultTweenCapacity = 200;
    static constexpr int DefaultSequenceCapacity = 50;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens of a value from the one the getter gives when playing begins (after the delay) to `end`.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                   float duration);
    TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                   float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                   float duration);
    // Euler angles in degrees; `mode` picks the shortest or the full way.
    TweenHandle ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                           float duration, RotateMode mode = RotateMode::Fast);
    TweenHandle ToRotation(std::function<float()> getter, std::function<void(float)> setter, float end,
                           float duration, RotateMode mode = RotateMode::Fast);
    // Shakes the value out towards start + punch and back, `vibrato` swings per second, each one smaller;
    // `elasticity` (0..1) is how far the swings go back past the start. Ends where it began.
    TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);
    // Calls `callback` after `delay` seconds, as a tween (it can be filed under a target and killed).
    TweenHandle DelayedCall(float delay, std::function<void()> callback);
    Sequence NewSequence();

    // One frame: tweens set to ignore the time scale use the unscaled time.
    void Update(float deltaScaled, float deltaUnscaled);

    // By target; nested tweens are reached through their sequence. Each returns how many it affected.
    int Kill(TweenTarget target, bool complete = false);
    int Complete(TweenTarget target);
    int Pause(TweenTarget target);
    int Play(TweenTarget target);
    bool IsTweening(TweenTarget target) const;
    bool IsPlaying(TweenTarget target) const;
    int KillAll(bool complete = false);
    // The engine calls this when the object behind `target` is destroyed: its tweens die without any
    // callback, and tweens nested in a sequence stop touching it while the sequence plays on.
    void TargetDestroyed(TweenTarget target);

    void SetTweensCapacity(int tweens, int sequences);
    int TweenCapacity() const { return _tweenCapacity; }
    int SequenceCapacity() const { return _sequenceCapacity; }
    // Live tweeners (nested ones included) and sequences.
    int ActiveTweens() const { return _liveTweens; }
    int ActiveSequences() const { return _liveSequences; }
    std::size_t SlotCount() const { return _chunks.size() * ChunkSize; }

    // Multiplies every tween's time, the ones ignoring the time scale included.
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    float TimeScale() const { return _timeScale; }
    // The ease of new tweeners (sequences play their timeline linearly unless told otherwise).
    void SetDefaultEase(Ease ease) { _defaultEase = ease; }
    Ease DefaultEase() const { return _defaultEase; }

private:
    static constexpr std::uint32_t ChunkSize = 64;
    using IdList = std::vector<std::pair<std::uint32_t, std::uint32_t>>; // (slot, generation)

    // Counts operations in progress; the last one to end recycles the slots killed meanwhile.
    class Busy {
    public:
        explicit Busy(TweenManager& manager) : _manager(manager) { ++_manager._busy; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenManager& _manager;
    };

    // A scratch list per nesting depth, so that a callback running inside Kill(target) can itself kill
    // by target.
    class Scratch {
    public:
        explicit Scratch(TweenManager& manager);
        ~Scratch() { --_manager._scratchDepth; }
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        IdList& List() { return _list; }

    private:
        TweenManager& _manager;
        IdList& _list;
    };

    Tween& Slot(std::uint32_t index) { return _chunks[index / ChunkSize][index % ChunkSize]; }
    const Tween& Slot(std::uint32_t index) const { return _chunks[index / ChunkSize][index % ChunkSize]; }
    Tween* Resolve(std::uint32_t index, std::uint32_t generation);
    const Tween* Resolve(std::uint32_t index, std::uint32_t generation) const;
    Tween* ResolveRoot(std::uint32_t index, std::uint32_t generation, const char* operation);
    bool IsPlaying(const Tween& tween) const;

    std::uint32_t Allocate(Tween::Kind kind);
    void GrowCapacity(int& capacity, const char* what);
    void EnsureSlots(std::size_t count);
    template <class T>
    TweenHandle CreateTweener(std::function<T()> getter, std::function<void(T)> setter, T target,
                              float duration, Tween::Motion motion);
    TweenHandle HandleOf(const Tween& tween) { return TweenHandle(this, tween.Index(), tween.Generation()); }

    void AdvanceRoot(Tween& tween, float deltaTime);
    bool CompleteRoot(Tween& tween);
    void KillTween(Tween& tween, bool callbacks);
    // Kills the listed top-level tweens that still exist (completing them first when asked); returns how
    // many.
    int KillListed(const IdList& list, bool complete);
    void Flush();

    void LinkTarget(Tween& tween, TweenTarget target);
    void UnlinkTarget(Tween& tween);
    void CollectTarget(TweenTarget target, bool rootsOnly, IdList& out) const;

    // Sequence building, checked here so that misuse is reported in one place.
    enum class Placement { Append, Prepend, Join, At };
    // Where in the sequence's timeline a placement starts; a prepend starts at 0 (after the shift).
    static float PlacementTime(const Tween& sequence, Placement placement, float position);
    Tween* EditableSequence(const Sequence& sequence);
    Tween* NestableChild(Tween& sequence, const TweenHandle& child);
    void PlaceChild(const Sequence& sequence, const TweenHandle& child, Placement placement, float position);
    void PlaceCallback(const Sequence& sequence, std::function<void()> callback, Placement placement,
                       float position);
    void PlaceInterval(const Sequence& sequence, float seconds, Placement placement);

    std::vector<std::unique_ptr<Tween[]>> _chunks;
    std::vector<std::uint32_t> _free;    // next slot to use at the back
    std::vector<std::uint32_t> _active;  // root tweens in creation order
    std::vector<std::uint32_t> _pending; // killed slots waiting for the end of the running operation
    std::vector<std::uint32_t> _releasing;
    std::unordered_map<TweenTarget, std::uint32_t> _targetHeads;
    std::deque<IdList> _scratch;
    std::size_t _scratchDepth = 0;
    int _busy = 0;
    bool _needsCompaction = false;
    int _tweenCapacity = DefaultTweenCapacity;
    int _sequenceCapacity = DefaultSequenceCapacity;
    int _liveTweens = 0;
    int _liveSequences = 0;
    float _timeScale = 1.0f;
    Ease _defaultEase = Ease::OutQuad;

    template <class> friend class TweenControls;
    friend class TweenHandle;
    friend class Sequence;
    friend class Tween;
};

} // namespace engine
