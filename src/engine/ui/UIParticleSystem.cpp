/*
 * Simulates particles on the frame clock and draws each as a tinted sprite quad. Update passes the
 * frame time to Simulate, which ages and moves the live particles, removes the expired ones and,
 * while playing, emits from the bursts and the continuous rate through Spawn. PopulateMesh then
 * derives colour and size from each particle's age. Play and Stop only switch emission, on this
 * object's systems and optionally those below it, so particles already alive carry on after a
 * plain Stop.
 */
#include "engine/ui/UIParticleSystem.h"

#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
template <class Fn> void ForSystems(GameObject& object, bool withChildren, Fn&& fn) {
    for (auto* s : object.GetComponents<UIParticleSystem>()) {
        fn(*s);
    }
    if (!withChildren) {
        return;
    }
    for (const auto& child : object.children()) {
        ForSystems(*child, true, fn);
    }
}
} // namespace

void UIParticleSystem::Awake() {
    // The seed is read here, so a later change to randomSeed has no effect on the sequence.
    _random.seed(randomSeed);
}

void UIParticleSystem::Start() {
    // Play sets _autoPlayed too, so a system played by hand before Start, even if stopped since,
    // is not started again here.
    if (playOnAwake && !_autoPlayed) {
        _autoPlayed = true;
        _playing = true;
        _cycleTime = 0;
    }
}

void UIParticleSystem::Play(bool withChildren) {
    ForSystems(*gameObject(), withChildren, [](UIParticleSystem& s) {
        // A system already playing keeps its place in the cycle and its fractional debt.
        if (!s._playing) {
            s._cycleTime = 0;
            s._emitDebt = 0;
        }
        s._playing = true;
        s._autoPlayed = true;
    });
}

void UIParticleSystem::Stop(bool withChildren, bool clear) {
    ForSystems(*gameObject(), withChildren, [clear](UIParticleSystem& s) {
        s._playing = false;
        if (clear) {
            s._particles.clear();
        }
    });
}

void UIParticleSystem::Clear() {
    _particles.clear();
}

float UIParticleSystem::Range(Vector2 minMax) {
    std::uniform_real_distribution<float> d(0, 1);
    return minMax.x + (minMax.y - minMax.x) * d(_random);
}

void UIParticleSystem::Spawn() {
    // At the cap the particle is dropped, not postponed: Simulate has already taken it off the
    // debt.
    if (static_cast<int>(_particles.size()) >= maxParticles) {
        return;
    }
    Particle p;
    if (shape == EmitterShape::Rectangle) {
        Rect r = rectTransform().rect();
        p.Position = {Range({r.xMin(), r.xMax()}), Range({r.yMin(), r.yMax()})};
    }
    // Spread is centred on direction: 90 with a spread of 60 gives angles from 60 to 120 degrees.
    float angle = (direction + Range({-spread / 2, spread / 2})) * std::numbers::pi_v<float> / 180;
    p.Velocity = Vector2{std::cos(angle), std::sin(angle)} * Range(startSpeed);
    // The floor keeps the division by Life in PopulateMesh away from zero.
    p.Life = std::max(0.01f, Range(startLifetime));
    p.Size = Range(startSize);
    _particles.push_back(p);
}

void UIParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void UIParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UIParticleSystem::Simulate(float dt) {
    if (dt <= 0) {
        return;
    }
    // Existing particles move before any are emitted, so new ones are first drawn at their spawn
    // point with age 0.
    for (auto& p : _particles) {
        p.Age += dt;
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Life; });
    if (!_playing) {
        return;
    }

    float before = _cycleTime, after = _cycleTime + dt;
    for (const auto& b : bursts) {
        // The window includes its start but not its end, so a burst on the boundary between two
        // steps fires in one of them only.
        if (b.Time >= before && b.Time < after) {
            Emit(b.Count);
        }
    }
    _emitDebt += emissionRate * dt;
    // The fraction carries over: a rate of 10 and a step of 0.25 s owe 2.5, which emits 2 and
    // keeps 0.5.
    int whole = static_cast<int>(_emitDebt);
    _emitDebt -= whole;
    Emit(whole);
    _cycleTime = after;
    if (_cycleTime >= duration) {
        if (looping && duration > 0) {
            // With a duration of 5, a step from 4.9 to 5.2 wraps to 0.2. The next window opens at
            // 0.2, so bursts timed before that have to fire here.
            _cycleTime = std::fmod(_cycleTime, duration);
            for (const auto& b : bursts) { // bursts at the start of the new cycle
                if (b.Time < _cycleTime) {
                    Emit(b.Count);
                }
            }
        } else {
            _playing = false;
        }
    }
}

const Texture* UIParticleSystem::mainTexture() const {
    return (sprite ? sprite : BuiltinSprites::Circle()).texture().get();
}

void UIParticleSystem::PopulateMesh(Mesh& mesh, const Rect& /*rect*/, float /*pixelScale*/) {
    // The same fallback as in mainTexture, so the coordinates below belong to the texture that is
    // bound.
    Sprite s = sprite ? sprite : BuiltinSprites::Circle();
    const Texture* t = s.texture().get();
    Rect tr = s.textureRect();
    float tw = t ? static_cast<float>(t->width()) : 1, th = t ? static_cast<float>(t->height()) : 1;
    // The lower corner of the quad takes the larger v, so v falls as y rises.
    Vector2 uvMin{tr.x / tw, (tr.y + tr.height) / th}, uvMax{(tr.x + tr.width) / tw, tr.y / th};
    for (const auto& p : _particles) {
        float k = std::clamp(p.Age / p.Life, 0.0f, 1.0f);
        Color c = Color::Lerp(startColor, endColor, k) * color;
        // A size of 20 with a multiplier of 3 is drawn 40 wide at mid-life.
        float half = p.Size * (1 + (endSizeMultiplier - 1) * k) * 0.5f;
        mesh.AddRect(p.Position - Vector2{half, half}, p.Position + Vector2{half, half}, c, uvMin, uvMax);
    }
}

} // namespace engine
