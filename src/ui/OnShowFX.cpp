/*
 * Plays a list of tween modules on every enabling and, if asked, again at intervals. Awake has
 * each module record its targets' start values; Execute then staggers the modules, and each one
 * puts its targets back at their starts and tweens them from there. Disabling kills the tweens and
 * the pending replay. Setup must run before a module's Execute, since StartOf reads the lists it
 * fills.
 */
#include "ui/OnShowFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "sdk/ui/Popup.h"

namespace pairpath {

using engine::TweenShortcuts;
using engine::Vector3;

void OnShowFX::Awake() {
    for (auto& module : modules) {
        module.Setup(*transform());
    }
}

void OnShowFX::OnEnable() {
    loop = 0;
    Execute();
    // A popup shown instantly is at full size at once: its card does not grow into place.
    if (const auto* popup = GetComponentInParent<sdk::Popup>(); popup != nullptr && popup->ShownInstantly()) {
        for (auto& module : modules) {
            module.Reset(true);
        }
    }
}

void OnShowFX::OnDisable() {
    for (auto& module : modules) {
        module.Reset();
    }
    CancelInvoke("Execute");
}

void OnShowFX::Execute() {
    for (std::size_t k = 0; k < modules.size(); ++k) {
        modules[k].Execute(mainDelay * static_cast<float>(k));
    }
    // loops counts the replays after the first play: 2 gives three plays in all, 0 gives one, and
    // a negative number repeats until OnDisable cancels the call.
    if (loops < 0 || loop < loops) {
        Invoke("Execute", loopDelay, [this] { Execute(); });
        ++loop;
    }
}

void OnShowFX::Module::Setup(engine::Transform& own) {
    // An empty list means the effect works on the component's own transform.
    if (transforms.empty()) {
        transforms.emplace_back(&own);
    }
    initialValues.clear();
    graphics.clear();
    for (auto& ref : transforms) {
        auto* target = ref.Get();
        // A missing target keeps its place in the lists, so the targets after it keep their own starts.
        if (!target) {
            if (mode == Mode::Fade) {
                graphics.emplace_back();
            } else {
                initialValues.emplace_back();
            }
            continue;
        }
        switch (mode) {
        case Mode::Offset:
            initialValues.push_back(target->localPosition);
            break;
        case Mode::Rotation:
            initialValues.push_back(target->localEulerAngles);
            break;
        case Mode::Scale:
            initialValues.push_back(target->localScale);
            break;
        case Mode::Fade: {
            auto* graphic = target->GetComponent<engine::Graphic>();
            graphics.emplace_back(graphic);
            // Only a graphic that exists adds an alpha, so when fading initialValues can be
            // shorter than graphics; StartOf allows for this.
            if (graphic) {
                initialValues.push_back({graphic->alpha(), 0, 0});
            }
            break;
        }
        }
    }
}

// The remembered start of target i; targets without a graphic have none when fading.
std::optional<Vector3> OnShowFX::Module::StartOf(std::size_t target) const {
    if (mode == Mode::Fade && (target >= graphics.size() || !graphics[target])) {
        return std::nullopt;
    }
    std::size_t entry = target;
    if (mode == Mode::Fade) {
        entry = 0;
        // With three targets whose second has no graphic, initialValues holds two alphas, and
        // target 2 finds its own at entry 1.
        for (std::size_t i = 0; i < target; ++i) {
            entry += graphics[i] ? 1 : 0;
        }
    }
    if (useStartValue) {
        return startValue;
    }
    if (entry >= initialValues.size()) {
        return std::nullopt;
    }
    return initialValues[entry];
}

void OnShowFX::Module::Execute(float initialDelay) {
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        auto* target = transforms[i].Get();
        auto start = StartOf(i);
        if (!target || !start) {
            continue;
        }
        Animate(*target, i, *start);
        // The index counts skipped targets too, so the rhythm keeps their gaps: with moduleDelay
        // 0.2, initialDelay 0.1 and sequenceDelay 0.05 the third target waits 0.4 seconds.
        tweener.SetDelay(moduleDelay + initialDelay + sequenceDelay * static_cast<float>(i)).SetEase(ease);
    }
}

// Every tween plays from the start it is given, not from the value it finds when its delay ends: a replay
// that begins while the previous play is finishing still starts from the start.
void OnShowFX::Module::Animate(engine::Transform& target, std::size_t index, Vector3 start) {
    switch (mode) {
    case Mode::Offset:
        target.localPosition = start;
        // Here endValue is added to the start, so (10, 0, 0) with endValue (0, 50, 0) ends at (10,
        // 50, 0); the other modes take endValue as the final value itself.
        tweener = TweenShortcuts::LocalMoveTo(target, start + endValue, duration).FromValue(start);
        break;
    case Mode::Rotation: {
        target.localEulerAngles = start;
        auto* t = &target;
        // FastBeyond360 keeps full turns, so going from 0 to an endValue of 720 spins twice. A
        // tween built from a getter and a setter has no target of its own, and Reset kills by
        // target.
        tweener = engine::Tweens::ToRotation([t] { return t->localEulerAngles; },
                                             [t](Vector3 v) { t->localEulerAngles = v; }, endValue, duration,
                                             engine::RotateMode::FastBeyond360)
                      .SetTarget(TweenShortcuts::TargetOf(target))
                      .FromValue(start);
        break;
    }
    case Mode::Scale:
        target.localScale = start;
        tweener = TweenShortcuts::ScaleTo(target, endValue, duration).FromValue(start);
        break;
    case Mode::Fade: {
        auto& graphic = *graphics[index];
        color = graphic.color.WithAlpha(start.x);
        graphic.color = color;
        tweener = TweenShortcuts::FadeTo(graphic, endValue.x, duration).FromValue(start.x);
        break;
    }
    }
}

void OnShowFX::Module::Reset(bool complete) {
    for (auto& ref : transforms) {
        if (auto* target = ref.Get()) {
            TweenShortcuts::Kill(*target, complete);
        }
    }
    // Fades are tweened on the graphic, not the transform, so the loop above does not cover them.
    for (auto& ref : graphics) {
        if (auto* graphic = ref.Get()) {
            TweenShortcuts::Kill(*graphic, complete);
        }
    }
}

} // namespace pairpath
