#pragma once
// Shows the level in play with the same displays as a level button: each time it becomes active it
// decorates itself with the catalogue's level at the active-level position (nothing outside the
// catalogue, such as the tutorial's board).
#include "engine/core/Component.h"
#include "framework/values/IObservableValue.h"
#include "levels/IRequireDecoration.h"

namespace pairpath {

class DecorateActiveGame : public engine::Component, public IRequireDecoration {
public:
    Framework::Utility::ObservableValue<IDisplayObject*>& DecorateObject() override {
        return _decorateObject;
    }

    // The shared position of the level in play (a data asset that outlives every scene).
    void Configure(Framework::Utility::IObservableValue<int>* activeLevel) { _activeLevel = activeLevel; }

    void OnEnable() override;

private:
    Framework::Utility::ObservableValue<IDisplayObject*> _decorateObject{nullptr};
    Framework::Utility::IObservableValue<int>* _activeLevel = nullptr;
};

} // namespace pairpath
