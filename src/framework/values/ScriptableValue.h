#pragma once
// A shared observable value held in a data asset: every component that uses it holds the same asset, so the
// asset is the value's identity. The current value, the default and the reset switch come from the asset
// file; when the switch is on, loading the file resets the value to the default without notifying, so the
// value starts every run at its default. Assignment follows IObservableValue: an equal value (by
// ValueEquality) is stored silently, a different one notifies every listener in subscription order.
#include "framework/assets/AssetFields.h"
#include "framework/values/IObservableValue.h"
#include "framework/values/ScriptableValueBase.h"
#include "framework/values/ValueEquality.h"

#include <functional>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace Framework::Utility {

template <class T> class ScriptableValue : public ScriptableValueBase, public IObservableValue<T> {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableValue";
    using AssetBase = ScriptableValueBase;

    const T& Value() const override { return _value; }

    void SetValue(const T& value) override {
        // With nobody listening the comparison decides nothing: Invoke on an empty list calls nobody.
        const bool changed = !ValueEquality<T>::Equal(_value, value);
        _value = value;
        if (changed) this->ValueChanged.Invoke(*this);
    }

    const T& DefaultValue() const { return _defaultValue; }

    // Calls every listener with this value whether or not anything changed.
    void ForceNotifyValueChanged() override { this->ValueChanged.Invoke(*this); }

    // The same asset, or another one holding an equal value.
    bool operator==(const ScriptableValue& other) const {
        return this == &other || ValueEquality<T>::Equal(_value, other._value);
    }
    // The equality of two references that may be absent: both absent or the same asset are equal, exactly
    // one absent is not, otherwise the values decide.
    static bool AreEqual(const ScriptableValue* a, const ScriptableValue* b) {
        if (a == b) return true;
        if (!a || !b) return false;
        return *a == *b;
    }
    // The typed test: false for an absent value.
    bool Equals(const ScriptableValue* other) const { return other && *this == *other; }
    // The general test: an asset of exactly the same class holding an equal value.
    bool Equals(const DataAsset* other) const {
        if (!other) return false;
        if (other == this) return true;
        if (typeid(*other) != typeid(*this)) return false;
        return *this == *dynamic_cast<const ScriptableValue*>(other);
    }
    // Identity, not value: it never changes while the asset lives.
    std::size_t GetHashCode() const { return std::hash<const void*>{}(static_cast<const void*>(this)); }

    void OnAfterDeserialize() override {
        if (_setToDefaultWhenDeserialized) _value = _defaultValue;
    }

    void VisitFields(AssetFieldVisitor& visitor) override {
        ScriptableValueBase::VisitFields(visitor);
        visitor.DeclaringType(AssetTypeName);
        VisitField(visitor, "_value", _value);
        VisitField(visitor, "_setToDefaultWhenDeserialized", _setToDefaultWhenDeserialized);
        VisitField(visitor, "_defaultValue", _defaultValue);
    }

    ScriptableValue() : _value{}, _defaultValue{} {}
    // An asset authored in code rather than in a file.
    explicit ScriptableValue(T value, T defaultValue = T{}, bool setToDefaultWhenDeserialized = false)
        : _value(std::move(value)), _setToDefaultWhenDeserialized(setToDefaultWhenDeserialized),
          _defaultValue(std::move(defaultValue)) {}

protected:
    ScriptableValue(const ScriptableValue&) = default;

    T _value;
    bool _setToDefaultWhenDeserialized = false;
    T _defaultValue;
};

} // namespace Framework::Utility
