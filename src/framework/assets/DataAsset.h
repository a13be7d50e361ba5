#pragma once
// Base of the editor-authored data assets: shared values, the currency and localization systems, build
// information. An asset is loaded once by name (DataAssets) and lives for the whole run; every user holds
// the same instance, so its address is its identity. Each concrete asset class names its type and walks its
// stored fields (VisitFields, base class first), which is how files are read and copies are remapped.
// Enable() and Disable() are the asset's own moments: DataAssets enables an asset right after loading it
// and disables it before it is freed; each runs its handler at most once per change of state.
#include "framework/assets/AssetFieldVisitor.h"

#include <memory>
#include <string>
#include <string_view>

namespace Framework::Utility {

class DataAsset {
public:
    static constexpr std::string_view AssetTypeName = "DataAsset";

    virtual ~DataAsset() = default;

    // The name it was loaded by ("values/Hints"); empty for an asset made in code and never registered.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    virtual std::string_view TypeName() const = 0;
    // A copy with the same field values: references to other assets are shared, listeners are not
    // copied, and the copy starts disabled.
    virtual std::unique_ptr<DataAsset> Clone() const = 0;
    // Reports every stored field, base classes first. DataAsset itself stores nothing.
    virtual void VisitFields(AssetFieldVisitor& /*visitor*/) {}

    // The engine's hooks around stored asset data.
    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}

    void Enable();
    void Disable();
    bool IsEnabled() const { return _enabled; }

protected:
    DataAsset() = default;
    DataAsset(const DataAsset& other) : _name(other._name) {}
    DataAsset& operator=(const DataAsset&) = delete;

    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    std::string _name;
    bool _enabled = false;
};

} // namespace Framework::Utility
