/*
 * Turns drags, page requests and leftover scrolling into moves that end on a page. Whatever the
 * source, GoToScreen sets the current page and a target content position, and LateUpdate eases the
 * content there frame by frame. While a drag runs, LateUpdate leaves the position alone and OnDrag
 * only tracks the nearest page and the pointer's recent positions, from which OnEndDrag picks the
 * page. Initialise has to come before any of this and is called from each entry point that needs
 * it.
 */
#include "engine/ui/HorizontalScrollSnap.h"

#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kVelocityWindow = 0.1; // seconds of drag that decide its speed
constexpr float kSettled = 0.5f;        // canvas units from a page that count as on it

} // namespace

ScrollRect* HorizontalScrollSnap::Scroll() const {
    return GetComponent<ScrollRect>();
}

RectTransform* HorizontalScrollSnap::Content() const {
    ScrollRect* s = Scroll();
    return s ? s->content.Get() : nullptr;
}

int HorizontalScrollSnap::ScreenCount() const {
    RectTransform* c = Content();
    return c ? c->gameObject()->childCount() : 0;
}

std::vector<GameObject*> HorizontalScrollSnap::ChildObjects() const {
    std::vector<GameObject*> pages;
    if (RectTransform* c = Content()) {
        for (const auto& child : c->gameObject()->children()) {
            pages.push_back(child.get());
        }
    }
    return pages;
}

float HorizontalScrollSnap::Step() const {
    ScrollRect* s = Scroll();
    float width = s ? s->viewRect().rect().width : 0;
    // At least 1, so NearestPage can divide by it even without a scroll view or with a viewport of
    // no width.
    return std::max(1.0f, width * PageStep);
}

int HorizontalScrollSnap::NearestPage() const {
    RectTransform* c = Content();
    int count = ScreenCount();
    if (!c || count == 0) {
        return 0;
    }
    // Later pages lie at more negative content positions: with a step of 400, x = -620 gives 1.55
    // and rounds to page 2.
    int page = static_cast<int>(std::lround(-c->anchoredPosition().x / Step()));
    return std::clamp(page, 0, count - 1);
}

void HorizontalScrollSnap::SetCurrentPage(int page) {
    if (page == _currentPage) {
        return;
    }
    // Stored before the event, so a listener that reads CurrentPage sees the new page.
    _currentPage = page;
    OnSelectionPageChangedEvent.Invoke(page);
}

void HorizontalScrollSnap::SetContentX(float x) {
    RectTransform* c = Content();
    if (!c) {
        return;
    }
    c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

void HorizontalScrollSnap::UpdateLayout() {
    ScrollRect* s = Scroll();
    RectTransform* c = Content();
    if (!s || !c) {
        return;
    }
    s->horizontal = true;
    s->vertical = false;
    Vector2 view = s->viewRect().rect().size();
    float step = Step();
    int count = ScreenCount();
    for (int i = 0; i < count; ++i) {
        RectTransform& page = c->gameObject()->GetChild(i)->transform();
        page.anchorMin = {0, 0};
        page.anchorMax = {0, 1};
        page.pivot = {0.5f, 0.5f};
        page.sizeDelta = {view.x, 0};
        // The pivot is the page's centre, hence the added half width: with a view and step of 400,
        // page 2 is centred at 1000.
        page.SetAnchoredPosition({static_cast<float>(i) * step + view.x * 0.5f, 0});
    }
    float y = c->anchoredPosition().y;
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {count > 0 ? static_cast<float>(count - 1) * step + view.x : view.x, 0};
    c->SetAnchoredPosition({c->anchoredPosition().x, y});
    _laidOutCount = count;
    _laidOutView = view;
    // When pages were removed from under the current one, the last remaining page takes over and
    // the change is announced.
    if (count > 0 && _currentPage > count - 1) {
        SetCurrentPage(count - 1);
    }
    // A running move is only given a new target and a resting view jumps straight to its page;
    // during a drag the content stays where it is.
    if (!_dragging) {
        if (_moving) {
            _target = PageX(_currentPage);
        } else {
            SetContentX(PageX(_currentPage));
        }
    }
}

// Runs once. GoToScreen calls it too, so a page requested before Start is not overwritten by
// StartingScreen later. The first page is set without raising the page event.
void HorizontalScrollSnap::Initialise() {
    if (_initialised) {
        return;
    }
    _initialised = true;
    int count = ScreenCount();
    _currentPage = count > 0 ? std::clamp(StartingScreen, 0, count - 1) : 0;
    UpdateLayout();
}

void HorizontalScrollSnap::Start() {
    Initialise();
}

void HorizontalScrollSnap::GoToScreen(int page) {
    Initialise();
    int count = ScreenCount();
    if (count == 0) {
        return;
    }
    page = std::clamp(page, 0, count - 1);
    SetCurrentPage(page);
    if (ScrollRect* s = Scroll()) {
        s->StopMovement();
    }
    _target = PageX(page);
    // Changing the target in the middle of a move does not announce a second start.
    if (!_moving) {
        OnSelectionChangeStartEvent.Invoke();
    }
    _moving = true;
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || _dragging || !Content()) {
        return;
    }
    Initialise();
    _dragging = true;
    _dragPointer = eventData.pointerId;
    // A drag that interrupts a move raises no end event; the move begun on release announces a new
    // start.
    _moving = false;
    _dragStartPage = _currentPage;
    _dragStartX = Content()->anchoredPosition().x;
    _samples.clear();
    OnDrag(eventData);
}

