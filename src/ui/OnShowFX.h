#pragma once
// Plays a set of move, turn, scale and fade animations every time its object is shown: popups and
// panels open with it. Each module animates its targets (the component's own transform when none are
// listed) from the start values remembered when the component was created, or from a fixed start value,
// so a popup shown a second time plays exactly as the first. Hiding the object stops every animation
// where it stands and cancels the next replay. Under a popup shown instantly the first play ends at once.
// Invariant: a module's `initialValues` has one entry per target, in target order, except that for Fade
// it has one per target with a graphic and `graphics` lines up with the targets (null where a target has
// no graphic).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <vector>

namespace pairpath {

class OnShowFX : public engine::Component {
public:
    enum class Mode { Offset = 0, Rotation = 1, Scale = 2, Fade = 3 };

    struct Module {
        Mode mode = Mode::Offset;
        float duration = 1;
        float sequenceDelay = 0; // target i starts sequenceDelay × i later
        float moduleDelay = 0;
        engine::Ease ease = engine::Ease::InOutSine;
        // Offset: displacement; Rotation: final Euler angles; Scale: final scale; Fade: x is the alpha.
        engine::Vector3 endValue;
        engine::Vector3 startValue; // used instead of the remembered start when useStartValue is set
        bool useStartValue = false;
        std::vector<engine::Ref<engine::Transform>> transforms; // empty: the component's own transform

        // Runtime state.
        std::vector<engine::Vector3> initialValues;
        std::vector<engine::Ref<engine::Graphic>> graphics;
        engine::TweenHandle tweener;
        engine::Color color;

        void Setup(engine::Transform& own);
        void Execute(float initialDelay);
        // Stops the module's tweens where they stand, or at their end when `complete`.
        void Reset(bool complete = false);

    private:
        std::optional<engine::Vector3> StartOf(std::size_t target) const;
        void Animate(engine::Transform& target, std::size_t index, engine::Vector3 start);
    };

    float mainDelay = 0; // module k starts mainDelay × k later
    int loops = 0;       // replays after the first play; negative replays until hidden
    float loopDelay = 0;
    std::vector<Module> modules;
    int loop = 0; // replays scheduled so far

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Execute();
};

} // namespace pairpath
