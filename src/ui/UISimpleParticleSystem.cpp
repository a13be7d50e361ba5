/*
 * Update counts time and starts a burst coroutine, which calls Spawn once per frame. Spawn creates
 * a particle, lists it and gives it a fade and a drift tween of equal length; the end of the drift
 * calls Kill, which unlists and destroys it. OnDisable cuts this cycle short and hands the
 * remaining particles to delayed destruction.
 */
#include "ui/UISimpleParticleSystem.h"

#include "engine/async/Await.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"

#include <algorithm>
#include <cmath>

namespace pairpath {

using engine::TweenShortcuts;

// Called from both Start and OnEnable, but searches once, even when no canvas is found; Spawn then
// creates nothing.
void UISimpleParticleSystem::FindCanvas() {
    if (_found) {
        return;
    }
    _found = true;
    canvas = GetComponentInParent<engine::Canvas>();
    rt = transform();
}

void UISimpleParticleSystem::Start() {
    FindCanvas();
}

void UISimpleParticleSystem::OnEnable() {
    FindCanvas();
    Invoke("Prewarm", 0.1f, [this] { Prewarm(); });
}

void UISimpleParticleSystem::Prewarm() {
    const float count = randomLife.y * spawnPause;
    for (int k = 0; static_cast<float>(k) < count; ++k) {
        Spawn();
    }
}

void UISimpleParticleSystem::Update() {
    timer += engine::Time::deltaTime();
    if (timer >= spawnPause) {
        // The excess is dropped, so a frame starts at most one burst, however long it took.
        timer = 0;
        StartCoroutine(Spawns());
    }
}

// Bursts can overlap: 120 particles at 60 frames a second take two seconds, while a pause of 1
// starts the next burst after one.
engine::Routine UISimpleParticleSystem::Spawns() {
    for (int i = 0; i < spawnAmount; ++i) {
        Spawn();
        co_await engine::EndOfFrame();
    }
}

float UISimpleParticleSystem::RND(engine::Vector2 range) {
    return engine::Random::Range(range.x, range.y);
}

void UISimpleParticleSystem::Spawn() {
    auto* area = rt.Get();
    if (!area || !canvas) {
        return;
    }
    // A point of the rectangle in its own units: the particle is its child, so it stays inside the
    // rectangle wherever the rectangle sits on the screen.
    const auto bounds = area->rect();
    const float x = RND({bounds.xMin(), bounds.xMax()});
    const float y = RND({bounds.yMin(), bounds.yMax()});
    position = {x, y, 0};
    // Drawn once and shared by both tweens, so fade and drift end together.
    const float life = RND(randomLife);

    auto* object = engine::Instantiate(spawnImage, area->gameObject());
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        // A template without an Image on its root is destroyed again at once, as nothing would
        // list it or end its life.
        if (object) {
            engine::Destroy(object);
        }
        return;
    }
    auto& particle = object->transform();
    particle.localEulerAngles = {};
    particle.SetLocalPosition(position);
    t = &particle;
    image->color = randomColor.Evaluate(engine::Random::value());
    particles.emplace_back(image);

    TweenShortcuts::FadeTo(*image, 1, life).SetEase(alphaCurve);
    auto* moved = &particle;
    // The target is a height, not a distance: from y = 20 a travel of 5 ends at 25, and a negative
    // travel drifts down. The tween is tied to the transform so that OnDisable can stop it.
    engine::Tweens::To([moved] { return moved->localPosition.y; },
                       [moved](float v) {
                           moved->SetLocalPosition({moved->localPosition.x, v, 0});
                       },
                       y + RND(randomGravity), life)
        .SetTarget(TweenShortcuts::TargetOf(particle))
        .SetEase(gravityCurve)
        .OnComplete([this, ref = engine::Ref<engine::Image>(image)] {
            if (auto* done = ref.Get()) {
                Kill(*done);
            }
        });
}

void UISimpleParticleSystem::Kill(engine::Image& particle) {
    std::erase_if(particles, [&](const engine::Ref<engine::Image>& p) { return p.Get() == &particle; });
    engine::Destroy(particle.gameObject());
}

void UISimpleParticleSystem::OnDisable() {
    // Particles go a little apart from each other; the system's own invokes stop with it, so the delayed
    // destructions run on the tween clock.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        auto* image = particles[i].Get();
        if (!image) {
            continue;
        }
        // The fade belongs to the image and the drift to its transform, so each needs its own
        // kill; a surviving drift would destroy the particle on its own schedule.
        TweenShortcuts::Kill(*image);
        TweenShortcuts::Kill(image->gameObject()->transform());
        engine::Ref<engine::GameObject> object = image->gameObject();
        // The first goes after 1 second, the fourth after 1.3. The callback holds only the
        // object's reference, so it does not depend on this component still existing.
        engine::Tweens::DelayedCall(1 + 0.1f * static_cast<float>(i), [object] {
            if (auto* o = object.Get()) {
                engine::Destroy(o);
            }
        });
    }
    particles.clear();
    // Ends a burst halfway; the time counted in timer stays and carries over to the next showing.
    StopAllCoroutines();
    CancelInvoke("Prewarm");
}

} // namespace pairpath
