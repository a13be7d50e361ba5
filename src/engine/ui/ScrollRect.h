#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged or scrolled with the wheel,
// horizontally and/or vertically. Past the content's ends it stretches back elastically (or stops
// dead when clamped); let go, it glides on with inertia and slows down. The viewport usually carries a
// RectMask2D so content outside it neither draws nor takes taps. Dragging follows one pointer at a time.
// normalizedPosition is 0 at the left/bottom end and 1 at the right/top end of the scroll range; content
// smaller than the viewport counts as aligned to its pivot (0 or 1).
// A drag mostly along an axis the view does not scroll is handed to the nearest drag handler above it,
// so a vertical list inside a horizontal pager still lets the pages be swiped.
// Movement runs in LateUpdate on the unscaled clock, so a paused game still scrolls.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible area; the scroll view's own rectangle when left empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 40;    // canvas units per wheel step
    // Raised with normalizedPosition whenever the content or the view moved or changed size.
    Event<Vector2> onValueChanged;

    RectTransform& viewRect() const;
    Vector2 velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    // Stops any glide at once.
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // Content and view rectangles in the viewport's space, as of the last update.
    Rect viewBounds() const { return _viewBounds; }
    Rect contentBounds() const { return _contentBounds; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool HandUp(PointerEventData& eventData);
    void UpdateBounds();
    // The view's rectangle and the content's bounds (at least the view's size) in the viewport's space.
    void ComputeBounds(Rect& view, Rect& contentArea) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    void UpdatePrevData();

    Vector2 _velocity;
    Ref<GameObject> _handedUp; // the object above that takes the current drag instead of this view
    bool _dragging = false;
    int _dragPointer = 0;
    bool _scrolling = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Rect _viewBounds, _contentBounds;
    Rect _prevViewBounds, _prevContentBounds;
    Vector2 _prevPosition;
    bool _havePrev = false;
};

} // namespace engine
