/*
 * Connects an aid button to its action and to the currency it can credit. Configure has to come
 * before Start, which subscribes to the currency and the click; OnDestroy undoes both. The state
 * update sets the same three markers whatever the currency's value.
 */
#include "services/ExecuteActionForCurrencyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "play/CurrencySaving.h"

namespace RizuvEzarez {

void ExecuteActionForCurrencyButton::Configure(const Setup& setup) {
    _currency = setup.Currency;
    _button = setup.Button;
    _freeUseObject = setup.FreeUseObject;
    _countObject = setup.CountObject;
    _adObject = setup.AdObject;
}

void ExecuteActionForCurrencyButton::Start() {
    if (_currency != nullptr) {
        _currency->ValueChanged.Add(this, &ExecuteActionForCurrencyButton::CurrencyChanged);
        _subscribed = true;
    }
    if (auto* button = _button.Get()) {
        button->onClick.Add(this, &ExecuteActionForCurrencyButton::Clicked);
    }
    UpdateState();
}

void ExecuteActionForCurrencyButton::OnDestroy() {
    if (auto* button = _button.Get()) {
        button->onClick.Remove(this, &ExecuteActionForCurrencyButton::Clicked);
    }
    // The flag is set in Start, so an object destroyed before that does not unsubscribe. The
    // currency is a raw pointer and has to outlive this component once subscribed.
    if (_subscribed) {
        _currency->ValueChanged.Remove(this, &ExecuteActionForCurrencyButton::CurrencyChanged);
    }
}

void ExecuteActionForCurrencyButton::UpdateState() {
    if (auto* free = _freeUseObject.Get()) {
        free->SetActive(true);
    }
    if (auto* ad = _adObject.Get()) {
        ad->SetActive(false);
    }
    if (auto* count = _countObject.Get()) {
        count->SetActive(false);
    }
}

void ExecuteActionForCurrencyButton::Clicked() {
    _executeAction.Invoke();
}

void ExecuteActionForCurrencyButton::CbFunction(bool bsuccess) {
    if (!bsuccess || _currency == nullptr) {
        return;
    }
    _currency->SetValue(_currency->Value() + 1);
    // Saved after the new value is set, so the record includes the credited unit.
    pairpath::CurrencySaving::Save("The granted aid");
}

} // namespace RizuvEzarez
