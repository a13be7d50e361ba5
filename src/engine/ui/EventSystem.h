#pragma once
// Turns the frame's raw input events into UI events. Once per frame, in the engine's input phase, it
// brings Input up to date and then takes the frame's events in arrival order (of several moves of one
// pointer in a row, only the last counts): each pointer (mouse button
// or finger, several fingers at once) is raycast to the topmost graphic under it and gets enter/exit,
// down, up, click, potential-drag, begin-drag/drag/end-drag and scroll events, each sent to the first
// object from the hit upwards that handles it. A press becomes a drag once the pointer has moved
// pixelDragThreshold canvas units (scaled to pixels by the canvas) from where it went down; a drag
// cancels the click (also on an object that takes both), and takes the press from another object. Keys go to
// the focused object: arrows move the focus, Enter submits, Escape cancels (and is the back button, see
// Input::BackPressed). Invariant: one pointer record per pointer that is down (and one for each mouse button,
// kept for hover); a finger's record goes when the finger comes up, after its exit events.
//
// One event system is current at a time (the first enabled). Without a render system it also starts the
// input queue's frame; with one, the render system's poll does, and the event system runs after it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class RenderSystem;

class EventSystem : public Component {
public:
    // Movement in canvas units before a press turns into a drag.
    float pixelDragThreshold = 10;
    // Taps within this many seconds on the same object count up clickCount.
    float multiClickTime = 0.3f;
    // Arrows, Enter and Escape reach the focused object.
    bool sendNavigationEvents = true;
    // Takes the focus on the first arrow key when nothing has it (else the first interactable control).
    Ref<GameObject> firstSelectedGameObject;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    // True while the focus was last moved by keys: the renderer outlines the focused control then, and
    // a press of the pointer hides the outline again.
    bool focusVisible() const { return _focusVisible && _selected; }
    // True while the player's latest input was a key (an arrow on the board's cursor, a letter) rather
    // than the pointer: what opens next (a popup) takes the focus and shows it.
    bool keyboardInUse() const { return _keyboardInUse; }
    // Selects `selected` and outlines it, as walking to it by keys would.
    void SelectByKeys(GameObject* selected);
    // While set to a live, enabled component (the board's keyboard cursor), the arrows, Enter and Space
    // are that component's: the UI focus does not move and nothing is pressed, and an arrow hides the
    // focus frame. Tab and Escape still work, and Enter and Space press the focused control while its
    // frame shows (the player walked to it with Tab).
    Ref<Component> keyOwner;
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    bool alreadySelecting() const { return _selecting; }

    // True when the pointer (one that is down, or the mouse) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = InputEvent::kMouseLeft) const;
    // The pointer's record while it is down (a mouse button's at any time), or null.
    const PointerEventData* GetPointerData(int pointerId) const;
    // The drag threshold in screen pixels for a press on `object` (its canvas's scale).
    float DragThresholdPixels(const GameObject* object) const;

    // Takes in this frame's events now; the input phase calls it, once per frame.
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PointerEventData& MouseData(int pointerId);
    PointerEventData* FindData(int pointerId);
    void Register();
    void Unregister();

    void PointerDown(const InputEvent& e);
    void PointerMove(const InputEvent& e);
    void PointerUp(const InputEvent& e);
    void Scroll(const InputEvent& e);
    void Key(const InputEvent& e);

    void MoveTo(PointerEventData& data, Vector2 position);
    void Raycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* over, BaseEventData& data);
    void Navigate(KeyCode key);
    GameObject* SelectionForNavigation();
    // Tab and Shift+Tab: the next or previous reachable control in reading order.
    void Cycle(bool backwards);
    void Submit();

    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    std::map<int, bool> _pressed;
    Ref<GameObject> _selected;
    bool _focusVisible = false;
    bool _keyboardInUse = false;
    bool _selecting = false;
    int _phaseCallback = 0;
    const RenderSystem* _renderSeen = nullptr;
    std::uint64_t _processedFrame = ~0ull;
};

} // namespace engine
