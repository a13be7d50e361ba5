#pragma once
// One button of a level page: it holds the object it shows (a level), and the displays beside it (name,
// lock, stars) follow that object through DecorateObject. The object is set once, by SetUp, and belongs
// to the catalogue, which outlives every screen.
#include "engine/core/Component.h"
#include "levels/IRequireDecoration.h"

namespace pairpath {

class CategoryDisplayElement : public engine::Component, public IRequireDecoration {
public:
    Framework::Utility::ObservableValue<IDisplayObject*>& DecorateObject() override {
        return _decorateObject;
    }

    // Shows `element`: every display bound to this element is told at once.
    virtual void SetUp(IDisplayObject* element) { _decorateObject.SetValue(element); }

private:
    Framework::Utility::ObservableValue<IDisplayObject*> _decorateObject{nullptr};
};

} // namespace pairpath
