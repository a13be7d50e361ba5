#pragma once
// A tiny state animator: named bool parameters, each driving a two-state look of the object — off and
// on — blended over a duration: the alpha of the object's canvas group, its scale and an offset of its
// anchored position. Setting "Show" true on a popup fades and scales it in; false takes it out again, and
// a switch mid-way turns back from where it stands. The off state applies from the start (parameters
// begin false). While a state is off (or fading out), the group stops catching pointer rays. The
// transition eases in and out; it runs on scaled time unless useUnscaledTime.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CanvasGroup;

class Animator : public Component {
public:
    struct BoolState {
        std::string Parameter = "Show";
        float Duration = 0.25f;
        float OffAlpha = 0;
        float OnAlpha = 1;
        Vector3 OffScale{0.85f, 0.85f, 1};
        Vector3 OnScale{1, 1, 1};
        Vector2 OffOffset{0, 0}; // added to the anchored position when off
    };

    std::vector<BoolState> states{BoolState{}};
    bool useUnscaledTime = true;

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    // Jumps to the parameter's end state at once.
    void SetBoolImmediate(std::string_view parameter, bool value);
    // 0 fully off .. 1 fully on.
    float Progress(std::string_view parameter) const;
    bool IsInTransition() const;

    // Raised when a parameter's transition reaches its end, with the parameter and its value.
    Event<const std::string&, bool> TransitionFinished;

    void Awake() override;
    void Update() override;

private:
    struct Runtime {
        bool Value = false;
        float Progress = 0;
        bool Moving = false;
    };
    int IndexOf(std::string_view parameter) const;
    void Apply();

    std::vector<Runtime> _runtime;
    CanvasGroup* _group = nullptr;
    Vector3 _restScale{1, 1, 1};
    Vector2 _restAnchored;
    bool _ready = false;
};

} // namespace engine
