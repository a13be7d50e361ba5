/*
 * Moves a content rectangle behind a view by changing its anchored position, in answer to drags,
 * the wheel and direct position requests. Both rectangles are compared in the view's local space,
 * and the correction that brings the content back inside drives clamping, the rubber band and the
 * spring alike. Pointer handlers move the content at once; LateUpdate then adds coasting and
 * spring-back, measures the drag speed and reports changes. The cached bounds go stale whenever
 * the content moves, so they are refreshed before each correction is based on them. A drag either
 * belongs to this view or is passed on whole to a handler above.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an over-stretched content moves for a drag that is `overStretching` past its end: the rubber
// band gets stiffer the further it goes, never past the view's size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    // With a view of 100 and a stretch of 100 this gives (1 - 1 / 1.55) * 100, about 35.5; larger
    // stretches approach 100 without reaching it.
    float s = (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize;
    return overStretching < 0 ? -s : s;
}

// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // A floor on the time keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from the side it started on; it then lands
    // exactly there and stops instead of swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) {
        return *v;
    }
    return *transform();
}

void ScrollRect::OnEnable() {
    // Makes the next LateUpdate record its starting values without reporting a change.
    _havePrev = false;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _handedUp = nullptr;
    _scrolling = false;
    _velocity = {};
}

void ScrollRect::ComputeBounds(Rect& view, Rect& contentArea) const {
    view = viewRect().rect();
    contentArea = {};
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    // Goes through world space, so the content's own scale and turn are included in the bounds
    // measured in the view.
    Matrix2D toView = viewRect().worldToLocalMatrix() * c->localToWorldMatrix();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 corner : c->GetLocalCorners()) {
        Vector2 p = toView.TransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, aligned by its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    Vector2 excess = view.size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) <= 0) {
            continue;
        }
        // Keeps the edge the pivot names in place while the size grows. With a view of 100 and
        // content from 0 to 60 with pivot 0, the centre moves from 30 by 40 * 0.5 to 50, giving 0
        // to 100.
        At(centre, axis) -= At(excess, axis) * (At(c->pivot, axis) - 0.5f);
        At(size, axis) = At(view.size(), axis);
    }
    contentArea = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

void ScrollRect::UpdateBounds() {
    ComputeBounds(_viewBounds, _contentBounds);
}

// How far the content must move to be back inside after moving by `delta`.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    // The cached bounds are shifted by delta instead of being measured again, so a move can be
    // tested before it is made.
    Vector2 min = _contentBounds.min() + delta, max = _contentBounds.max() + delta;
    if (horizontal) {
        float maxOffset = _viewBounds.xMax() - max.x, minOffset = _viewBounds.xMin() - min.x;
        // A gap at the left edge gives a negative correction: with the view at 0 to 100 and
        // content at 10 to 210 it is -10. The left edge is tested first here and the top edge
        // first below, so those win if both sides show a gap.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        float maxOffset = _viewBounds.yMax() - max.y, minOffset = _viewBounds.yMin() - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    Vector2 current = c->anchoredPosition();
    // An axis that does not scroll keeps its present value, whatever the caller worked out for it.
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position == current) {
        return;
    }
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || _dragging) {
        return;
    }
    // A press stops content that is still coasting, even if no drag follows.
    _velocity = {};
}

// A drag across the axes this view scrolls goes to the next drag handler up the hierarchy, for its whole
// length.
bool ScrollRect::HandUp(PointerEventData& eventData) {
    Vector2 moved = eventData.position - eventData.pressPosition;
    // In a vertical-only view a move of (30, 10) runs across and is offered upwards; equal
    // distances on both axes stay here.
    bool across = (!horizontal && std::abs(moved.x) > std::abs(moved.y)) ||
                  (!vertical && std::abs(moved.y) > std::abs(moved.x));
    GameObject* parent = gameObject()->parent();
    // The search starts at the parent so that this view cannot find itself. If nothing above takes
    // drags, the drag stays here.
    GameObject* above = across && parent ? ExecuteEvents::GetEventHandler<IDragHandler>(parent) : nullptr;
    if (!above) {
        return false;
    }
    _handedUp = above;
    _dragPointer = eventData.pointerId;
    // The new owner gets the initialise call before the begin call, the same order this view
    // relies on to stop its coasting.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(above, eventData);
    ExecuteEvents::Execute<IBeginDragHandler>(above, eventData);
    return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || _dragging ||
        _handedUp) {
        return;
    }
    if (HandUp(eventData)) {
        return;
    }
    if (!content) {
        return;
    }
    UpdateBounds();
    _pointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                             _pointerStartLocalCursor);
    // The cursor and content positions at the start are kept together, because OnDrag works out
    // each position from this pair and not from the previous step.
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
    _dragPointer = eventData.pointerId;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // Only the pointer that began the drag may end it, so lifting a second finger changes nothing.
    if (_handedUp && eventData.pointerId == _dragPointer) {
        ExecuteEvents::Execute<IEndDragHandler>(_handedUp.Get(), eventData);
        _handedUp = nullptr;
        return;
    }
    if (!_dragging || eventData.pointerId != _dragPointer) {
        return;
    }
    // The velocity is kept, so LateUpdate can let the content coast on from the drag.
    _dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (_handedUp && eventData.pointerId == _dragPointer) {
        ExecuteEvents::Execute<IDragHandler>(_handedUp.Get(), eventData);
        return;
    }
    if (!_dragging || eventData.pointerId != _dragPointer || !isActiveAndEnabled() || !content) {
        return;
    }
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  localCursor)) {
        return;
    }
    UpdateBounds();
    Vector2 position = _contentStartPosition + (localCursor - _pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly on the edge. In elastic mode the lines below give part of the
    // stretch back: a pull of 100 past the edge of a 100 wide view ends about 35.5 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) {
            position.x -= RubberDelta(offset.x, _viewBounds.width);
        }
        if (offset.y != 0) {
            position.y -= RubberDelta(offset.y, _viewBounds.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y; // the wheel turned up shows what is above: the content moves down
    if (vertical && !horizontal) {
        // A view with one axis takes the stronger wheel direction, so a sideways wheel also
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0;
    }
    if (eventData.IsScrolling()) {
        _scrolling = true;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here and is pulled back by the spring in LateUpdate.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // The spring and coasting rest during a drag, when the pointer alone places the content.
    if (dt > 0 && !_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(_velocity, axis);
                // Wheel steps that arrive during the spring-back meet a softer spring, three times
                // slower for this frame.
                float smoothTime = _scrolling ? elasticity * 3 : elasticity;
                At(position, axis) =
                    SmoothDamp(At(c->anchoredPosition(), axis),
                               At(c->anchoredPosition(), axis) + At(offset, axis), speed, smoothTime, dt);
                if (std::abs(speed) < 1) {
                    speed = 0;
                }
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, so the slowdown does not
                // depend on the frame rate. With a rate of 0.25 and dt of 0.5 the factor is 0.5: a
                // speed of 200 drops to 100 and moves the content by 50.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                // Repeated multiplying would hardly ever reach zero, so speeds below one unit per
                // second count as standing still.
                if (std::abs(At(_velocity, axis)) < 1) {
                    At(_velocity, axis) = 0;
                }
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && inertia && dt > 0) {
        // Must run before UpdatePrevData, which overwrites the position the movement is measured
        // from. Blending evens out jerky input: at dt 0.02 the new speed counts for 0.2, and from
        // 0.1 on it replaces the old one.
        Vector2 newVelocity = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!_havePrev || !(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        !(c->anchoredPosition() == _prevPosition)) {
        bool first = !_havePrev;
        // Stored before the callback runs, so a listener that moves the content causes a fresh
        // report in the next frame.
        UpdatePrevData();
        if (!first) {
            onValueChanged.Invoke(normalizedPosition());
        }
    }
    _scrolling = false;
}

void ScrollRect::UpdatePrevData() {
    _prevPosition = content ? content->anchoredPosition() : Vector2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _havePrev = true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Rect view, contentArea;
    // Measures into local variables, which lets this const query give current values without
    // touching the cached bounds.
    ComputeBounds(view, contentArea);
    float contentSize = At(contentArea.size(), axis), viewSize = At(view.size(), axis);
    float contentMin = At(contentArea.min(), axis), viewMin = At(view.min(), axis);
    // Content that fits has no hidden length to divide by, so the answer is one end or the other.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < 1e-4f) {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    // Zero means the lower or left edges meet, one the upper or right. With the view at 0 to 100
    // and content at -50 to 250 the result is 50 / 200 = 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    UpdateBounds();
    float hidden = At(_contentBounds.size(), axis) - At(_viewBounds.size(), axis);
    // The reverse of NormalizedOnAxis: 0.25 with 200 units hidden and the view starting at 0 puts
    // the content's minimum at -50. Values outside 0 to 1 are not limited, and with nothing hidden
    // the value has no effect.
    float wantedMin = At(_viewBounds.min(), axis) - value * hidden;
    Vector2 anchored = c->anchoredPosition();
    float target = At(anchored, axis) + wantedMin - At(_contentBounds.min(), axis);
    if (std::abs(At(anchored, axis) - target) <= 0.01f) {
        return;
    }
    At(anchored, axis) = target;
    // Sets the position directly, so this also works on an axis that is switched off for
    // scrolling. Listeners hear of it in the next LateUpdate.
    c->SetAnchoredPosition(anchored);
    // Without this, leftover coasting would carry the content away from the requested place.
    At(_velocity, axis) = 0;
    UpdateBounds();
}

} // namespace engine
