#pragma once
// Base of the editor-authored data assets that the reflection helpers can copy and walk: an asset knows
// its registered type (TypeDescriptor), so a copy keeps the asset's own kind even through a base pointer.
// Assets are shared by reference and live for the run; copies made by DeepCloneDataAsset are owned by
// the caller through shared pointers.
namespace Framework::Utility {

class TypeDescriptor;

class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual const TypeDescriptor& GetReflectedType() const;
    static const TypeDescriptor& StaticType();

protected:
    DataAsset() = default;
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;
};

} // namespace Framework::Utility
