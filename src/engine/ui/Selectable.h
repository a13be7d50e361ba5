#pragma once
// The base of the controls the player operates (buttons, toggles): whether it is interactable, which
// state it shows (normal, highlighted under the pointer, pressed, focused, disabled) as a colour tint of
// its target graphic, and keyboard focus with arrow-key navigation to the nearest control in that
// direction. The tint multiplies the graphic's own colour: code that sets the graphic's colour sets the
// untinted colour, which the next state change takes over.
// Invariant: the shown state is recomputed from the flags (pointer inside, pointer down, focused,
// interactable including the canvas groups above) whenever one changes and once per frame, so a group
// that stops being interactable greys the control the same frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"

#include <vector>

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class NavigationMode { None, Automatic, Explicit };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the tint goes on; a graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    NavigationMode navigationMode = NavigationMode::Automatic;
    // The neighbours for NavigationMode::Explicit.
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    // Gives this control the keyboard focus.
    void Select();
    // The control that an arrow in this direction moves the focus to, or null.
    Selectable* FindSelectable(Vector2 direction) const;
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;

    // The enabled controls on active objects, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectables();
    // True when a tap at the control's centre would reach it now: on screen and not under a popup's
    // overlay or another control. Keyboard focus only ever goes to reachable controls.
    bool IsReachable() const;
    // The reachable, interactable controls in reading order (top to bottom, then left to right): the
    // order Tab walks.
    static std::vector<Selectable*> ReachableInReadingOrder();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    bool IsPressed() const { return isActiveAndEnabled() && _pointerDown && _pointerInside; }
    // Shows the pressed tint for a moment (a press by keyboard).
    void FlashPressed();
    // Brings the shown state up to date, fading unless `instant`.
    void EvaluateAndTransition(bool instant = false);
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    Graphic* Target() const;
    void ApplyTint(Color tint);
    Color TintFor(SelectionState state) const;

    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    double _flashUntil = -1;
    SelectionState _shownState = SelectionState::Normal;
    bool _stateShown = false;

    // The tint as it fades from one state's colour to the next; the graphic shows base × tint.
    Color _tintFrom, _tintTo, _tint;
    float _fadeElapsed = 0, _fadeDuration = 0;
    Color _baseColor;
    Color _written;
    bool _haveBase = false;
};

} // namespace engine
