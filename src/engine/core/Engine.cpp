/*
 * Runs the game frame by frame and owns the scenes, delayed calls and coroutines that live in it.
 * Step advances the clock and walks the phase lists, through which the engine's own work and that
 * of other systems gets its turn. Starts, destroys and broadcasts are held as object ids and
 * resolved just before use, so an object that died in between is skipped. Queues are swapped out
 * or copied before game code runs, because that code may add to them or cancel entries.
 * Destruction runs the teardown moments first and frees memory afterwards.
 */
#include "engine/core/Engine.h"

#include "engine/async/Scheduler.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

Engine* g_current = nullptr;
// Kept outside the engine so that the count goes on from one engine to the next; the first engine
// gets 1.
std::uint64_t g_serials = 0;

} // namespace

Engine::Engine() {
    PAIRPATH_ASSERT(!g_current, "Only one Engine may exist at a time");
    g_current = this;
    _serial = ++g_serials;
    Time::Reset();
    _active = std::make_unique<Scene>("Untitled");
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    RegisterOwnPhases();
}

// The scenes go first, while g_current is still set, so teardown moments can reach
// Engine::Current(). g_current is cleared last for the same reason: shutdown callbacks may still
// use the engine.
Engine::~Engine() {
    _tearingDown = true;
    DestroyScene(*_active);
    DestroyScene(*_persistent);
    // Moved into a local so that code run by a dying coroutine's destructors, such as a
    // StopRoutine, finds an empty map and can't disturb this loop.
    auto routines = std::move(_routines);
    for (auto& [id, entry] : routines) {
        entry.Life.Destroy();
    }
    Scheduler::Current().Clear();
    _invokes.clear();
    _pendingLoad.reset();
    auto shutdown = std::move(_shutdownCallbacks);
    for (auto& call : shutdown) {
        GuardedCall(call);
    }
    Time::Reset();
    Time::SetTimeScale(1);
    g_current = nullptr;
}

Engine& Engine::Current() {
    PAIRPATH_ASSERT(g_current, "No Engine exists");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

std::uint64_t Engine::CurrentSerial() {
    return g_current ? g_current->_serial : 0;
}

// ---- frame loop ------------------------------------------------------------------------------------

// The engine's own work comes first in its phases, so a system that joins a phase runs after it.
void Engine::RegisterOwnPhases() {
    AddPhaseCallback(FramePhase::Start, [this] { RunStarts(); });
    AddPhaseCallback(FramePhase::Update, [this] { RunUpdates(false); });
    AddPhaseCallback(FramePhase::Invokes, [this] { RunInvokes(); });
    AddPhaseCallback(FramePhase::Routines, [] { Scheduler::Current().RunRoutines(); });
    AddPhaseCallback(FramePhase::Continuations, [] { Scheduler::Current().RunContinuations(); });
    AddPhaseCallback(FramePhase::LateUpdate, [this] { RunUpdates(true); });
    AddPhaseCallback(FramePhase::EndOfFrame, [] { Scheduler::Current().RunEndOfFrame(); });
    AddPhaseCallback(FramePhase::Destroys, [this] { FlushDestroys(); });
    // The load comes before the compaction, so slots emptied while the old scene is torn down are
    // closed in the same frame.
    AddPhaseCallback(FramePhase::SceneLoad, [this] {
        RunPendingLoad();
        CompactLive();
    });
}

// Phases run in the numeric order of FramePhase, so reordering that enum reorders the frame. A
// negative time counts as 0: the clock stands still but the phases still run.
void Engine::Step(double seconds) {
    Time::Advance(seconds < 0 ? 0 : seconds);
    for (std::size_t phase = 0; phase < _phases.size(); ++phase) {
        RunPhase(static_cast<FramePhase>(phase));
    }
}

void Engine::RunFor(double seconds, double frameSeconds) {
    // Rounds to the nearest whole frame, so a quotient that lands just under a whole number
    // doesn't lose one. 1 second at 0.3 gives 3.33 + 0.5, cut to 3 frames.
    auto frames = static_cast<long>(seconds / frameSeconds + 0.5);
    for (long i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

void Engine::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        Step(frameSeconds);
    }
}

// Ids come from one counter shared by all phases, which is why RemovePhaseCallback needs no phase.
int Engine::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
    int id = ++_nextPhaseCallback;
    auto& entry = _phases[static_cast<std::size_t>(phase)];
    (entry.Running ? entry.Added : entry.Callbacks).push_back({id, std::move(callback)});
    return id;
}

