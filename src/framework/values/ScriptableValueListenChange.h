#pragma once
// Passes a shared value on to scene-wired calls: once with the current value when the component is
// created, then on every change. It listens from creation to destruction, so it keeps following the value
// while its object is inactive. One template for every kind of shared value; the game uses the bool and
// int forms below.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/log/Debug.h"
#include "framework/values/ScriptableBoolValue.h"
#include "framework/values/ScriptableIntValue.h"

#include <string>
#include <type_traits>
#include <utility>

namespace Framework::Utility {

template <class TAsset> class ScriptableValueListenChange : public engine::Component {
public:
    using ValueType = std::decay_t<decltype(std::declval<const TAsset&>().Value())>;

    explicit ScriptableValueListenChange(TAsset* value) : _value(value) {}

    // The scene-wired calls, raised with the value.
    engine::Event<ValueType>& ValueChangedEvent() { return _valueChanged; }

    void Awake() override {
        if (!_value) {
            return engine::Debug::LogError(std::string(TAsset::AssetTypeName) +
                                           "ListenChange has no value to listen to");
        }
        _value->ValueChanged.Add(this, &ScriptableValueListenChange::ValueChanged);
        _valueChanged.Invoke(_value->Value());
    }

    void OnDestroy() override {
        if (_value) {
            _value->ValueChanged.Remove(this, &ScriptableValueListenChange::ValueChanged);
        }
    }

private:
    void ValueChanged(IObservableValue<ValueType>& observable) { _valueChanged.Invoke(observable.Value()); }

    engine::Event<ValueType> _valueChanged;
    TAsset* _value;
};

using ScriptableBoolValueListenChange = ScriptableValueListenChange<ScriptableBoolValue>;
using ScriptableIntValueListenChange = ScriptableValueListenChange<ScriptableIntValue>;

} // namespace Framework::Utility
