#pragma once
// A plain in-memory observable value owned by the object that creates it (a level's lock state and star
// count). Construction never notifies; see IObservableValue for the assignment rule.
#include "framework/values/IObservableValue.h"
#include "framework/values/ValueEquality.h"

#include <utility>

namespace Framework::Utility {

template <class T> class ObservableValue : public IObservableValue<T> {
public:
    ObservableValue() : _value{} {}
    explicit ObservableValue(T defaulTValue) : _value(std::move(defaulTValue)) {}

    const T& Value() const override { return _value; }

    void SetValue(const T& value) override {
        // With nobody listening no comparison is needed: Invoke on an empty list calls nobody.
        const bool changed = !ValueEquality<T>::Equal(_value, value);
        _value = value;
        if (changed) this->ValueChanged.Invoke(*this);
    }

private:
    T _value;
};

} // namespace Framework::Utility
