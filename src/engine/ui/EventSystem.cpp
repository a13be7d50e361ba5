/*
 * Runs one frame of UI input as a chain: Process copies the queued events, drops redundant moves
 * and hands each remaining one to a raw-event method. The pointer methods first bring the
 * pointer's record up to date (position, then raycast), because the hover, press, drag and release
 * steps read their target from that stored hit instead of casting again. Key events bypass the
 * records and work on _selected. The records in _pointers and the flags in _pressed carry a
 * gesture from one event to the next, and game code is reached through ExecuteEvents, so its
 * handlers run in the middle of these methods.
 */
#include "engine/ui/EventSystem.h"

#include "engine/async/Time.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/ICancelHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {
namespace {

// Kept in the order of enabling, so when the front one is disabled the next oldest takes over as
// current.
std::vector<EventSystem*> g_systems; // enabled event systems, the first is current

// An id that is neither the right nor the middle button falls through to Left.
PointerEventData::InputButton ButtonOf(int pointerId, bool isTouch) {
    if (isTouch) {
        return PointerEventData::InputButton::Left;
    }
    if (pointerId == InputEvent::kMouseRight) {
        return PointerEventData::InputButton::Right;
    }
    if (pointerId == InputEvent::kMouseMiddle) {
        return PointerEventData::InputButton::Middle;
    }
    return PointerEventData::InputButton::Left;
}

// Finds the nearest shared ancestor, where an object counts as its own ancestor: for a label
// inside a button and the button itself the answer is the button. Null when either argument is
// null or the two sit in separate trees.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

void RemoveHovered(PointerEventData& data, GameObject* object) {
    auto it = std::find_if(data.hovered.begin(), data.hovered.end(),
                           [object](const Ref<GameObject>& r) { return r.Get() == object; });
    if (it != data.hovered.end()) {
        data.hovered.erase(it);
    }
}

bool SamePointer(const InputEvent& a, const InputEvent& b) {
    if (a.IsTouch != b.IsTouch) {
        return false;
    }
    return !a.IsTouch || a.PointerId == b.PointerId; // the mouse buttons share one cursor
}

bool IsKey(const InputEvent& e) {
    return e.Type == InputEventType::KeyDown || e.Type == InputEventType::KeyUp;
}

// A move that the same pointer's next event of the frame replaces with another move says nothing new: a
// fast mouse reports many per frame, and each would cost a raycast.
std::vector<bool> SupersededMoves(const std::vector<InputEvent>& events) {
    std::vector<bool> skip(events.size(), false);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].Type != InputEventType::PointerMove) {
            continue;
        }
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            // Keys and other pointers do not end a run of moves. Move, key, move by one mouse
            // drops the first move, while move, down, move keeps both, so the hover is current
            // before the press.
            if (IsKey(events[j]) || !SamePointer(events[i], events[j])) {
                continue;
            }
            // The next event of the same pointer decides alone, and the search stops there. The
            // last move of a run finds no later move and is kept.
            skip[i] = events[j].Type == InputEventType::PointerMove;
            break;
        }
    }
    return skip;
}

} // namespace

EventSystem* EventSystem::current() {
    return g_systems.empty() ? nullptr : g_systems.front();
}

void EventSystem::OnEnable() {
    if (g_systems.empty()) {
        Input::Reset(); // frame numbers start afresh with a new engine
    }
    g_systems.push_back(this);
    Register();
}

void EventSystem::OnDisable() {
    // Leave nothing hovered or focused behind: the objects hear their exits and the focus goes.
    for (auto& [id, data] : _pointers) {
        // Must come before the records are cleared, since the hovered lists that say who is owed
        // an exit live in them.
        HandlePointerExitAndEnter(*data, nullptr);
    }
    _pointers.clear();
    _pressed.clear();
    SetSelectedGameObject(nullptr);
    Unregister();
    // Comes last, so this system stays in the list, and keeps its place as current, while the exit
    // and deselect handlers above run.
    std::erase(g_systems, this);
}

void EventSystem::OnDestroy() {
    std::erase(g_systems, this);
}

void EventSystem::Register() {
    // Remembers which render system the registration was made against; Process compares it each
    // time to notice a change.
    _renderSeen = RenderSystem::Current();
    // The callback holds a bare this, so it has to be removed before the component goes away.
    _phaseCallback = Engine::Current().AddPhaseCallback(FramePhase::Input, [this] { Process(); });
}

