#pragma once
// The loaded data assets by name. The first Get of a name reads <assets>/data/<name>.json, creates the type
// the file names ("$type", else the type asked for), reads its fields, runs its after-load hook and enables
// it; every later Get of that name returns the same instance, for the whole run. References inside a file
// name other assets and are loaded the same way. A missing, malformed or mistyped asset is a logged error
// and a null result (a missing one is reported once). Clear() disables every asset, newest first, then frees
// them newest first (an asset goes before the assets it references): the end of a run, and the start of
// each test. A process that ends without Clear lets go of them the same way.
#include "framework/assets/AssetTypes.h"
#include "framework/assets/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>

namespace Framework::Utility {

class DataAssets {
public:
    template <DataAssetType T> static T* Get(std::string_view name) {
        AssetTypes::Register<T>();
        auto* asset = Get(name, T::AssetTypeName);
        auto* typed = dynamic_cast<T*>(asset);
        if (asset && !typed) ReportWrongType(name, *asset, T::AssetTypeName);
        return typed;
    }
    // The asset under `name` if it is (or derives from) `typeName`; null otherwise.
    static DataAsset* Get(std::string_view name, std::string_view typeName = DataAsset::AssetTypeName);

    // Registers an asset made in code under a name and enables it; refused (null, logged) when an asset is
    // already loaded under the name. A name whose file failed to load may be filled this way.
    template <DataAssetType T> static T* Add(std::string name, std::unique_ptr<T> asset) {
        AssetTypes::Register<T>();
        T* raw = asset.get();
        return AddAsset(std::move(name), std::move(asset)) ? raw : nullptr;
    }

    static bool IsLoaded(std::string_view name);
    static std::size_t Count();
    static void Clear();

private:
    static DataAsset* Load(std::string_view name, std::string_view typeName);
    static DataAsset* AddAsset(std::string name, std::unique_ptr<DataAsset> asset);
    static void ReportWrongType(std::string_view name, const DataAsset& asset, std::string_view typeName);
};

} // namespace Framework::Utility
