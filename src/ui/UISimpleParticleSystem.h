#pragma once
// Coloured image particles that appear anywhere inside the object's rectangle and drift up (or down)
// while they fade: the glitter behind the start screen. A burst of `spawnAmount` particles comes every
// `spawnPause` seconds, one particle per frame so no frame makes them all; when shown, a prewarm fills the
// rectangle at once so the screen never opens empty. A particle lives exactly as long as its drift.
// Particles are children of the rectangle and move in its local units. Hiding the system removes every
// particle, a little apart from each other.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <vector>

namespace pairpath {

class UISimpleParticleSystem : public engine::Component {
public:
    float spawnPause = 1; // seconds between bursts
    int spawnAmount = 1;
    engine::Prefab spawnImage; // the particle: a template whose root carries an Image
    engine::Vector2 randomLife{1, 1};
    engine::Vector2 randomGravity{1, 1}; // vertical travel over the life, in the rectangle's units
    engine::AnimationCurve gravityCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Gradient randomColor;
    engine::AnimationCurve alphaCurve = engine::AnimationCurve::Constant(0, 1, 1);
    float rate = 0.3f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Prewarm();
    engine::Routine Spawns();
    void Spawn();
    static float RND(engine::Vector2 range);
    void Kill(engine::Image& particle);

    const std::vector<engine::Ref<engine::Image>>& Particles() const { return particles; }

private:
    void FindCanvas();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rt;
    float timer = 0;
    engine::Vector3 position;
    engine::Ref<engine::RectTransform> t;
    std::vector<engine::Ref<engine::Image>> particles;
    bool _found = false;
};

} // namespace pairpath