// A callback of the running phase is only marked (it may be the one running); the phase drops it after.
void Engine::RemovePhaseCallback(int id) {
    auto matches = [id](const PhaseCallback& p) { return p.Id == id; };
    for (auto& phase : _phases) {
        // Entries in Added are not being walked, so they can be erased at once even while the
        // phase runs.
        std::erase_if(phase.Added, matches);
        if (!phase.Running) {
            std::erase_if(phase.Callbacks, matches);
            continue;
        }
        for (auto& callback : phase.Callbacks) {
            callback.Removed = callback.Removed || callback.Id == id;
        }
    }
}

void Engine::AddDestroyCallback(std::function<void(Component*)> callback) {
    _destroyCallbacks.push_back(std::move(callback));
}

void Engine::AddShutdownCallback(std::function<void()> callback) {
    _shutdownCallbacks.push_back(std::move(callback));
}

// Tweens filed under a dead component must never touch it again.
void Engine::ComponentDestroyed(Component* c) {
    for (auto& call : _destroyCallbacks) {
        call(c);
    }
}

// Runs the phase's callbacks in the order they were added. One removed by an earlier callback of the same
// phase does not run (its owner may be gone); one added during the phase waits for the next frame. The list
// does not change while it is walked: additions wait in Added and removals are only marked.
void Engine::RunPhase(FramePhase phase) {
    auto& entry = _phases[static_cast<std::size_t>(phase)];
    entry.Running = true;
    for (auto& callback : entry.Callbacks) {
        if (!callback.Removed) {
            GuardedCall(callback.Call);
        }
    }
    entry.Running = false;
    // Marked entries are dropped before the new ones join at the end, which keeps the order of
    // adding. With A and B listed, if A removes B and adds C, B is skipped and the list becomes A,
    // C.
    std::erase_if(entry.Callbacks, [](const PhaseCallback& p) { return p.Removed; });
    for (auto& added : entry.Added) {
        entry.Callbacks.push_back(std::move(added));
    }
    entry.Added.clear();
}

void Engine::RunStarts() {
    // Taking the queue first means a component that goes live during a RunStart lands in the fresh
    // queue and starts in the next frame.
    auto queue = std::exchange(_startQueue, {});
    for (auto id : queue) {
        if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id))) {
            c->RunStart({});
        }
    }
}

void Engine::RunUpdates(bool late) {
    // The count is fixed before the walk, so components appended by an Update are left for a later
    // pass: with 3 slots, a fourth added by the first is not visited. Indexing is needed because
    // an append may reallocate the list. Slots are read afresh, so one delisted by an earlier
    // component is seen as null.
    const auto count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (!c || !c->HasStarted()) {
            continue;
        }
        if (late) {
            GuardedCall([c] { c->LateUpdate(); });
        } else {
            GuardedCall([c] { c->Update(); });
        }
    }
}

void Engine::CompactLive() {
    if (!_liveDirty) {
        return;
    }
    // Closes the gaps in place; out never passes the read position, and the order is kept. [A,
    // null, B] becomes [A, B], with B's slot going from 2 to 1. Must not run during a walk over
    // the list, since it moves entries.
    std::size_t out = 0;
    for (auto* c : _live) {
        if (!c) {
            continue;
        }
        c->SetLiveSlot(static_cast<int>(out), {});
        _live[out++] = c;
    }
    _live.resize(out);
    _liveDirty = false;
}

// ---- the update list -------------------------------------------------------------------------------

void Engine::Enlist(Component& c) {
    // The component remembers its index so that Delist can empty the slot without a search.
    // CompactLive has to keep that index true.
    c.SetLiveSlot(static_cast<int>(_live.size()), {});
    _live.push_back(&c);
    ++_liveCount;
    // A component that is enabled again after it has started goes live without a second start.
    if (!c.HasStarted()) {
        _startQueue.push_back(c.GetInstanceID());
    }
}

// The slot is emptied, not erased, so a walk over the list in progress stays valid; CompactLive closes the
// gaps at the end of the frame.
void Engine::Delist(Component& c) {
    const int slot = c.LiveSlot();
    // Clears the slot only if it really holds this component, so a stale index can't remove
    // another one.
    if (slot >= 0 && static_cast<std::size_t>(slot) < _live.size() && _live[slot] == &c) {
        _live[slot] = nullptr;
        _liveDirty = true;
    }
    c.SetLiveSlot(-1, {});
    // Counts components rather than slots, since _live may hold nulls until it is compacted.
    --_liveCount;
    if (!c.HasStarted()) {
        std::erase(_startQueue, c.GetInstanceID());
    }
}

