#pragma once
// A small particle system drawn as sprites in the UI: a continuous rate and timed bursts within a cycle
// of `duration` seconds (repeating when looping), each particle with a random lifetime, speed, size and
// direction, then pulled by gravity, its colour and size blended from the start to the end of its life.
// Particles live in the object's local space (they move with it). It runs on the engine's clock (Update,
// scaled time unless useUnscaledTime), so tests step it like everything else, and it draws its randomness
// from its own seeded generator, leaving the game's random sequence untouched.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class UIParticleSystem : public Graphic {
public:
    enum class EmitterShape { Point, Rectangle }; // the pivot, or anywhere in the object's rectangle

    struct Burst {
        float Time = 0; // seconds into the cycle
        int Count = 10;
    };

    Sprite sprite; // empty: the built-in circle
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;
    float emissionRate = 10; // particles per second
    std::vector<Burst> bursts;
    int maxParticles = 300;
    EmitterShape shape = EmitterShape::Point;
    Vector2 startLifetime{1, 1};  // min, max seconds
    Vector2 startSpeed{100, 200}; // min, max canvas units per second
    Vector2 startSize{20, 40};    // min, max canvas units
    float direction = 90;         // degrees, 90 is up
    float spread = 360;           // degrees around direction
    Vector2 gravity{0, -400};     // canvas units per second squared
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float endSizeMultiplier = 1;
    bool useUnscaledTime = false;
    std::uint32_t randomSeed = 1;

    UIParticleSystem() { raycastTarget = false; }

    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Emit(int count);
    void Clear();
    // Moves the simulation forward by `seconds` (what Update does with the frame time).
    void Simulate(float seconds);
    bool isPlaying() const { return _playing; }
    bool isAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    const Texture* mainTexture() const override;

private:
    struct Particle {
        Vector2 Position, Velocity;
        float Age = 0, Life = 1, Size = 1;
    };
    float Range(Vector2 minMax);
    void Spawn();

    std::vector<Particle> _particles;
    std::mt19937 _random;
    bool _playing = false;
    bool _autoPlayed = false;
    float _cycleTime = 0;
    float _emitDebt = 0; // fractional particles owed by the rate
};

} // namespace engine
