#pragma once
// Zooms a scroll view's content with two fingers or the mouse wheel: the content's uniform scale stays
// within [_minZoom, _maxZoom] and the content shifts so the zoom centres on the pinch midpoint (or the
// pointer). The first two fingers still down drive a pinch, whatever others join; the first frame of a
// pinch only measures. ScaleChanged is raised after every change of scale that actually happened.
// Canvases here are screen overlays, so points convert without a camera.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/ui/Camera.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ScrollRect.h"

#include <optional>
#include <vector>

namespace Framework::Utility {

class UIZoom : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IScrollHandler {
public:
    float _zoomSpeed = 0.1f; // scale change per wheel step
    float _maxZoom = 10;
    float _minZoom = 0.1f;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _rectTransform; // the scroll view's content

    engine::Event<> ScaleChanged;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    void Update() override;

    // Applies a scale change centred on `screenPoint`, a point in the rectangle's local space; true when
    // the scale changed.
    bool HandeZoom(float delta, engine::Vector2 screenPoint);
    static engine::Touch GetTouchFromId(int pointerId);

    const std::vector<int>& Pointers() const { return _pointers; }
    std::optional<float> LastDistance() const { return _lastDistance; }

private:
    // Both touches in the rectangle's local space; false when either can't be converted.
    bool LocalPoints(engine::Vector2& a, engine::Vector2& b) const;

    std::vector<int> _pointers;
    std::optional<float> _lastDistance;
    engine::Ref<engine::Camera> _camera; // screen-overlay canvases: always none
};

} // namespace Framework::Utility
