#pragma once
// The action of a level button: finds the button's level in the catalogue, writes its position into
// the shared selected-level value and raises Selected, which the scene uses to start the game. A button
// without a decoration provider, or one showing something other than a level, logs an error and does
// nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"

namespace pairpath {

class SelectLevelBehaviour : public engine::Component {
public:
    engine::Ref<engine::Component> RequireDecoration;
    engine::Event<> Selected;

    // The shared selected-level value (a data asset that outlives every scene).
    void Configure(Framework::Utility::IObservableValue<int>* selectedLevel) {
        _selectedLevel = selectedLevel;
    }

    void Select();

private:
    Framework::Utility::IObservableValue<int>* _selectedLevel = nullptr;
};

} // namespace pairpath