// Works from a snapshot of ids: components that go live during the calls are not told, and
// destroyed ones are skipped. One that was merely disabled by an earlier call is still told.
void Engine::Broadcast(const std::function<void(Component*)>& call) {
    std::vector<ObjectId> ids;
    for (auto* c : _live) {
        if (c) {
            ids.push_back(c->GetInstanceID());
        }
    }
    for (auto id : ids) {
        if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id))) {
            GuardedCall([&] { call(c); });
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    // Set before the broadcast, so a handler that asks IsApplicationPaused sees the new state.
    _paused = paused;
    Broadcast([paused](Component* c) { c->OnApplicationPause(paused); });
}

// Only tells the components and raises the flag; Step keeps working, and it is up to the caller of
// the loop to read QuitRequested and stop.
void Engine::Quit() {
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
    _quitRequested = true;
}

// ---- destruction -----------------------------------------------------------------------------------

void Engine::QueueDestroy(GameObject* o) {
    if (!o || o->_pendingDestroy) {
        return;
    }
    // The flag keeps an object from being queued twice. TearDown sets it too, so a Destroy made on
    // an object already being torn down does nothing.
    o->_pendingDestroy = true;
    _destroyQueue.push_back(o->GetInstanceID());
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->IsPendingDestroy()) {
        return;
    }
    if (c == c->gameObject()->_transform) {
        Debug::LogError(
            "Destroying the transform would leave the object without one; destroy the object instead.");
        return;
    }
    c->MarkPendingDestroy({});
    _componentDestroyQueue.push_back(c->GetInstanceID());
}

// Runs OnDisable for the whole subtree, then each component's teardown (OnDestroy), parents before
// children.
void Engine::TearDown(GameObject* o) {
    if (o->_tornDown) {
        return;
    }
    // Set before any moment runs, so a call that comes back to this object during its own teardown
    // returns at once.
    o->_tornDown = true;
    o->_pendingDestroy = true;
    if (o->_activeInHierarchy) {
        o->_activeInHierarchy = false;
        o->DeactivateHierarchy();
    }
    // The size is read again on each turn, so a component added by a moment is torn down as well,
    // and growth of the list leaves no dangling iterator.
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
        o->_components[i]->TearDown({});
    }
    for (std::size_t i = 0; i < o->_children.size(); ++i) {
        TearDown(o->_children[i].get());
    }
}

// A DestroyImmediate made from an OnDisable or OnDestroy moment waits until the teardown that raised the
// moment is done: destroying the object being torn down (or an ancestor of it) at once would free the very
// object whose moments are still running, and objects that destroy each other would never stop.
template <class Fn> void Engine::AsOneTeardown(Fn&& fn) {
    if (_inTeardown) {
        fn();
        return;
    }
    _inTeardown = true;
    // Clears the flag on leaving, also when fn throws; otherwise later immediate destroys would
    // wait for a teardown that had already ended.
    struct Reset {
        bool& Flag;
        ~Reset() { Flag = false; }
    } reset{_inTeardown};
    fn();
    // The flag is still set here, so destroys raised by these teardowns join the same list instead
    // of nesting. An id that no longer resolves, perhaps because an ancestor was freed first, is
    // dropped.
    while (!_immediateDestroys.empty()) {
        auto id = _immediateDestroys.front();
        _immediateDestroys.erase(_immediateDestroys.begin());
        if (auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) {
            FreeNow(o);
        }
    }
}

void Engine::DestroyNow(GameObject* o) {
    if (_inTeardown) {
        // An object already torn down is on its way out and needs no entry. A child whose
        // OnDestroy destroys its parent during the parent's teardown therefore queues nothing.
        if (!o->_tornDown) {
            _immediateDestroys.push_back(o->GetInstanceID());
        }
        return;
    }
    AsOneTeardown([&] { FreeNow(o); });
}

void Engine::FreeNow(GameObject* o) {
    TearDown(o);
    // Looked up after TearDown, because the moments may have changed the list.
    auto& owner = o->Siblings();
    auto it = std::find_if(owner.begin(), owner.end(), [o](const auto& p) { return p.get() == o; });
    if (it == owner.end()) {
        return;
    }
    // Ownership is taken out before the erase, so the destructor runs when the list is whole again
    // and not in the middle of the change.
    auto doomed = std::move(*it);
    owner.erase(it);
    doomed.reset();
}