void HorizontalScrollSnap::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.pointerId != _dragPointer) {
        return;
    }
    // Measured in the viewport, which stays put, and not in the content, which moves with the
    // drag.
    Vector2 local;
    if (ScrollRect* s = Scroll(); s && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                           s->viewRect(), eventData.position, local)) {
        double now = Time::unscaledTime();
        _samples.push_back({now, local.x});
        std::erase_if(_samples, [&](const Sample& sample) { return now - sample.Time > kVelocityWindow; });
    }
    // Passing the middle between two pages makes the other one current already.
    SetCurrentPage(NearestPage());
}

// Average speed between the oldest and newest kept samples: 30 units over 0.1 seconds give 300.
// Too few samples or almost no time between them count as standing still.
float HorizontalScrollSnap::PointerVelocity() const {
    if (_samples.size() < 2) {
        return 0;
    }
    double span = _samples.back().Time - _samples.front().Time;
    if (span <= 1e-6) {
        return 0;
    }
    return static_cast<float>((_samples.back().X - _samples.front().X) / span);
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.pointerId != _dragPointer) {
        return;
    }
    // Must run while _dragging is still set, or OnDrag would return at once. The extra sample also
    // drops old ones, so a pointer held still before release has no speed left.
    OnDrag(eventData);
    _dragging = false;
    RectTransform* c = Content();
    if (!c) {
        return;
    }
    float moved = _dragStartX - c->anchoredPosition().x; // > 0: the content went left, towards the next page
    float velocity = -PointerVelocity();                 // the same sign convention
    int target = NearestPage();
    // The swipe rules matter only if the nearest page is still the one the drag began on. With a
    // step of 400, a drag of 120 to the left stays nearest to it but passes the default 100 and
    // flips. Speed counts only in the direction of the movement, and GoToScreen clamps a step past
    // either end.
    if (target == _dragStartPage && moved != 0) {
        int direction = moved > 0 ? 1 : -1;
        bool fast = std::abs(velocity) >= SwipeVelocityThreshold && (velocity > 0) == (moved > 0);
        bool far = std::abs(moved) >= FastSwipeThreshold;
        if (fast || far) {
            target = _dragStartPage + direction;
        }
    }
    GoToScreen(target);
}

void HorizontalScrollSnap::LateUpdate() {
    Initialise();
    ScrollRect* s = Scroll();
    RectTransform* c = Content();
    if (!s || !c) {
        return;
    }
    if (ScreenCount() != _laidOutCount || !(s->viewRect().rect().size() == _laidOutView)) {
        UpdateLayout();
    }
    if (_dragging || ScreenCount() == 0) {
        return;
    }

    float x = c->anchoredPosition().x;
    if (!_moving) {
        // Wheel scrolls and glides end on a page too, once they have slowed down.
        if (std::abs(x - PageX(NearestPage())) > kSettled &&
            std::abs(s->velocity().x) < SwipeVelocityThreshold) {
            GoToScreen(NearestPage());
        }
        // GoToScreen just above may have set _moving, in which case the eased move starts in this
        // same frame.
        if (!_moving) {
            return;
        }
    }
    float dt = UseTimeScale ? Time::deltaTime() : Time::unscaledDeltaTime();
    // The exponential makes the path independent of the frame rate. At speed 7.5 and a 0.02 second
    // frame, t is about 0.14, so 400 units of distance shrink by about 56.
    float t = 1 - std::exp(-transitionSpeed * dt);
    x += (_target - x) * t;
    // Easing only ever closes part of the gap, so the last half unit is jumped to let the move
    // end.
    bool arrived = std::abs(_target - x) < kSettled;
    SetContentX(arrived ? _target : x);
    s->StopMovement();
    if (arrived) {
        // Cleared before the event, so a listener can start another move and have it last.
        _moving = false;
        OnSelectionChangeEndEvent.Invoke(_currentPage);
    }
}

} // namespace engine
