/*
 * Turns a two-finger pinch or a scroll step into a uniform scale of a rect, and shifts the rect so
 * the zoomed spot stays in place. Pointer events maintain the list of pressed ids, and the
 * per-frame update reads the first two of them as the pinch. Both inputs end in the same zoom
 * step, which clamps the scale and raises ScaleChanged only when it really changed.
 */
#include "framework/UIZoom.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Framework::Utility {

using engine::Vector2;

namespace {
// Finger movements up to this, in the content's units, are no pinch step.
constexpr float SmallestStep = 0.001f;
} // namespace

void UIZoom::OnPointerDown(engine::PointerEventData& eventData) {
    _pointers.push_back(eventData.pointerId);
}

void UIZoom::OnPointerUp(engine::PointerEventData& eventData) {
    if (auto it = std::find(_pointers.begin(), _pointers.end(), eventData.pointerId); it != _pointers.end()) {
        _pointers.erase(it);
    }
}

void UIZoom::OnScroll(engine::PointerEventData& eventData) {
    auto* rect = _rectTransform.Get();
    Vector2 local;
    if (rect &&
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, local)) {
        HandeZoom(eventData.scrollDelta.y * _zoomSpeed, local);
    }
}

engine::Touch UIZoom::GetTouchFromId(int pointerId) {
    for (const auto& touch : engine::Input::touches()) {
        if (touch.fingerId == pointerId) {
            return touch;
        }
    }
    return engine::Touch{0, {}, {}, engine::TouchPhase::Began};
}

// Needs at least two entries in _pointers, which Update checks first. The results are in the
// rect's own units, so they change with its scale even while the fingers rest.
bool UIZoom::LocalPoints(Vector2& a, Vector2& b) const {
    auto* rect = _rectTransform.Get();
    return rect &&
           engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
               *rect, GetTouchFromId(_pointers[0]).position, a) &&
           engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
               *rect, GetTouchFromId(_pointers[1]).position, b);
}

void UIZoom::Update() {
    if (_pointers.size() < 2) {
        // Forgetting the distance makes the next pinch start by measuring instead of jumping from
        // the old one.
        _lastDistance.reset();
        return;
    }
    Vector2 a, b;
    if (!LocalPoints(a, b)) {
        return;
    }
    const float distance = Vector2::Distance(a, b);
    // The first frame of a pinch only measures; so does a frame after two fingers on one spot, which give
    // no distance to take a ratio of (the zoom would jump to its limit).
    if (!_lastDistance || *_lastDistance <= SmallestStep) {
        _lastDistance = distance;
        return;
    }
    if (std::abs(distance - *_lastDistance) <= SmallestStep) {
        return; // a slow pinch keeps its reference, so small steps still add up
    }
    // The step is relative: fingers going from 200 to 220 apart at scale 1.5 give 0.1 * 1.5 =
    // 0.15, so 1.65.
    const float delta = (distance - *_lastDistance) / *_lastDistance * _rectTransform->localScale.x;
    HandeZoom(delta, (a + b) * 0.5f);
    // Measured again because the new scale changed the local units; keeping the old value would
    // read as a pinch back on the next frame.
    if (LocalPoints(a, b)) {
        _lastDistance = Vector2::Distance(a, b);
    }
}

// Despite its name, screenPoint is in the rect's local units, as both callers pass it.
bool UIZoom::HandeZoom(float delta, Vector2 screenPoint) {
    auto* rect = _rectTransform.Get();
    if (!rect) {
        return false;
    }
    const float current = rect->localScale.x;
    const float newScale = std::clamp(current + delta, _minZoom, _maxZoom);
    const float diff = newScale - current;
    // Also the way out at a zoom limit, where the clamp leaves no difference.
    if (std::abs(diff) < 0.001f) {
        return false;
    }
    rect->localScale = {newScale, newScale, newScale};

    const auto bounds = rect->rect();
    auto inverseLerp = [](float a, float b, float v) {
        return a == b ? 0.0f : std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    };
    const float u = inverseLerp(bounds.xMin(), bounds.xMax(), screenPoint.x);
    const float v = inverseLerp(bounds.yMin(), bounds.yMax(), screenPoint.y);
    auto* content = _scrollRect ? _scrollRect->content.Get() : rect;
    const auto at = (content ? content : rect)->localPosition;
    // With a centred pivot, width 1000, scale 1 to 1.2 and u = 0.75, x moves by -0.2 * 1000 * 0.25
    // = -50, cancelling the point's outward drift.
    rect->SetLocalPosition(
        {at.x - diff * bounds.width * (u - 0.5f), at.y - diff * bounds.height * (v - 0.5f), at.z});
    ScaleChanged.Invoke();
    return true;
}

} // namespace Framework::Utility
