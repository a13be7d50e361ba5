/*
 * Keeps a display subscribed to its provider's decorated object from enable to disable, passing
 * the initial object and later changes alike through DecorationChanged.
 */
#include "levels/DecorationDisplay.h"

namespace pairpath {

IRequireDecoration* DecorationDisplay::Provider() const {
    return dynamic_cast<IRequireDecoration*>(_requireDecoration.Get());
}

void DecorationDisplay::OnEnable() {
    auto* provider = dynamic_cast<IRequireDecoration*>(RequireDecoration.Get());
    if (!provider) {
        _requireDecoration = nullptr;
        return;
    }
    // Kept apart from the public field so OnDisable unsubscribes from this same provider even if
    // that field is reassigned.
    _requireDecoration = RequireDecoration;
    provider->DecorateObject().ValueChanged.Add(this, &DecorationDisplay::DecorationChanged);
    DecorationChanged(provider->DecorateObject());
}

void DecorationDisplay::OnDisable() {
    if (auto* provider = Provider())
        provider->DecorateObject().ValueChanged.Remove(this, &DecorationDisplay::DecorationChanged);
    Forget();
}

void DecorationDisplay::DecorationChanged(Framework::Utility::IObservableValue<IDisplayObject*>& decorateObject) {
    // Ends the old watch before Decorate can start a new one.
    Forget();
    Decorate(decorateObject.Value());
}

} // namespace pairpath