void EventSystem::Unregister() {
    // The engine may already be gone during shutdown. The id is zeroed in either case, so a second
    // call does nothing.
    if (_phaseCallback && Engine::Exists()) {
        Engine::Current().RemovePhaseCallback(_phaseCallback);
    }
    _phaseCallback = 0;
}

void EventSystem::Process() {
    if (RenderSystem::Current() != _renderSeen) {
        // A render system came (or went) after this system registered: take the place after its poll, so
        // the events read are always the ones it has just made current.
        Unregister();
        Register();
        // Leaves before _processedFrame is stamped, so the newly placed callback can still take
        // this frame. When the render system went away instead, there is no poll to wait for and
        // the frame is handled right here.
        if (_renderSeen) {
            return;
        }
    }
    // A second call within one frame must not replay the same presses and keys.
    if (_processedFrame == Time::frameCount()) {
        return;
    }
    _processedFrame = Time::frameCount();
    if (!_renderSeen) {
        InputEvents::BeginFrame();
    }
    // The queue is read from a copy: a handler may push events (for the next frame).
    std::vector<InputEvent> events = InputEvents::Frame();
    // Comes before the check for the current system, so Input is refreshed even when this system
    // sends no UI events. It also comes before the dispatch, because Key and MouseData read
    // Input's state.
    Input::Update(events, _processedFrame);
    if (current() != this) {
        return;
    }
    std::vector<bool> superseded = SupersededMoves(events);
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (superseded[i]) {
            continue;
        }
        const InputEvent& e = events[i];
        switch (e.Type) {
        case InputEventType::PointerDown:
            PointerDown(e);
            break;
        case InputEventType::PointerMove:
            PointerMove(e);
            break;
        case InputEventType::PointerUp:
            PointerUp(e);
            break;
        case InputEventType::Scroll:
            Scroll(e);
            break;
        case InputEventType::KeyDown:
            Key(e);
            break;
        // Releases of keys matter to Input alone, which has already received them above.
        case InputEventType::KeyUp:
            break;
        }
        if (!isActiveAndEnabled()) {
            return; // a handler switched the event system off
        }
    }
}

// ---- pointer records --------------------------------------------------------------------------------

PointerEventData& EventSystem::MouseData(int pointerId) {
    // The lookup creates an empty slot for an unknown button, which is then filled. A mouse record
    // is kept after its release, so hover and click counting carry over to the next press.
    auto& slot = _pointers[pointerId];
    if (!slot) {
        slot = std::make_unique<PointerEventData>();
        slot->pointerId = pointerId;
        slot->button = ButtonOf(pointerId, false);
        // Starting at the cursor keeps the first delta from being measured from the origin.
        slot->position = Input::mousePosition();
    }
    return *slot;
}

// Unlike MouseData this does not create a record; null tells the caller that the pointer is
// unknown here.
PointerEventData* EventSystem::FindData(int pointerId) {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.get();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.get();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data && data->pointerEnter;
}

float EventSystem::DragThresholdPixels(const GameObject* object) const {
    const Canvas* canvas = object ? object->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) {
        // An object outside any canvas borrows the scale of the first root canvas, and with no
        // canvas at all the scale is 1. With a threshold of 10 units, a scale of 2 gives 20
        // pixels.
        auto roots = GraphicRaycaster::RootCanvases();
        canvas = roots.empty() ? nullptr : roots.front();
    }
    return pixelDragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);
}

void EventSystem::MoveTo(PointerEventData& data, Vector2 position) {
    // The delta is measured from the last position that was processed, so skipped moves are not
    // lost: from x = 10, a dropped move to 14 and a kept one to 20 give a delta of 10.
    data.delta = position - data.position;
    data.position = position;
}

void EventSystem::Raycast(PointerEventData& data) {
    data.pointerCurrentRaycast = GraphicRaycaster::RaycastTop(data.position);
}

// ---- raw events ---------------------------------------------------------------------------------------

