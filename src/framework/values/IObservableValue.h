#pragma once
// What a listener sees of a shared value: the value itself and its change list. Assigning a different value
// stores it and then calls every listener with the value object (which already holds the new value);
// assigning an equal value stores it and calls nobody. Listeners subscribe and unsubscribe through
// ValueChanged (ValueChanged.Add(this, &Label::Changed), ValueChanged.Remove(this, &Label::Changed)).
#include "engine/core/Event.h"

namespace Framework::Utility {

template <class T> class IObservableValue;

// The change callback: it gets the value object, never the new value itself.
template <class T> using ObservableValueChangedDelegate = void(IObservableValue<T>& observable);

template <class T> class IObservableValue {
public:
    virtual ~IObservableValue() = default;

    virtual const T& Value() const = 0;
    virtual void SetValue(const T& value) = 0;

    // Called in the order they subscribed; not copied along with the value.
    engine::Event<IObservableValue<T>&> ValueChanged;

protected:
    IObservableValue() = default;
    IObservableValue(const IObservableValue&) {}
    IObservableValue& operator=(const IObservableValue&) { return *this; }
};

} // namespace Framework::Utility
