#pragma once
// A paged horizontal scroll view: the children of the scroll view's content are its pages, laid out side
// by side one viewport wide (PageStep viewports apart). A swipe flips to the neighbouring page when it is
// fast enough (SwipeVelocityThreshold) or long enough (FastSwipeThreshold); otherwise, and after any
// other movement, the view settles on the nearest page with an eased move. CurrentPage is the page shown
// or being moved to; OnSelectionPageChangedEvent is raised with the new page each time it changes (also
// while a drag passes the middle between two pages). It works together with a ScrollRect on the same
// object, which does the dragging; the pages are laid out again when their number or the viewport's size
// changes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

#include <vector>

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;

class HorizontalScrollSnap : public Component,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IEndDragHandler {
public:
    int StartingScreen = 0;
    float PageStep = 1;                 // distance between pages in viewport widths
    float transitionSpeed = 7.5f;       // the eased move covers 1 - e^(-speed·t) of the way in t seconds
    float SwipeVelocityThreshold = 200; // canvas units per second
    float FastSwipeThreshold = 100;     // canvas units of drag that flip the page however slow
    bool UseTimeScale = true;           // the eased move follows the scaled clock

    Event<int> OnSelectionPageChangedEvent; // the new current page
    Event<> OnSelectionChangeStartEvent;    // a move to a page begins
    Event<int> OnSelectionChangeEndEvent;   // the view has settled on this page

    int CurrentPage() const { return _currentPage; }
    int ScreenCount() const;
    // The pages, in order (the content's children).
    std::vector<GameObject*> ChildObjects() const;

    // Moves to a page (clamped to the pages there are) with the eased move.
    void GoToScreen(int page);
    void NextScreen() { GoToScreen(_currentPage + 1); }
    void PreviousScreen() { GoToScreen(_currentPage - 1); }
    // True while the eased move runs.
    bool IsMoving() const { return _moving; }
    // Lays the pages out again now.
    void UpdateLayout();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void Start() override;
    void LateUpdate() override;

private:
    ScrollRect* Scroll() const;
    RectTransform* Content() const;
    void Initialise();
    float Step() const;
    float PageX(int page) const { return -static_cast<float>(page) * Step(); }
    int NearestPage() const;
    void SetCurrentPage(int page);
    void SetContentX(float x);
    float PointerVelocity() const;

    bool _initialised = false;
    int _currentPage = 0;
    int _laidOutCount = -1;
    Vector2 _laidOutView;
    bool _moving = false;
    float _target = 0;
    bool _dragging = false;
    int _dragPointer = 0;
    int _dragStartPage = 0;
    float _dragStartX = 0;
    struct Sample {
        double Time;
        float X;
    };
    std::vector<Sample> _samples; // recent pointer positions of the drag, for its speed
};

} // namespace engine
