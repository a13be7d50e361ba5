/*
 * Blends an object between off and on looks, one pair per bool parameter. SetBool only records the
 * wanted value; Update moves the linear progress towards it, and Apply turns all progresses into
 * one alpha, scale and offset, measured from the rest pose Awake captured.
 */
#include "engine/ui/Animator.h"

#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Debug.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {

namespace {
// Flat at both ends: 0.25 gives 0.15625, 0.5 gives 0.5.
float SmoothStep(float t) {
    return t * t * (3 - 2 * t);
}
} // namespace

void Animator::Awake() {
    _group = GetComponent<CanvasGroup>();
    if (!_group) {
        _group = gameObject()->AddComponent<CanvasGroup>();
    }
    // The rest pose must be read before Apply, which overwrites both values.
    auto& rt = gameObject()->transform();
    _restScale = rt.localScale;
    _restAnchored = rt.anchoredPosition();
    // Entries pair with `states` by index, so the list must keep its size and order from here on.
    _runtime.assign(states.size(), Runtime{});
    _ready = true;
    Apply();
}

int Animator::IndexOf(std::string_view parameter) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].Parameter == parameter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    int i = IndexOf(parameter);
    if (i < 0) {
        Debug::LogWarning("Animator on \"" + gameObject()->name() + "\" has no parameter \"" +
                          std::string(parameter) + "\"");
        return;
    }
    if (!_ready) {
        Awake();
    }
    auto& r = _runtime[static_cast<std::size_t>(i)];
    // A repeated value at rest returns here, so it raises no second TransitionFinished.
    if (r.Value == value && !r.Moving) {
        return;
    }
    r.Value = value;
    r.Moving = true;
}

// Raises no TransitionFinished, and an unknown parameter is ignored without a warning.
void Animator::SetBoolImmediate(std::string_view parameter, bool value) {
    int i = IndexOf(parameter);
    if (i < 0) {
        return;
    }
    if (!_ready) {
        Awake();
    }
    auto& r = _runtime[static_cast<std::size_t>(i)];
    r.Value = value;
    r.Progress = value ? 1.0f : 0.0f;
    r.Moving = false;
    Apply();
}

bool Animator::GetBool(std::string_view parameter) const {
    int i = IndexOf(parameter);
    return i >= 0 && i < static_cast<int>(_runtime.size()) && _runtime[static_cast<std::size_t>(i)].Value;
}

float Animator::Progress(std::string_view parameter) const {
    int i = IndexOf(parameter);
    return i >= 0 && i < static_cast<int>(_runtime.size()) ? _runtime[static_cast<std::size_t>(i)].Progress
                                                           : 0;
}

bool Animator::IsInTransition() const {
    return std::any_of(_runtime.begin(), _runtime.end(), [](const Runtime& r) { return r.Moving; });
}

void Animator::Update() {
    if (!IsInTransition()) {
        return;
    }
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Copied out and raised after Apply, so listeners see the final look and may set parameters
    // without disturbing the loop.
    std::vector<std::pair<std::string, bool>> finished;
    for (std::size_t i = 0; i < _runtime.size(); ++i) {
        auto& r = _runtime[i];
        if (!r.Moving) {
            continue;
        }
        // With a Duration of 0.25 and a dt of 0.0625 the step is 0.25, so four updates finish; a
        // zero Duration finishes in one.
        float step = states[i].Duration > 0 ? dt / states[i].Duration : 1.0f;
        r.Progress = std::clamp(r.Progress + (r.Value ? step : -step), 0.0f, 1.0f);
        // Exact comparison works because clamp returns the bound itself.
        if (r.Progress == (r.Value ? 1.0f : 0.0f)) {
            r.Moving = false;
            finished.emplace_back(states[i].Parameter, r.Value);
        }
    }
    Apply();
    for (const auto& [name, value] : finished) {
        TransitionFinished.Invoke(name, value);
    }
}

void Animator::Apply() {
    float alpha = 1;
    Vector3 scale = _restScale;
    Vector2 offset;
    bool blocks = true;
    bool usesOffset = false;
    for (std::size_t i = 0; i < _runtime.size() && i < states.size(); ++i) {
        const auto& s = states[i];
        const auto& r = _runtime[i];
        float k = SmoothStep(r.Progress);
        // Alphas multiply across states: two at 0.5 give 0.25.
        alpha *= s.OffAlpha + (s.OnAlpha - s.OffAlpha) * k;
        scale = Vector3::Scale(scale, Vector3::Lerp(s.OffScale, s.OnScale, k));
        offset += s.OffOffset * (1 - k);
        usesOffset = usesOffset || s.OffOffset != Vector2{};
        // Follows the wanted value, not the progress, so rays stop as soon as a fade-out begins.
        blocks = blocks && r.Value;
    }
    if (_group) {
        _group->alpha = alpha;
        _group->blocksRaycasts = blocks;
    }
    auto& rt = gameObject()->transform();
    rt.localScale = scale;
    // Without offsets the anchored position is left to whoever else sets it.
    if (usesOffset) {
        rt.SetAnchoredPosition(_restAnchored + offset);
    }
}

} // namespace engine