void EventSystem::PointerDown(const InputEvent& e) {
    if (_pressed[e.PointerId]) { // a lost up: finish the old press first
        if (PointerEventData* old = FindData(e.PointerId)) {
            ProcessRelease(*old);
            if (e.IsTouch) {
                // A finger's record is replaced below, so its hovered objects must hear their
                // exits now. A mouse record lives on and keeps its hover.
                HandlePointerExitAndEnter(*old, nullptr);
            }
        }
        _pressed[e.PointerId] = false;
    }
    PointerEventData* data = nullptr;
    if (e.IsTouch) {
        auto& slot = _pointers[e.PointerId];
        slot = std::make_unique<PointerEventData>(); // a finger starts afresh
        slot->pointerId = e.PointerId;
        slot->isTouch = true;
        slot->position = e.Position;
        data = slot.get();
    } else {
        data = &MouseData(e.PointerId);
    }
    MoveTo(*data, e.Position);
    // The jump to the place of the press is not movement, so a down event carries no delta.
    data->delta = {};
    Raycast(*data);
    // The right and middle buttons share the cursor with the left one; if they hovered too,
    // objects would get several enters for one cursor.
    if (e.IsTouch || e.PointerId == InputEvent::kMouseLeft) {
        HandlePointerExitAndEnter(*data, data->pointerCurrentRaycast.gameObject.Get());
    }
    _pressed[e.PointerId] = true;
    ProcessPress(*data);
}

void EventSystem::PointerMove(const InputEvent& e) {
    if (e.IsTouch) {
        PointerEventData* data = FindData(e.PointerId);
        if (!data || !data->isTouch) {
            return; // a finger that never went down here
        }
        MoveTo(*data, e.Position);
        Raycast(*data);
        HandlePointerExitAndEnter(*data, data->pointerCurrentRaycast.gameObject.Get());
        if (_pressed[e.PointerId]) {
            ProcessDrag(*data);
        }
        return;
    }
    // The mouse: every button's record follows the cursor; the left one's does the hovering.
    for (int id : {InputEvent::kMouseLeft, InputEvent::kMouseRight, InputEvent::kMouseMiddle}) {
        PointerEventData& data = MouseData(id);
        MoveTo(data, e.Position);
        // An idle right or middle button needs just its position kept up to date. Skipping the
        // rest saves a raycast per move.
        if (id != InputEvent::kMouseLeft && !_pressed[id]) {
            continue;
        }
        Raycast(data);
        if (id == InputEvent::kMouseLeft) {
            HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
        }
        if (_pressed[id]) {
            ProcessDrag(data);
        }
    }
}

void EventSystem::PointerUp(const InputEvent& e) {
    PointerEventData* data = FindData(e.PointerId);
    // An up whose down was not taken here, for example because the system was enabled in between,
    // has nothing to finish.
    if (!data || !_pressed[e.PointerId]) {
        return;
    }
    MoveTo(*data, e.Position);
    // The hit is refreshed first because ProcessRelease decides between click and drop by what
    // lies under the pointer now.
    Raycast(*data);
    ProcessRelease(*data);
    _pressed[e.PointerId] = false;
    // Read before the branches below, since the touch branch erases the record that data points
    // to.
    GameObject* over = data->pointerCurrentRaycast.gameObject.Get();
    if (e.IsTouch) {
        HandlePointerExitAndEnter(*data, nullptr);
        _pointers.erase(e.PointerId);
        _pressed.erase(e.PointerId);
    } else if (e.PointerId == InputEvent::kMouseLeft && over != data->pointerEnter.Get()) {
        // Going through null sends exits to the whole old chain and then enters to the whole new
        // one, including ancestors that both share.
        HandlePointerExitAndEnter(*data, nullptr);
        HandlePointerExitAndEnter(*data, over);
    }
}

void EventSystem::Scroll(const InputEvent& e) {
    // The left button's record stands for the cursor, so the scroll event carries that record's
    // state.
    PointerEventData& data = MouseData(InputEvent::kMouseLeft);
    MoveTo(data, e.Position);
    Raycast(data);
    data.scrollDelta = e.ScrollDelta;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data);
    // The record outlives this event, and later events sent with it must not show an old scroll
    // amount.
    data.scrollDelta = {};
}

void EventSystem::SelectByKeys(GameObject* selected) {
    SetSelectedGameObject(selected);
    _focusVisible = selected != nullptr;
}

