#pragma once
// A control with an on/off value that a tap (or Enter while focused) flips. Its graphic (a check mark)
// draws only while it is on. Every change of the value calls the value-changed listeners with the new
// value; setting the value it already has calls nobody. In a toggle group, turning one on turns the others
// off, and a group that does not allow switching off keeps its last toggle on.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnable() override;
    void Start() override { ShowGraphic(); } // the graphic may have been set after the toggle was added
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void ShowGraphic();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
};

} // namespace engine
