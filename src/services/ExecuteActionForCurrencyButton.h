#pragma once
// An in-game aid button (hint, shuffle, defuser): a click runs the button's action every time without
// testing or spending the count, and the button always shows its free-use marker. CbFunction(true)
// credits one unit of the aid and saves the currency record at once.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "play/CurrencyGrant.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace RizuvEzarez {

class ExecuteActionForCurrencyButton : public pairpath::CurrencyGrant {
public:
    struct Setup {
        Framework::Utility::IObservableValue<int>* Currency = nullptr;
        engine::Ref<engine::Button> Button;
        engine::Ref<engine::GameObject> FreeUseObject;
        engine::Ref<engine::GameObject> CountObject;
        engine::Ref<engine::GameObject> AdObject;
    };

    // The button's action, bound by the scene.
    engine::Event<> _executeAction;

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void Clicked();
    void UpdateState();
    void CbFunction(bool bsuccess) override;

    void Start() override;
    void OnDestroy() override;

private:
    void CurrencyChanged(Framework::Utility::IObservableValue<int>&) { UpdateState(); }

    Framework::Utility::IObservableValue<int>* _currency = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _freeUseObject;
    engine::Ref<engine::GameObject> _countObject;
    engine::Ref<engine::GameObject> _adObject;
    bool _subscribed = false;
};

} // namespace RizuvEzarez
