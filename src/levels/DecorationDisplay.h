#pragma once
// The binding every display on a level button shares: while the display is active it follows the
// decorated object of its RequireDecoration (a component that provides one, such as the button's
// CategoryDisplayElement). Each time that object changes, the display lets go of what it watched and
// offers the new object to Decorate; an object the display can't show leaves it as it was. A
// RequireDecoration that provides no decorated object leaves the display inert.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levels/IRequireDecoration.h"

namespace pairpath {

class DecorationDisplay : public engine::Component {
public:
    engine::Ref<engine::Component> RequireDecoration;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shows the object if it offers what this display reads, and starts watching it.
    virtual void Decorate(IDisplayObject* object) = 0;
    // Stops watching whatever Decorate watched; nothing when it watches nothing.
    virtual void Forget() {}

    IRequireDecoration* Provider() const;

private:
    void DecorationChanged(Framework::Utility::IObservableValue<IDisplayObject*>& decorateObject);

    engine::Ref<engine::Component> _requireDecoration; // the provider followed while active
};

} // namespace pairpath
