#pragma once
// Object utilities with no caller in the game yet: two-phase instantiation from a template, the fields
// of a registered type through its bases, and deep copies of data assets that clone each asset they refer
// to at most once, keeping shared references shared.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "framework/BindingFlags.h"
#include "framework/FieldDescriptor.h"
#include "framework/InstantiateCommand.h"
#include "framework/TypeDescriptor.h"
#include "framework/assets/DataAsset.h"

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

namespace Framework::Utility {

class EngineObjectExtensions {
public:
    // Gives a replacement for an asset met during a deep copy, or null to keep the asset itself.
    using CloneAsset = std::function<std::unique_ptr<DataAsset>(DataAsset&)>;

    EngineObjectExtensions() = delete;

    // Makes an inactive copy of an active template under parent (the template is made inactive until
    // Finish). Throws std::invalid_argument "original" without a template.
    static InstantiateCommand BeginInstantiate(engine::Prefab* original, engine::GameObject* parent,
                                               engine::GameObject*& instance);
    // The same, handing out the copy's T component (null when its root has none).
    template <class T>
    static InstantiateCommand BeginInstantiate(engine::Prefab* original, engine::GameObject* parent,
                                               T*& instance) {
        engine::GameObject* copy = nullptr;
        auto command = BeginInstantiate(original, parent, copy);
        instance = copy->GetComponent<T>();
        return command;
    }

    // The fields of type and of each base below the root Object type that match bindingFlags, the type's
    // own first. A field is listed once per declaring type, so one hidden by a derived field of the same
    // name appears twice.
    static std::vector<const FieldDescriptor*> GetAllFields(const TypeDescriptor& type,
                                                            BindingFlags bindingFlags);

    // Copies asset, then walks the copy's stored fields (nested records and lists included): each data
    // asset met is replaced by clone(asset), or kept when clone gives nothing, and the walk goes on into
    // what replaced or kept it. Each asset is met once: a remap table records the copy and every asset
    // met, so shared references stay shared and a reference to the original means the copy. instances
    // receives (and owns) every cloned asset, the copy first; the result is the copy.
    static DataAsset* DeepCloneDataAsset(const DataAsset& asset,
                                         std::vector<std::unique_ptr<DataAsset>>& instances,
                                         const CloneAsset& clone);
    template <class T>
    requires std::derived_from<T, DataAsset> &&(!std::same_as<T, DataAsset>)static T* DeepCloneDataAsset(
        const T& asset, std::vector<std::unique_ptr<DataAsset>>& instances, const CloneAsset& clone) {
        return dynamic_cast<T*>(DeepCloneDataAsset(static_cast<const DataAsset&>(asset), instances, clone));
    }
};

} // namespace Framework::Utility
