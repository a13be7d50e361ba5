#pragma once
// The frame loop and the owner of everything in it. One Step runs the phases of FramePhase in their order:
//   input → Start → Update → named invokes → routines → completions → task continuations → tweens →
//   LateUpdate → layout → render → end of frame → pending destroys → scene load.
// Every phase is a list of callbacks run in the order they were added. The engine registers its own work
// first (the component moments, invokes, destroys and scene loads, and the scheduler's routine, task and
// end-of-frame waits); systems of later layers join the same way with AddPhaseCallback: input reading and
// the event system, HTTP completions, tweens, layout, drawing. They hear of destroyed components and of the
// engine's end through the two callbacks below; the tween library and the HTTP client attach themselves to
// the running engine the first time they are used. Only the app's driver feeds Step from the real clock;
// tests feed it fixed steps, so a minute of play runs in milliseconds and always the same way.
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;

enum class FramePhase {
    Input,
    Start,
    Update,
    Invokes,
    Routines,
    Completions, // finished downloads hand their results to the main thread
    Continuations,
    Tweens,
    LateUpdate,
    Layout,
    Render,
    EndOfFrame, // after the scheduler's end-of-frame waits
    Destroys,
    SceneLoad,
    Count
};

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    void Step(double seconds);
    // Runs whole frames of a fixed length until the given time has passed (tests and headless runs).
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);

    // A callback added while its own phase runs waits for the next frame; one removed while its phase runs
    // (by itself or by an earlier one) does not run again.
    int AddPhaseCallback(FramePhase phase, std::function<void()> callback);
    void RemovePhaseCallback(int id);
    // Called for every component as it is destroyed, after its OnDestroy.
    void AddDestroyCallback(std::function<void(Component*)> callback);
    // Called once as the engine ends, after its scenes are destroyed.
    void AddShutdownCallback(std::function<void()> callback);
    // Tells engines apart: every Engine gets a new serial, and 0 means no engine exists.
    static std::uint64_t CurrentSerial();

    // Scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    Scene& ActiveScene();
    Scene& PersistentScene() { return *_persistent; }
    // Replaces the active scene at the end of this frame; the task finishes once the new scene is built.
    Task<void> LoadSceneAsync(const std::string& name);
    // Replaces the active scene at once (start-up).
    void LoadScene(const std::string& name);

    // Application moments, raised by the window driver or the tests.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return _paused; }
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

    std::size_t LiveComponentCount() const { return _liveCount; }
    std::size_t PendingInvokeCount() const { return _invokes.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(GameObject*);
    friend void DontDestroyOnLoad(GameObject*);
    friend struct Routine::promise_type::FinalAwaiter;

    struct Invocation {
        ObjectId Owner;
        std::string Name;
        double Due = 0;
        double Repeat = -1; // seconds between repeats, negative for a single call
        std::uint64_t Order = 0;
        std::function<void()> Call;
    };
    struct RoutineEntry {
        ObjectId Owner;
        std::coroutine_handle<Routine::promise_type> Handle;
        Continuation Life;
    };
    struct PendingLoad {
        std::string Name;
        TaskCompletionSource<void> Done;
    };

    // The update list, kept by the components' own life cycle.
    void Enlist(Component& c);
    void Delist(Component& c);

    // Destruction
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void FreeNow(GameObject* o);
    void FreeComponentNow(Component* c);
    void TearDown(GameObject* o);
    void FlushDestroys();
    void ComponentDestroyed(Component* c);
    void DestroyScene(Scene& scene);
    template <class Fn> void AsOneTeardown(Fn&& fn);

    // Invokes and routines
    void AddInvoke(Invocation invocation);
    void CancelInvokes(ObjectId owner, const std::string* name);
    bool HasInvoke(ObjectId owner, const std::string* name) const;
    void RunInvokes();
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(ObjectId owner);
    void RoutineFinished(std::uint64_t id);

    void RegisterOwnPhases();
    void RunStarts();
    void RunUpdates(bool late);
    void CompactLive();
    void RunPhase(FramePhase phase);
    void RunPendingLoad();
    void BuildScene(const std::string& name);
    void Broadcast(const std::function<void(Component*)>& call);

    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::map<std::string, SceneBuilder> _builders;
    std::unique_ptr<PendingLoad> _pendingLoad;

    std::vector<Component*> _live; // enabled components of active objects, in the order they went live
    std::size_t _liveCount = 0;
    bool _liveDirty = false;
    std::vector<ObjectId> _startQueue; // live components that have not started yet
    std::vector<ObjectId> _destroyQueue;
    std::vector<ObjectId> _componentDestroyQueue;
    bool _inTeardown = false;                 // OnDisable/OnDestroy moments of a teardown are running
    std::vector<ObjectId> _immediateDestroys; // DestroyImmediate calls made meanwhile, run once it is done

    std::vector<Invocation> _invokes;
    std::uint64_t _invokeOrder = 0;
    std::map<std::uint64_t, RoutineEntry> _routines;
    std::uint64_t _nextRoutine = 0;

    struct PhaseCallback {
        int Id;
        std::function<void()> Call;
        bool Removed = false;
    };
    struct Phase {
        std::vector<PhaseCallback> Callbacks;
        std::vector<PhaseCallback> Added; // added while the phase ran: they join at its next run
        bool Running = false;
    };
    std::array<Phase, static_cast<std::size_t>(FramePhase::Count)> _phases;
    int _nextPhaseCallback = 0;
    std::vector<std::function<void(Component*)>> _destroyCallbacks;
    std::vector<std::function<void()>> _shutdownCallbacks;
    std::uint64_t _serial = 0;

    bool _paused = false;
    bool _quitRequested = false;
    bool _tearingDown = false;
};

} // namespace engine
