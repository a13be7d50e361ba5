#pragma once
// Reads the window's events once a frame, in the engine's input phase: pointers, fingers, the wheel and
// keys become this frame's InputEvents; closing the window (or SDL_QUIT) quits the application;
// minimising or losing focus pauses it, restoring or regaining focus resumes it. Window points become
// drawable pixels through Screen's pixel ratio. With no video subsystem running (headless) it only turns
// pushed events into the frame's events. The render system owns one; the engine must outlive it.
#include <map>
#include <utility>

namespace engine {

class Engine;

class SdlEventPump {
public:
    explicit SdlEventPump(Engine& engine);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Reads what arrived since the last frame; the input phase calls it every frame.
    void Poll();
    // True once after a window event arrived (shown, uncovered, resized...): what the window shows may
    // have to be drawn again even though nothing in the game changed.
    bool TakeWindowChanged() { return std::exchange(_windowChanged, false); }
    // True once after the renderer lost what its textures held (a driver reset): every picture kept in
    // one must be drawn again.
    bool TakeTargetsLost() { return std::exchange(_targetsLost, false); }

private:
    void ReadSdlEvents();
    int FingerIndex(long long finger, bool release);

    Engine& _engine;
    int _phaseCallback = -1;
    std::map<long long, int> _fingers;
    bool _windowChanged = false;
    bool _targetsLost = false;
};

} // namespace engine