void Engine::DestroyComponentNow(Component* c) {
    AsOneTeardown([&] { FreeComponentNow(c); });
}

void Engine::FreeComponentNow(Component* c) {
    GameObject* o = c->gameObject();
    c->TearDown({});
    auto& list = o->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it == list.end()) {
        return;
    }
    auto doomed = std::move(*it);
    list.erase(it);
    doomed.reset();
}

void Engine::FlushDestroys() {
    // Repeats until both queues are empty, so a Destroy made from an OnDestroy is carried out in
    // this same frame. Components go before objects in each pass.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::exchange(_componentDestroyQueue, {});
        for (auto id : components) {
            if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id))) {
                DestroyComponentNow(c);
            }
        }

        auto objects = std::exchange(_destroyQueue, {});
        for (auto id : objects) {
            if (auto* o = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) {
                DestroyNow(o);
            }
        }
    }
}

void Engine::DestroyScene(Scene& scene) {
    AsOneTeardown([&] {
        auto& roots = scene.MutableRoots();
        // Tears down all roots before freeing one, so an OnDestroy can still reach objects under
        // other roots.
        for (std::size_t i = 0; i < roots.size(); ++i) {
            TearDown(roots[i].get());
        }
        // The scene's own list is already empty while the objects are being freed.
        auto doomed = std::move(roots);
        roots.clear();
        doomed.clear();
    });
}

// ---- invokes ---------------------------------------------------------------------------------------

void Engine::AddInvoke(Invocation invocation) {
    // Order is both the unique key by which RunInvokes finds an entry again and the tie-break
    // between equal due times.
    invocation.Order = ++_invokeOrder;
    _invokes.push_back(std::move(invocation));
}

// A null name matches all calls of the owner; HasInvoke follows the same rule.
void Engine::CancelInvokes(ObjectId owner, const std::string* name) {
    std::erase_if(_invokes,
                  [&](const Invocation& i) { return i.Owner == owner && (!name || i.Name == *name); });
}

bool Engine::HasInvoke(ObjectId owner, const std::string* name) const {
    return std::any_of(_invokes.begin(), _invokes.end(),
                       [&](const Invocation& i) { return i.Owner == owner && (!name || i.Name == *name); });
}

// Runs the calls that are due, earliest first and in the order they were made among equals. A call
// cancelled by an earlier one in the same frame does not run; a repeating call runs at most once a frame.
void Engine::RunInvokes() {
    const double now = Time::time();
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& i : _invokes) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise delay
        // a call by a frame.
        if (i.Due <= now + 1e-9) {
            due.emplace_back(i.Due, i.Order);
        }
    }
    // Pairs compare by due time, then by order: (0.5, 7), (0.5, 3), (0.2, 9) run as 9, 3, 7.
    std::sort(due.begin(), due.end());
    for (const auto& [when, order] : due) {
        // Searched anew for each call, since an earlier one may have added or cancelled entries
        // and so invalidated iterators.
        auto it = std::find_if(_invokes.begin(), _invokes.end(),
                               [order = order](const Invocation& i) { return i.Order == order; });
        if (it == _invokes.end()) {
            continue;
        }
        // Copied out because the entry may be erased below or by the call itself.
        std::function<void()> call = it->Call;
        ObjectId owner = it->Owner;
        if (it->Repeat >= 0) {
            // Set before the call runs, so a repeating call can cancel itself. With Due 1.0 and
            // Repeat 0.1, a run at 1.02 gives 1.1 and keeps the rhythm; a run at 1.5 gives
            // 1.500001, so missed repeats are not made up.
            it->Due = std::max(it->Due + it->Repeat, now + 1e-6);
        } else {
            _invokes.erase(it);
        }
        if (ObjectRegistry::IsAlive(owner)) {
            GuardedCall(call);
        }
    }
    std::erase_if(_invokes, [](const Invocation& i) { return !ObjectRegistry::IsAlive(i.Owner); });
}

