#pragma once
// A display that reads one observable value of the decorated object (a lock state, a star count, a
// progress) and shows every change of it. Derived displays say which value an object offers (null when
// it offers none) and how to show it. The watched value belongs to the catalogue or to the selection
// screen, both of which outlive the display.
#include "framework/values/IObservableValue.h"
#include "levels/DecorationDisplay.h"

namespace pairpath {

template <class T> class WatchingDisplay : public DecorationDisplay {
protected:
    virtual Framework::Utility::IObservableValue<T>* ValueOf(IDisplayObject* object) const = 0;
    virtual void Show(const T& value) = 0;

    void Decorate(IDisplayObject* object) override {
        auto* value = object ? ValueOf(object) : nullptr;
        if (!value) return;
        _watched = value;
        _watched->ValueChanged.Add(this, &WatchingDisplay::ValueChanged);
        Show(_watched->Value());
    }

    void Forget() override {
        if (_watched) _watched->ValueChanged.Remove(this, &WatchingDisplay::ValueChanged);
        _watched = nullptr;
    }

private:
    void ValueChanged(Framework::Utility::IObservableValue<T>& value) { Show(value.Value()); }

    Framework::Utility::IObservableValue<T>* _watched = nullptr;
};

} // namespace pairpath
