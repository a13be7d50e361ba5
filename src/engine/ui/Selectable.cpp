/*
 * Keeps a list of enabled controls, turns pointer and focus events into flags, and derives one
 * visible state from those flags. Each event handler changes a flag and then calls
 * EvaluateAndTransition, which starts a tint change only when the derived state differs from the
 * one last shown. Update repeats that check every frame, so changes without an event, such as a
 * flash running out, are noticed too, and it advances any running fade. Arrow moves search the
 * shared list by geometry or follow the explicit neighbours, then hand the focus to the
 * EventSystem.
 */
#include "engine/ui/Selectable.h"

#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Screen.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GroupSwitches.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Holds plain pointers that own nothing. OnEnable adds a control and OnDisable takes it out, so a
// control must be disabled before it is destroyed or the list would keep a dangling pointer.
std::vector<Selectable*> g_selectables;

// The point of the rectangle's edge in a direction from its centre (local space).
Vector2 PointOnRectEdge(const RectTransform& rect, Vector2 dir) {
    // Scaling the longer component to 1 puts the point on the border. For a 200 by 100 rectangle,
    // direction (3, 1) becomes (1, 0.33) and gives an offset of (100, 16.7) from the centre. A
    // zero direction gives the centre itself.
    Rect r = rect.rect();
    float m = std::max(std::abs(dir.x), std::abs(dir.y));
    if (m > 0) {
        dir = dir / m;
    }
    return r.center() + Vector2::Scale(r.size(), dir * 0.5f);
}

} // namespace

// This is the live list, so enabling or disabling a control while looping over it invalidates the
// iterators.
const std::vector<Selectable*>& Selectable::allSelectables() {
    return g_selectables;
}

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    g_selectables.push_back(this);
    // OnDisable cleared the focus flag, so it is restored here if the EventSystem still has this
    // object selected.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
        _hasSelection = true;
    }
    // Forgetting the shown state forces the tint to be applied even when the state is the same as
    // before.
    _stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    std::erase(g_selectables, this);
    _pointerInside = _pointerDown = _hasSelection = false;
    _flashUntil = -1;
    // Called directly because EvaluateAndTransition does nothing for a control that is not active
    // and enabled; the graphic would otherwise keep its pressed or focused tint.
    DoStateTransition(SelectionState::Normal, true);
    _stateShown = false;
}

void Selectable::Update() {
    if (!targetGraphic) {
        // Repeated while the reference is empty, which covers a graphic added after Awake.
        targetGraphic = GetComponent<Graphic>();
    }
    EvaluateAndTransition();
    // An instant change sets the duration to 0, so this test also prevents a division by zero.
    // Capping the elapsed time makes the last step land exactly on the target tint.
    if (_fadeElapsed < _fadeDuration) {
        _fadeElapsed = std::min(_fadeDuration, _fadeElapsed + Time::unscaledDeltaTime());
        ApplyTint(Color::Lerp(_tintFrom, _tintTo, _fadeElapsed / _fadeDuration));
    }
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) {
        return;
    }
    _interactable = value;
    // A control that can no longer be used must not hold the focus, so it is given up before the
    // new state is worked out.
    if (!value && EventSystem::current() &&
        EventSystem::current()->currentSelectedGameObject() == gameObject()) {
        EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return _interactable && GroupSwitches::IsInteractable(*gameObject());
}

// The order of the tests is the priority: a disabled control never looks pressed, and a focused
// one under the pointer shows Selected, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (IsPressed() || Time::unscaledTime() < _flashUntil) {
        return SelectionState::Pressed;
    }
    if (_hasSelection) {
        return SelectionState::Selected;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::FlashPressed() {
    // No timer is needed: once the time has passed, the check in Update finds another state and
    // fades back. At time 5.0 with a fade of 0.1, Pressed holds until 5.1.
    _flashUntil = Time::unscaledTime() + colors.fadeDuration;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) {
        return;
    }
    SelectionState state = currentSelectionState();
    // Without this test the per-frame call from Update would restart the fade each time and it
    // would never finish.
    if (_stateShown && state == _shownState) {
        return;
    }
    _shownState = state;
    _stateShown = true;
    DoStateTransition(state, instant);
}

Color Selectable::TintFor(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        c = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = colors.disabledColor;
        break;
    }
    return c * colors.colorMultiplier;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint || !Target()) {
        return;
    }
    Color to = TintFor(state);
    // Nothing has been tinted yet, so the graphic's present look counts as a white tint and the
    // first fade starts from there.
    if (!_haveBase) {
        _tint = Color::White();
    }
    // Starting from the current tint, not from the old state's colour, keeps an interrupted fade
    // from jumping.
    _tintFrom = _tint;
    _tintTo = to;
    _fadeElapsed = 0;
    _fadeDuration = instant ? 0 : colors.fadeDuration;
    if (_fadeDuration <= 0) {
        ApplyTint(to);
    }
}

Graphic* Selectable::Target() const {
    return targetGraphic.Get();
}

