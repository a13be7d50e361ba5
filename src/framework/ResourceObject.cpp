/*
 * Turns the stored path and type name into a loaded asset and its type descriptor. Load fetches at
 * once, LoadAsynk hands a copy of the path to a coroutine that fetches after a frame's wait, and
 * Type keeps its lookup in _type.
 */
#include "framework/ResourceObject.h"

#include "engine/async/Await.h"
#include "framework/assets/AssetTypes.h"
#include "framework/assets/DataAssets.h"

#include <string_view>

namespace Framework::Utility {

DataAsset* ResourceObject::Load() const {
    if (Guid.empty()) {
        return nullptr;
    }
    return DataAssets::Get(Guid);
}

namespace {
// The path is copied in: the task outlives the call.
engine::Task<DataAsset*> LoadLater(std::string path) {
    co_await engine::NextFrame();
    if (path.empty()) {
        co_return nullptr;
    }
    co_return DataAssets::Get(path);
}

// "Framework.Utility.ScriptableIntValue, Pairpath" names the asset type "ScriptableIntValue".
std::string_view BareTypeName(std::string_view name) {
    // Cut at the comma first: a dot in the module part would otherwise be the last one found.
    if (auto comma = name.find(','); comma != std::string_view::npos) {
        name = name.substr(0, comma);
    }
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(dot + 1);
    }
    return name;
}
} // namespace

engine::Task<DataAsset*> ResourceObject::LoadAsynk() const {
    return LoadLater(Guid);
}

const AssetTypeInfo* ResourceObject::Type() const {
    // The optional tells "not looked up yet" from a lookup that gave null, so a null result is
    // kept too.
    if (!_type) {
        _type = AssemblyQualifiedTypeName.empty() ? nullptr
                                                  : AssetTypes::Find(BareTypeName(AssemblyQualifiedTypeName));
    }
    return *_type;
}

} // namespace Framework::Utility