void EventSystem::Key(const InputEvent& e) {
    // Set ahead of the early returns, so it also reflects keys that the UI does not act on.
    _keyboardInUse = true;
    if (!sendNavigationEvents) {
        return;
    }
    const auto* owner = keyOwner.Get();
    // A disabled owner gives up its claim without having to clear keyOwner.
    const bool claimed = owner && owner->isActiveAndEnabled();
    const bool arrow = e.Key == KeyCode::UpArrow || e.Key == KeyCode::DownArrow ||
                       e.Key == KeyCode::LeftArrow || e.Key == KeyCode::RightArrow;
    const bool press = e.Key == KeyCode::Return || e.Key == KeyCode::Space;
    if (claimed && arrow) {
        _focusVisible = false; // the arrows take the player back to the owner's cursor
        return;
    }
    // A control the player has just walked to with Tab takes Enter even then.
    if (claimed && press && !focusVisible()) {
        return;
    }
    switch (e.Key) {
    case KeyCode::UpArrow:
    case KeyCode::DownArrow:
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
        _focusVisible = true;
        Navigate(e.Key);
        break;
    case KeyCode::Tab:
        _focusVisible = true;
        Cycle(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
        break;
    case KeyCode::Return:
    case KeyCode::Space:
        Submit();
        break;
    case KeyCode::Escape: {
        BaseEventData data;
        data.selectedObject = _selected;
        // With nothing selected the target is null, and Execute simply returns false.
        ExecuteEvents::Execute<ICancelHandler>(_selected.Get(), data);
        break;
    }
    default:
        break;
    }
}

// ---- press, drag, release -----------------------------------------------------------------------------

void EventSystem::ProcessPress(PointerEventData& data) {
    _focusVisible = false;
    _keyboardInUse = false;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Set before the potential-drag event at the end of this method, so a handler of that event
    // can clear it and have the drag begin at the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.used = false;
    data.selectedObject = _selected;
    // The old focus goes before the down event is sent, so a handler that selects its own object
    // on the down does not have that choice undone.
    DeselectIfSelectionChanged(over, data);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data);
    if (!pressed) {
        // An object that handles clicks but not downs must still be remembered as pressed, or the
        // release could not match it.
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }

    double now = Time::unscaledTime();
    // The gap is counted from the previous press, not from the first of the series. With 0.3
    // seconds allowed, mouse presses on one object at 1.0, 1.2 and 1.6 give counts of 1, 2 and 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < multiClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.lastPress = pressed;

    // Looked up separately from the pressed object, so a button inside a draggable list can be the
    // press target while the list is the drag target.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data);
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!data.IsPointerMoving() || !drag) {
        return;
    }
    if (!data.dragging) {
        float threshold = DragThresholdPixels(drag);
        Vector2 moved = data.position - data.pressPosition;
        // Compares squares to spare a square root. With a threshold of 10 pixels, a move of (6, 7)
        // gives 85 and stays a press; (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data);
        data.dragging = true;
        data.eligibleForClick = false; // a drag is never a tap, also on the object that takes both
    }
    // A drag takes the press away from a different object: it will hear its up now and no click.
    if (data.pointerPress.Get() != data.pointerDrag.Get()) {
        // Once pointerPress is null this branch is entered again on later moves, but Execute
        // ignores a null target, so the up is sent once.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Reads the drag target again because the handlers above may have changed it. The move that
    // crosses the threshold sends both the begin and the first drag event.
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data);
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data);
    // Both ends of a click are resolved to a handler, so pressing a button's label and releasing
    // over its icon still counts as a click on the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressed = data.pointerPress.Get();
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data);
    } else if (data.pointerDrag && data.dragging) {
        // The drop goes out before the end of the drag, while pointerDrag and dragging are still
        // set for the drop handler to read.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data);
    }
    // Clears the gesture but leaves lastPress and clickTime, which the next press needs for its
    // click count.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

// Exits go from the old object up to the common root with the new one, enters from the new object up to
// it; an object that stays under the pointer hears neither.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // With no new or no old object there is no shared ancestor to spare, so everything still
    // hovered gets an exit.
    if (!newEnter || !data.pointerEnter) {
        // Innermost first, then whatever else still counts as hovered.
        for (GameObject* t = data.pointerEnter.Get(); t; t = t->parent()) {
            auto it = std::find_if(data.hovered.begin(), data.hovered.end(),
                                   [t](const Ref<GameObject>& r) { return r.Get() == t; });
            if (it == data.hovered.end()) {
                continue;
            }
            data.hovered.erase(it);
            ExecuteEvents::Execute<IPointerExitHandler>(t, data);
        }
        // Moves the list out first, so a handler that changes data.hovered cannot disturb the
        // loop. These are objects no longer on the parent chain, for example after being moved to
        // another parent.
        auto rest = std::move(data.hovered);
        data.hovered.clear();
        for (const auto& h : rest) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data);
        }
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) {
        return;
    }
    // With a panel holding a row with an icon and a second row, going from the icon to the second
    // row sends exits to the icon and the first row and an enter to the second row; the panel
    // hears nothing. Without an old object the result is null, and the enters run up to the top of
    // the tree.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
    for (GameObject* t = data.pointerEnter.Get(); t && t != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, data);
        RemoveHovered(data, t);
    }
    // Updated before the enters go out, so their handlers already see the new object in the
    // record.
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, data);
        data.hovered.emplace_back(t);
    }
}