void Selectable::ApplyTint(Color tint) {
    Graphic* g = Target();
    if (!g) {
        return;
    }
    // A colour written by someone else since our last write is the new untinted colour.
    if (!_haveBase || !(g->color == _written)) {
        // Without this the tint would be multiplied into an already tinted colour on every write.
        // With a base of 0.5 and a tint of 0.8 the graphic shows 0.4; the next tint again
        // multiplies 0.5, unless other code has changed the colour meanwhile.
        _baseColor = g->color;
        _haveBase = true;
    }
    _tint = tint;
    _written = _baseColor * tint;
    g->color = _written;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // A selection change already in progress is left to finish; the request is dropped, not
    // queued.
    if (!es || es->alreadySelecting()) {
        return;
    }
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    if (IsInteractable() && navigationMode != NavigationMode::None && EventSystem::current()) {
        EventSystem::current()->SetSelectedGameObject(gameObject(), eventData);
    }
    // Set even when the control is not interactable, because the Disabled state takes priority
    // over it anyway.
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The pressed flag stays set, so sliding back in with the button still held shows Pressed
    // again.
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnMove(AxisEventData& eventData) {
    Selectable* next = nullptr;
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        next = FindSelectableOnLeft();
        break;
    case MoveDirection::Right:
        next = FindSelectableOnRight();
        break;
    case MoveDirection::Up:
        next = FindSelectableOnUp();
        break;
    case MoveDirection::Down:
        next = FindSelectableOnDown();
        break;
    case MoveDirection::None:
        break;
    }
    // Results of the search are known to be active, so this test matters for explicit neighbours.
    // The event is marked used only when the focus really moves.
    if (next && next->isActiveAndEnabled() && EventSystem::current()) {
        EventSystem::current()->SetSelectedGameObject(next->gameObject(), eventData);
        eventData.Use();
    }
}

// The control whose centre lies most nearly ahead in the direction, nearer ones preferred: the score is
// the distance ahead divided by the squared distance.
Selectable* Selectable::FindSelectable(Vector2 direction) const {
    float length = direction.Magnitude();
    if (length == 0) {
        return nullptr;
    }
    Vector2 dir = direction / length;
    const RectTransform& rt = *transform();
    // The edge point is computed in local space, so the direction is converted first; the
    // comparison below takes place in world space.
    Vector2 localDir = rt.InverseTransformVector(dir);
    Vector2 from = rt.TransformPoint(PointOnRectEdge(rt, localDir));
    float best = -std::numeric_limits<float>::infinity();
    Selectable* pick = nullptr;
    for (Selectable* s : g_selectables) {
        if (s == this || !s->IsInteractable() || s->navigationMode == NavigationMode::None ||
            !s->IsReachable()) {
            continue;
        }
        const RectTransform& other = *s->transform();
        Vector2 to = other.TransformPoint(other.rect().center()) - from;
        float ahead = dir.x * to.x + dir.y * to.y;
        // Skips controls beside or behind the edge point. It also drops one exactly on it, which
        // would make the division below 0 by 0.
        if (ahead <= 0) {
            continue;
        }
        // Being off to the side costs as much as being far away: 100 units straight ahead scores
        // 100 / 10000 = 0.01, and so does an offset of 50 ahead and 50 aside, 50 / 5000. On a tie
        // the control enabled earlier wins.
        float score = ahead / (to.x * to.x + to.y * to.y);
        if (score > best) {
            best = score;
            pick = s;
        }
    }
    return pick;
}

bool Selectable::IsReachable() const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    const RectTransform& rt = *transform();
    const Vector2 centre = rt.TransformPoint(rt.rect().center());
    // World coordinates are compared with screen pixels directly. The upper limits are exclusive:
    // on a screen 800 wide, x = 800 is already outside.
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(Screen::width()) ||
        centre.y >= static_cast<float>(Screen::height())) {
        return false;
    }
    // The topmost graphic may be a child, such as a label on a button, so its parents are searched
    // for this object. If nothing is hit the loop does not run and the answer is false.
    const GameObject* hit = GraphicRaycaster::RaycastTop(centre).gameObject.Get();
    for (; hit; hit = hit->parent()) {
        if (hit == gameObject()) {
            return true;
        }
    }
    return false;
}

std::vector<Selectable*> Selectable::ReachableInReadingOrder() {
    struct Entry {
        Selectable* Control;
        Vector2 Centre;
    };
    std::vector<Entry> entries;
    for (Selectable* s : g_selectables) {
        if (s->IsInteractable() && s->navigationMode != NavigationMode::None && s->IsReachable()) {
            const RectTransform& rt = *s->transform();
            entries.push_back({s, rt.TransformPoint(rt.rect().center())});
        }
    }
    // Rows: controls whose centres are within a few pixels of height of each other read left to right.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (std::abs(a.Centre.y - b.Centre.y) > 4) {
            return a.Centre.y > b.Centre.y;
        }
        return a.Centre.x < b.Centre.x;
    });
    std::vector<Selectable*> order;
    for (const auto& e : entries) {
        order.push_back(e.Control);
    }
    return order;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // An explicit neighbour left empty gives null, with no fallback to the search, so the focus
    // stays put. The other three directions follow the same rule.
    if (navigationMode == NavigationMode::Explicit) {
        return selectOnLeft.Get();
    }
    return navigationMode == NavigationMode::Automatic ? FindSelectable({-1, 0}) : nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
    if (navigationMode == NavigationMode::Explicit) {
        return selectOnRight.Get();
    }
    return navigationMode == NavigationMode::Automatic ? FindSelectable({1, 0}) : nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigationMode == NavigationMode::Explicit) {
        return selectOnUp.Get();
    }
    return navigationMode == NavigationMode::Automatic ? FindSelectable({0, 1}) : nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
    if (navigationMode == NavigationMode::Explicit) {
        return selectOnDown.Get();
    }
    return navigationMode == NavigationMode::Automatic ? FindSelectable({0, -1}) : nullptr;
}

} // namespace engine
