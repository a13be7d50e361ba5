#pragma once
// Base of every shared value asset, so code can force a notification on a value without knowing its type.
// Description is a note for the author of the asset; no code reads it.
#include "framework/assets/AssetFields.h"
#include "framework/assets/DataAsset.h"

#include <string>
#include <string_view>

namespace Framework::Utility {

class ScriptableValueBase : public DataAsset {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableValueBase";
    using AssetBase = DataAsset;

    std::string Description;

    virtual void ForceNotifyValueChanged() = 0;

    void VisitFields(AssetFieldVisitor& visitor) override {
        DataAsset::VisitFields(visitor);
        visitor.DeclaringType(AssetTypeName);
        VisitField(visitor, "Description", Description);
    }

protected:
    ScriptableValueBase() = default;
    ScriptableValueBase(const ScriptableValueBase&) = default;
};

} // namespace Framework::Utility