// ---- focus --------------------------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data;
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // A select or deselect handler that tries to change the focus itself is refused, as nested
    // changes would leave _selected and the events out of step.
    if (_selecting) {
        Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                        " while already selecting an object.");
        return;
    }
    if (selected == _selected.Get()) {
        return;
    }
    _selecting = true;
    // The deselect event names the old object and the select event the new one, so the field is
    // written twice, around the change of _selected.
    eventData.selectedObject = _selected;
    ExecuteEvents::Execute<IDeselectHandler>(_selected.Get(), eventData);
    _selected = selected;
    eventData.selectedObject = _selected;
    ExecuteEvents::Execute<ISelectHandler>(selected, eventData);
    // Reached even when a handler throws, because ExecuteEvents catches and logs that; otherwise
    // the guard would block later changes of focus.
    _selecting = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& data) {
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    // Pressing a child of the focused control finds that same control and keeps the focus.
    // Pressing elsewhere merely clears it; taking the focus is left to the handlers of the down
    // event.
    if (selectHandler != _selected.Get()) {
        SetSelectedGameObject(nullptr, data);
    }
}

namespace {

// A focused object that a tap could still reach: not hidden, not covered by a popup opened since.
bool Reachable(GameObject* object) {
    // An object without a Selectable needs only to be active in the hierarchy.
    auto* control = object ? object->GetComponent<Selectable>() : nullptr;
    return object && object->activeInHierarchy() && (!control || control->IsReachable());
}

} // namespace

void EventSystem::Submit() {
    GameObject* selected = _selected.Get();
    if (!Reachable(selected)) {
        return; // a control hidden or covered since it was focused takes no key presses
    }
    BaseEventData data;
    data.selectedObject = _selected;
    ExecuteEvents::Execute<ISubmitHandler>(selected, data);
}

void EventSystem::Cycle(bool backwards) {
    const auto order = Selectable::ReachableInReadingOrder();
    if (order.empty()) {
        return;
    }
    auto* current = _selected ? _selected->GetComponent<Selectable>() : nullptr;
    auto it = std::find(order.begin(), order.end(), current);
    std::size_t next = 0;
    // With no focus, or one outside the reachable list, Tab starts at the first control and
    // Shift+Tab at the last.
    if (it == order.end()) {
        next = backwards ? order.size() - 1 : 0;
    } else {
        const auto at = static_cast<std::size_t>(it - order.begin());
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // among 4 controls, going back from 0 gives (0 + 4 - 1) % 4 = 3, and going forward from 3
        // gives 0.
        next = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
    }
    SetSelectedGameObject(order[next]->gameObject());
}

GameObject* EventSystem::SelectionForNavigation() {
    if (GameObject* s = _selected.Get(); Reachable(s)) {
        return s;
    }
    GameObject* first = firstSelectedGameObject.Get();
    // The configured first object wins if it can be reached; otherwise the first interactable,
    // reachable control that takes part in navigation is used. If none is found the focus stays as
    // it was.
    if (!Reachable(first)) {
        first = nullptr;
        for (Selectable* s : Selectable::allSelectables()) {
            if (s->IsInteractable() && s->navigationMode != Selectable::NavigationMode::None &&
                s->IsReachable()) {
                first = s->gameObject();
                break;
            }
        }
    }
    if (first) {
        SetSelectedGameObject(first);
    }
    return nullptr; // the first arrow only gives the focus
}

void EventSystem::Navigate(KeyCode key) {
    GameObject* selected = SelectionForNavigation();
    if (!selected) {
        return;
    }
    AxisEventData data;
    data.selectedObject = _selected;
    switch (key) {
    case KeyCode::UpArrow:
        data.moveDir = MoveDirection::Up;
        data.moveVector = {0, 1};
        break;
    case KeyCode::DownArrow:
        data.moveDir = MoveDirection::Down;
        data.moveVector = {0, -1};
        break;
    case KeyCode::LeftArrow:
        data.moveDir = MoveDirection::Left;
        data.moveVector = {-1, 0};
        break;
    // Key calls this with the four arrows alone, so what remains here is the right arrow.
    default:
        data.moveDir = MoveDirection::Right;
        data.moveVector = {1, 0};
        break;
    }
    // Just the direction is sent; the selected object's move handler decides where the focus goes.
    ExecuteEvents::Execute<IMoveHandler>(selected, data);
}

} // namespace engine
