/*
 * Owns a pool of tweens and plays them: creation takes a free slot and lists it in _active, Update
 * advances the roots in that list, and a tween that finishes, fails or is killed is marked dead at
 * once. Its slot is recycled only by Flush, when the outermost Busy scope ends, so callbacks may
 * create and kill tweens while a loop runs. Calls by target walk linked lists threaded through the
 * tweens, copy out index and generation, and resolve each again where callbacks may have
 * intervened. Nested tweens are left to their sequence and die with it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/log/Debug.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace engine {

// Only the outermost scope flushes. A callback that kills by target from inside Update closes an
// inner scope, and a flush there would shrink _active and recycle slots under the running loop.
TweenManager::Busy::~Busy() {
    if (--_manager._busy == 0) {
        _manager.Flush();
    }
}

// There is one list per nesting depth, kept for reuse. A callback that kills by target while an
// outer Kill walks its list gets the next one, so the outer list stays intact.
TweenManager::Scratch::Scratch(TweenManager& manager)
    : _manager(manager),
      _list(manager._scratchDepth < manager._scratch.size() ? manager._scratch[manager._scratchDepth]
                                                            : manager._scratch.emplace_back()) {
    ++_manager._scratchDepth;
    _list.clear();
}

TweenManager::TweenManager() {
    SetTweensCapacity(DefaultTweenCapacity, DefaultSequenceCapacity);
}

TweenManager::~TweenManager() = default;

// ---- creation ----

template <class T>
TweenHandle TweenManager::CreateTweener(std::function<T()> getter, std::function<void(T)> setter, T target,
                                        float duration, Tween::Motion motion) {
    // The reference survives the creation of further tweens: the pool grows by whole chunks held
    // by pointer, so a Tween never moves.
    Tween& tween = Slot(Allocate(Tween::Kind::Tweener));
    TweenTrack<T> track;
    track.Getter = std::move(getter);
    track.Setter = std::move(setter);
    track.Target = target;
    tween.SetTrack(std::move(track), duration, motion);
    return HandleOf(tween);
}

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
    return CreateTweener(std::move(getter), std::move(setter), end, duration, Tween::Motion::Lerp);
}

TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                             Vector2 end, float duration) {
    return CreateTweener(std::move(getter), std::move(setter), end, duration, Tween::Motion::Lerp);
}

TweenHandle TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             Vector3 end, float duration) {
    return CreateTweener(std::move(getter), std::move(setter), end, duration, Tween::Motion::Lerp);
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                             float duration) {
    return CreateTweener(std::move(getter), std::move(setter), end, duration, Tween::Motion::Lerp);
}

TweenHandle TweenManager::ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                     Vector3 end, float duration, RotateMode mode) {
    TweenHandle handle =
        CreateTweener(std::move(getter), std::move(setter), end, duration, Tween::Motion::Rotation);
    // The tween was created just above, so its index is used directly, without the generation
    // check of Resolve.
    Slot(handle._index).SetRotateMode(mode);
    return handle;
}

TweenHandle TweenManager::ToRotation(std::function<float()> getter, std::function<void(float)> setter,
                                     float end, float duration, RotateMode mode) {
    TweenHandle handle =
        CreateTweener(std::move(getter), std::move(setter), end, duration, Tween::Motion::Rotation);
    Slot(handle._index).SetRotateMode(mode);
    return handle;
}

TweenHandle TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                Vector3 punch, float duration, int vibrato, float elasticity) {
    TweenHandle handle =
        CreateTweener(std::move(getter), std::move(setter), punch, duration, Tween::Motion::Punch);
    // The punch vector travels as the track's target; vibrato and elasticity have no place in the
    // track and are set on the tween.
    Slot(handle._index).SetPunch(vibrato, elasticity);
    return handle;
}

TweenHandle TweenManager::Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                                Vector2 punch, float duration, int vibrato, float elasticity) {
    TweenHandle handle =
        CreateTweener(std::move(getter), std::move(setter), punch, duration, Tween::Motion::Punch);
    Slot(handle._index).SetPunch(vibrato, elasticity);
    return handle;
}

// No track is set: the delay and the completion callback are all there is. KillTween fires only
// the kill callback, so killing the tween before it completes drops the call.
TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> callback) {
    Tween& tween = Slot(Allocate(Tween::Kind::Tweener));
    tween.SetDelay(delay);
    tween.OnCompleteSlot() = std::move(callback);
    return HandleOf(tween);
}

Sequence TweenManager::NewSequence() {
    Tween& tween = Slot(Allocate(Tween::Kind::Sequence));
    return Sequence(this, tween.Index(), tween.Generation());
}

// ---- pool ----

std::uint32_t TweenManager::Allocate(Tween::Kind kind) {
    bool sequence = kind == Tween::Kind::Sequence;
    int& live = sequence ? _liveSequences : _liveTweens;
    int& capacity = sequence ? _sequenceCapacity : _tweenCapacity;
    // A capacity is a threshold for the warning, not a limit: passing it grows the pool and the
    // tween is still created.
    if (live >= capacity) {
        GrowCapacity(capacity, sequence ? "sequences" : "tweens");
    }
    ++live;
    // A kill lowers the live count at once, but the slot returns only in Flush. With many kills
    // and creations inside one Busy scope, _free can run empty while the count is still below
    // capacity.
    if (_free.empty()) {
        EnsureSlots(SlotCount() + ChunkSize);
    }
    std::uint32_t index = _free.back();
    _free.pop_back();
    // A sequence starts out linear whatever the default ease is, so the default shapes single
    // tweens and does not also bend the time of the sequence around them.
    Slot(index).Activate(kind, index, sequence ? Ease::Linear : _defaultEase);
    _active.push_back(index);
    return index;
}

void TweenManager::GrowCapacity(int& capacity, const char* what) {
    // Doubles, but adds at least 16: 200 becomes 400, while 10 becomes 26.
    int grown = std::max(capacity * 2, capacity + 16);
    Debug::LogWarning(
        fmt::format("Tweens: more than {0} {1} at once; the capacity grows to {2} {1} (set it at "
                    "start-up with SetTweensCapacity)",
                    capacity, what, grown));
    // The reference points at _tweenCapacity or _sequenceCapacity, so it must be updated before
    // the sum below is taken.
    capacity = grown;
    EnsureSlots(static_cast<std::size_t>(_tweenCapacity) + static_cast<std::size_t>(_sequenceCapacity));
}

// Grows the pool to at least `count` slots, rounded up to whole chunks. It never shrinks, so
// indices handed out earlier stay valid.
void TweenManager::EnsureSlots(std::size_t count) {
    if (SlotCount() >= count) {
        return;
    }
    std::vector<std::uint32_t> added;
    while (SlotCount() < count) {
        auto first = static_cast<std::uint32_t>(SlotCount());
        _chunks.push_back(std::make_unique<Tween[]>(ChunkSize));
        for (std::uint32_t i = 0; i < ChunkSize; ++i) {
            added.push_back(first + i);
        }
    }
    // The new slots come after the free ones already waiting, lowest index first.
    std::reverse(added.begin(), added.end());
    // Allocate pops from the back, so the front is used last. With slot 5 waiting and 8, 9 and 10
    // new, the vector reads 10, 9, 8, 5 and gives out 5 first, then 8.
    _free.insert(_free.begin(), added.begin(), added.end());
    // A slot is in _active at most once, because Flush removes a dead index before the slot can be
    // handed out again; room for every slot is therefore enough.
    _active.reserve(SlotCount());
    _pending.reserve(SlotCount());
}

// Both capacities are at least 1. Lower numbers than before release no slots; they only make the
// warning come earlier.
void TweenManager::SetTweensCapacity(int tweens, int sequences) {
    _tweenCapacity = std::max(1, tweens);
    _sequenceCapacity = std::max(1, sequences);
    EnsureSlots(static_cast<std::size_t>(_tweenCapacity) + static_cast<std::size_t>(_sequenceCapacity));
    _targetHeads.reserve(static_cast<std::size_t>(_tweenCapacity));
}

Tween* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) {
    // A default-constructed handle has index 0, which is a real slot, so generation 0 is what
    // marks it as empty.
    if (generation == 0 || index >= SlotCount()) {
        return nullptr;
    }
    Tween& tween = Slot(index);
    // A killed tween counts as gone although its slot is not released yet, so its own OnKill
    // callback already sees an inactive handle.
    if (!tween.InUse() || tween.Killed() || tween.Generation() != generation) {
        return nullptr;
    }
    return &tween;
}

const Tween* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Resolve(index, generation);
}

// A dead handle gives null silently; only a living nested tween earns the warning.
Tween* TweenManager::ResolveRoot(std::uint32_t index, std::uint32_t generation, const char* operation) {
    Tween* tween = Resolve(index, generation);
    if (tween != nullptr && tween->IsNested()) {
        Debug::LogWarning(fmt::format(
            "Tweens: {} of a tween nested in a sequence is ignored; control the sequence", operation));
        return nullptr;
    }
    return tween;
}

bool TweenManager::IsPlaying(const Tween& tween) const {
    // A pause anywhere up the chain stops the tween, so each ancestor is checked up to the root.
    // The climb ends because a nested sequence accepts no more children, which rules out cycles.
    for (const Tween* t = &tween;; t = &Slot(t->Parent())) {
        if (t->IsPaused()) {
            return false;
        }
        if (!t->IsNested()) {
            return true;
        }
    }
}

// ---- playing ----

void TweenManager::Update(float deltaScaled, float deltaUnscaled) {
    Busy busy(*this);
    // Negative frame times count as zero. The manager's own time scale applies to both clocks, so
    // a tween that ignores the game's time scale still follows this one: 0.02 s at a scale of 0.5
    // advances it by 0.01 s.
    float scaled = std::max(0.0f, deltaScaled) * _timeScale;
    float unscaled = std::max(0.0f, deltaUnscaled) * _timeScale;
    // Tweens created by callbacks during this loop are appended and wait for the next frame.
    std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The index is read afresh each turn, since creation may reallocate _active. Earlier
        // callbacks may have killed or nested a tween further down, and it stays listed until
        // Flush, hence the checks.
        Tween& tween = Slot(_active[i]);
        if (tween.Killed() || tween.IsNested() || tween.IsPaused()) {
            continue;
        }
        AdvanceRoot(tween, tween.IgnoresTimeScale() ? unscaled : scaled);
    }
}

// An exception from one tween's getter, setter or callback ends that tween alone, without its kill
// callback, and the other tweens still get their frame.
void TweenManager::AdvanceRoot(Tween& tween, float deltaTime) {
    try {
        tween.Advance(*this, deltaTime * tween.TimeScale());
    } catch (...) {
        Debug::LogError(
            fmt::format("Tweens: a tween failed and was stopped: {}", Debug::CurrentExceptionText()));
        KillTween(tween, false);
        return;
    }
    // A callback run by Advance may have killed this very tween. Reading it is still valid because
    // the caller's Busy scope holds back the release.
    if (!tween.Killed() && tween.IsComplete()) {
        KillTween(tween, true);
    }
}

// False for an endless tween, which is left playing, and for one that threw, which is killed. True
// also covers a tween that one of its own callbacks killed on the way.
bool TweenManager::CompleteRoot(Tween& tween) {
    if (tween.IsEndless()) {
        return false;
    }
    try {
        tween.GotoEnd(*this);
    } catch (...) {
        Debug::LogError(
            fmt::format("Tweens: a tween failed and was stopped: {}", Debug::CurrentExceptionText()));
        KillTween(tween, false);
        return false;
    }
    if (!tween.Killed() && tween.IsComplete()) {
        KillTween(tween, true);
    }
    return true;
}

void TweenManager::KillTween(Tween& tween, bool callbacks) {
    if (tween.Killed()) {
        return;
    }
    // Marked before anything else: a callback that kills the same tween again then finds nothing
    // to do, and a dying sequence can no longer be edited while its entries are walked below.
    tween.MarkKilled();
    UnlinkTarget(tween);
    --(tween.IsSequence() ? _liveSequences : _liveTweens);
    _pending.push_back(tween.Index());
    _needsCompaction = true;
    if (tween.IsSequence()) {
        for (const auto& entry : tween.Entries()) {
            if (entry.Child != Tween::NoIndex) {
                // Children die with their sequence and under the same callback choice; their kill
                // callbacks run before the sequence's own.
                KillTween(Slot(entry.Child), callbacks);
            }
        }
    }
    if (callbacks) {
        tween.FireKill();
    }
}

void TweenManager::Flush() {
    // Releasing a slot destroys the callbacks it held; if one of those destructors kills more tweens they
    // land in _pending again and the loop takes them too.
    while (_needsCompaction || !_pending.empty()) {
        // Raised so that a destructor which kills tweens does not start a second Flush inside this
        // one; its kills wait for the next turn.
        ++_busy;
        if (_needsCompaction) {
            // Compaction comes before the release, since a freed slot may be handed out again at
            // once and its old index would then stand in _active beside the new one. Nested tweens
            // leave the list too, as their sequence drives them.
            std::erase_if(_active, [this](std::uint32_t index) {
                const Tween& tween = Slot(index);
                return tween.Killed() || tween.IsNested();
            });
            _needsCompaction = false;
        }
        // The swap leaves _pending empty to collect new kills while this batch is released.
        _releasing.swap(_pending);
        for (std::size_t i = 0; i < _releasing.size(); ++i) { // by index: a release may create tweens
            Slot(_releasing[i]).Release();
            // Freed only after Release has returned, so a tween created by a dying callback cannot
            // land in the slot being emptied.
            _free.push_back(_releasing[i]);
        }
        _releasing.clear();
        --_busy;
    }
}

// ---- by target ----

void TweenManager::LinkTarget(Tween& tween, TweenTarget target) {
    if (tween.Target() == target) {
        return;
    }
    UnlinkTarget(tween);
    if (target == nullptr) {
        return;
    }
    tween.SetTargetKey(target);
    tween.SetTargetPrev(Tween::NoIndex);
    auto [head, inserted] = _targetHeads.try_emplace(target, tween.Index());
    if (inserted) {
        tween.SetTargetNext(Tween::NoIndex);
        return;
    }
    Slot(head->second).SetTargetPrev(tween.Index());
    tween.SetTargetNext(head->second);
    head->second = tween.Index();
}

void TweenManager::UnlinkTarget(Tween& tween) {
    TweenTarget target = tween.Target();
    if (target == nullptr) {
        return;
    }
    std::uint32_t prev = tween.TargetPrev();
    std::uint32_t next = tween.TargetNext();
    // Without a predecessor the tween is the head, so the map entry moves to the next one or goes
    // away with the last. A target in the map thus has at least one living tween.
    if (prev != Tween::NoIndex) {
        Slot(prev).SetTargetNext(next);
    } else if (auto head = _targetHeads.find(target); head != _targetHeads.end()) {
        if (next == Tween::NoIndex) {
            _targetHeads.erase(head);
        } else {
            head->second = next;
        }
    }
    if (next != Tween::NoIndex) {
        Slot(next).SetTargetPrev(prev);
    }
    tween.SetTargetKey(nullptr);
    tween.SetTargetPrev(Tween::NoIndex);
    tween.SetTargetNext(Tween::NoIndex);
}

// Copies the ids out first because killing unlinks tweens and would break the walk. `out` must
// come in empty, since the whole list is reversed at the end.
void TweenManager::CollectTarget(TweenTarget target, bool rootsOnly, IdList& out) const {
    auto head = _targetHeads.find(target);
    if (head == _targetHeads.end()) {
        return;
    }
    for (std::uint32_t index = head->second; index != Tween::NoIndex; index = Slot(index).TargetNext()) {
        const Tween& tween = Slot(index);
        if (rootsOnly && tween.IsNested()) {
            continue;
        }
        out.emplace_back(index, tween.Generation());
    }
    std::reverse(out.begin(), out.end()); // the lists are newest first; act on the oldest first
}

int TweenManager::Kill(TweenTarget target, bool complete) {
    if (target == nullptr) {
        return 0;
    }
    // Declared before the scratch list and so destroyed after it: Flush, which may run destructors
    // that kill more tweens, comes when the list is done with.
    Busy busy(*this);
    Scratch scratch(*this);
    CollectTarget(target, true, scratch.List());
    return KillListed(scratch.List(), complete);
}

int TweenManager::Complete(TweenTarget target) {
    if (target == nullptr) {
        return 0;
    }
    Busy busy(*this);
    Scratch scratch(*this);
    CollectTarget(target, true, scratch.List());
    int count = 0;
    for (auto [index, generation] : scratch.List()) {
        // Completing an earlier tween runs callbacks that may kill or nest a later one, so each is
        // looked up again. Endless and failed tweens are not counted.
        Tween* tween = Resolve(index, generation);
        if (tween != nullptr && !tween->IsNested() && CompleteRoot(*tween)) {
            ++count;
        }
    }
    return count;
}

int TweenManager::Pause(TweenTarget target) {
    if (target == nullptr) {
        return 0;
    }
    Scratch scratch(*this);
    CollectTarget(target, true, scratch.List());
    for (auto [index, generation] : scratch.List()) {
        // No tween ends between collecting and this loop, so the slots are used without Resolve.
        // The count returned includes tweens that were already paused.
        Slot(index).SetPaused(true);
    }
    return static_cast<int>(scratch.List().size());
}

int TweenManager::Play(TweenTarget target) {
    if (target == nullptr) {
        return 0;
    }
    Scratch scratch(*this);
    CollectTarget(target, true, scratch.List());
    for (auto [index, generation] : scratch.List()) {
        Slot(index).SetPaused(false);
    }
    return static_cast<int>(scratch.List().size());
}

bool TweenManager::IsTweening(TweenTarget target) const {
    auto head = _targetHeads.find(target);
    if (target == nullptr || head == _targetHeads.end()) {
        return false;
    }
    // Killed tweens are unlinked at once, so whatever is still listed is alive. Paused tweens
    // count here; tweens inside sequences do not.
    for (std::uint32_t index = head->second; index != Tween::NoIndex; index = Slot(index).TargetNext()) {
        if (!Slot(index).IsNested()) {
            return true;
        }
    }
    return false;
}

bool TweenManager::IsPlaying(TweenTarget target) const {
    auto head = _targetHeads.find(target);
    if (target == nullptr || head == _targetHeads.end()) {
        return false;
    }
    for (std::uint32_t index = head->second; index != Tween::NoIndex; index = Slot(index).TargetNext()) {
        const Tween& tween = Slot(index);
        if (!tween.IsNested() && !tween.IsPaused()) {
            return true;
        }
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    Scratch scratch(*this);
    // Collected before the first kill, so tweens that callbacks create meanwhile survive. Dead and
    // nested ones may still be listed here until the next Flush.
    for (std::uint32_t index : _active) {
        const Tween& tween = Slot(index);
        if (!tween.Killed() && !tween.IsNested()) {
            scratch.List().emplace_back(index, tween.Generation());
        }
    }
    return KillListed(scratch.List(), complete);
}

int TweenManager::KillListed(const IdList& list, bool complete) {
    int count = 0;
    for (auto [index, generation] : list) {
        Tween* tween = Resolve(index, generation);
        if (tween == nullptr || tween->IsNested()) {
            continue;
        }
        if (complete) {
            CompleteRoot(*tween);
        }
        // Needed after CompleteRoot for endless tweens, which it leaves alive; for one that
        // already died there it does nothing.
        KillTween(*tween, true);
        ++count;
    }
    return count;
}

void TweenManager::TargetDestroyed(TweenTarget target) {
    if (target == nullptr || !_targetHeads.contains(target)) {
        return; // the usual case: nothing to do
    }
    Busy busy(*this);
    Scratch scratch(*this);
    CollectTarget(target, false, scratch.List());
    for (auto [index, generation] : scratch.List()) {
        Tween* tween = Resolve(index, generation);
        if (tween == nullptr) {
            continue;
        }
        if (tween->IsNested()) {
            // A nested tween keeps its entry, so the sequence plays on with its timing unchanged.
            // Unlinking matters because a new object may later get the same address.
            tween->Silence();
            UnlinkTarget(*tween);
        } else {
            tween->Silence();
            // No kill callbacks run, neither the tween's own nor, for a sequence, those of its
            // children.
            KillTween(*tween, false);
        }
    }
}

// ---- sequence building ----

Tween* TweenManager::EditableSequence(const Sequence& sequence) {
    Tween* tween = Resolve(sequence._index, sequence._generation);
    if (tween == nullptr || !tween->IsSequence()) {
        return nullptr;
    }
    if (tween->HasPlayed()) {
        Debug::LogWarning("Tweens: a sequence cannot change once it has started playing");
        return nullptr;
    }
    if (tween->IsNested()) {
        Debug::LogWarning("Tweens: a sequence cannot change once it is nested in another sequence");
        return nullptr;
    }
    return tween;
}

Tween* TweenManager::NestableChild(Tween& sequence, const TweenHandle& child) {
    // An index and generation from another manager could match an unrelated tween here, so the
    // owner is compared before resolving. An empty handle passes and then resolves to null.
    if (child._manager != nullptr && child._manager != this) {
        Debug::LogError("Tweens: a tween of another tween manager cannot be nested in this sequence");
        return nullptr;
    }
    Tween* tween = Resolve(child._index, child._generation);
    if (tween == nullptr) {
        return nullptr; // finished or killed already: nothing to place
    }
    if (tween == &sequence) {
        Debug::LogError("Tweens: a sequence cannot contain itself");
        return nullptr;
    }
    if (tween->IsNested()) {
        Debug::LogError("Tweens: the tween is already nested in a sequence");
        return nullptr;
    }
    if (tween->HasPlayed()) {
        Debug::LogError("Tweens: a tween that has started playing cannot be nested in a sequence");
        return nullptr;
    }
    return tween;
}

void TweenManager::PlaceChild(const Sequence& sequence, const TweenHandle& child, Placement placement,
                              float position) {
    Tween* parent = EditableSequence(sequence);
    if (parent == nullptr) {
        return;
    }
    Tween* tween = NestableChild(*parent, child);
    if (tween == nullptr) {
        return;
    }
    tween->PrepareForNesting();
    // The length covers all loops without the delay. Two loops of 0.5 s with a delay of 0.25 s,
    // appended to a 1 s sequence, give an entry at 1.25 with length 1.
    float length = static_cast<float>(tween->Loops()) * tween->LoopDuration();
    if (placement == Placement::Prepend) {
        // Existing entries make room for the delay as well: the same child prepended moves them by
        // 1.25 s and itself starts at 0.25.
        parent->ShiftEntries(tween->Delay() + length);
    }
    float at = PlacementTime(*parent, placement, position);
    parent->AddEntry(at + tween->Delay(), length, tween->Index(), nullptr);
    // The time before the child's delay is remembered, so a tween joined next lines up with the
    // start of that delay, 1 in the example, and not with 1.25.
    parent->SetLastInsertTime(at);
    tween->SetParent(parent->Index());
    // The child has to leave _active. Nothing is flushed here; until a Busy scope ends, Update
    // skips it as nested.
    _needsCompaction = true;
}

void TweenManager::PlaceCallback(const Sequence& sequence, std::function<void()> callback,
                                 Placement placement, float position) {
    Tween* parent = EditableSequence(sequence);
    if (parent == nullptr) {
        return;
    }
    float at = PlacementTime(*parent, placement, position);
    // A callback has no length, so prepending it puts it at 0 without shifting the entries already
    // there.
    parent->AddEntry(at, 0.0f, Tween::NoIndex, std::move(callback));
    parent->SetLastInsertTime(at);
}

float TweenManager::PlacementTime(const Tween& sequence, Placement placement, float position) {
    switch (placement) {
    case Placement::Append:
        return sequence.LoopDuration();
    case Placement::Join:
        return sequence.LastInsertTime();
    case Placement::At:
        return std::max(0.0f, position);
    case Placement::Prepend:
        return 0.0f;
    }
    return 0.0f;
}

void TweenManager::PlaceInterval(const Sequence& sequence, float seconds, Placement placement) {
    Tween* parent = EditableSequence(sequence);
    if (parent == nullptr || seconds <= 0.0f) {
        return;
    }
    if (placement == Placement::Prepend) {
        parent->ShiftEntries(seconds);
        parent->SetLastInsertTime(0.0f);
        return;
    }
    // Every placement but Prepend adds the gap at the end, as duration without an entry. On a 1 s
    // sequence, 0.5 s makes it 1.5 s: the next Append starts at 1.5, but a Join starts at 1, with
    // the gap.
    float at = parent->LoopDuration();
    parent->ExtendDuration(at + seconds);
    parent->SetLastInsertTime(at);
}

} // namespace engine