// ---- routines --------------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    // From here on this method owns the coroutine, so the refusal below has to destroy it.
    auto handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner->gameObject()->activeInHierarchy() || owner->IsPendingDestroy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        owner->gameObject()->name() + "' is inactive!");
        handle.destroy();
        return {};
    }
    std::uint64_t id = ++_nextRoutine;
    handle.promise().Id = id;
    Continuation life(handle);
    // Stored before the first resume, which runs the routine up to its first wait and maybe to its
    // end. RoutineFinished then finds the entry to erase; storing it later would leave one for a
    // dead coroutine.
    _routines[id] = RoutineEntry{owner->GetInstanceID(), handle, life};
    life.Resume(); // through the life token, so a routine that stops itself here is torn down at its first
                   // wait
    return RoutineHandle{id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    auto it = _routines.find(handle.Id);
    if (it == _routines.end()) {
        return;
    }
    // Copied and erased before the destroy, so destructors in the coroutine's frame that stop the
    // same routine find nothing. A handle whose routine has finished is ignored.
    auto entry = it->second;
    _routines.erase(it);
    entry.Life.Destroy();
}

void Engine::StopRoutines(ObjectId owner) {
    // Ids are collected first because StopRoutine erases from the map being walked.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : _routines) {
        if (entry.Owner == owner) {
            ids.push_back(id);
        }
    }
    for (auto id : ids) {
        StopRoutine(RoutineHandle{id});
    }
}

void Engine::RoutineFinished(std::uint64_t id) {
    _routines.erase(id);
}

// Runs once the body has ended and the coroutine is suspended for the last time. The id is read
// before the frame frees itself, and h must not be touched after that.
void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (Engine::Exists()) {
        Engine::Current().RoutineFinished(h.promise().Id);
    }
    h.destroy();
}

// Once the exception is logged the coroutine goes on to its final suspend, so a routine that
// throws is still removed and freed.
void Routine::promise_type::unhandled_exception() noexcept {
    Debug::LogException(std::current_exception());
}

// ---- scenes ----------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return _builders.count(name) > 0;
}

Scene& Engine::ActiveScene() {
    return *_active;
}

Task<void> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        auto message = "Scene '" + name + "' couldn't be loaded because it has not been registered";
        Debug::LogError(message);
        return Task<void>::FromException(std::make_exception_ptr(std::runtime_error(message)));
    }
    // The last request in a frame wins, and the task of the one it replaces is cancelled. A
    // request for an unknown scene returns above and leaves the pending load alone.
    if (_pendingLoad) {
        _pendingLoad->Done.TrySetCanceled();
    }
    _pendingLoad = std::make_unique<PendingLoad>();
    _pendingLoad->Name = name;
    return _pendingLoad->Done.GetTask();
}

// Frees the old scene's objects before it returns, so it must not be called from code of an object
// in that scene. A pending LoadSceneAsync stays pending and will still replace this scene.
void Engine::LoadScene(const std::string& name) {
    PAIRPATH_ASSERT(HasScene(name), "Scene '" + name + "' has not been registered");
    BuildScene(name);
}

void Engine::RunPendingLoad() {
    if (!_pendingLoad) {
        return;
    }
    // Taken out first, so a load requested while this scene is being built becomes a new one for
    // the next frame.
    auto load = std::move(_pendingLoad);
    BuildScene(load->Name);
    load->Done.TrySetResult();
}

void Engine::BuildScene(const std::string& name) {
    // The old scene is still the active one during its teardown, and the new one is in place
    // before its builder runs, so ActiveScene() fits both moments.
    DestroyScene(*_active);
    _active = std::make_unique<Scene>(name);
    // A copy, so a builder that registers its own name again doesn't destroy the function that is
    // running.
    auto builder = _builders.at(name);
    GuardedCall([&] { builder(*_active); });
}

// ---- component and object entry points ------------------------------------------------------------

void Destroy(GameObject* object) {
    if (object) {
        Engine::Current().QueueDestroy(object);
    }
}
void Destroy(Component* component) {
    if (component) {
        Engine::Current().QueueDestroy(component);
    }
}
void DestroyImmediate(GameObject* object) {
    if (object) {
        Engine::Current().DestroyNow(object);
    }
}
// Hands ownership of a root from its scene to the persistent one, which BuildScene leaves alone.
// The object itself doesn't move in memory, so pointers to it stay valid.
void DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    auto& engine = Engine::Current();
    if (object->_parent) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects.");
        return;
    }
    if (object->_scene == engine._persistent.get()) {
        return;
    }
    auto& roots = object->Siblings();
    auto it = std::find_if(roots.begin(), roots.end(), [object](const auto& p) { return p.get() == object; });
    if (it == roots.end()) {
        return;
    }
    auto owned = std::move(*it);
    roots.erase(it);
    engine._persistent->MutableRoots().push_back(std::move(owned));
    object->SetSceneRecursive(engine._persistent.get());
}

} // namespace engine
