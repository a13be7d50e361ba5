#pragma once
// Object utilities with no caller in the game yet: two-phase instantiation from a template, the fields
// of a registered type through its bases, and deep copies of data assets that clone each asset they refer
// to at most once, keeping shared references shared.
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "framework/BindingFlags.h"
#include "framework/DataAsset.h"
#include "framework/FieldDescriptor.h"
#include "framework/InstantiateCommand.h"
#include "framework/TypeDescriptor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Framework::Utility {

class EngineObjectExtensions {
public:
    // Gives a replacement for an asset met during a deep copy, or null to keep the asset itself.
    using CloneAsset = std::function<std::shared_ptr<DataAsset>(DataAsset&)>;

    EngineObjectExtensions() = delete;

    // Makes an inactive copy of an active template under parent (the template is made inactive until
    // Finish). Throws std::invalid_argument "original" without a template.
    static InstantiateCommand BeginInstantiate(engine::Prefab* original, engine::GameObject* parent,
                                               engine::GameObject*& instance);
    // The same, handing out the copy's T component (null when its root has none).
    template <class T>
    static InstantiateCommand BeginInstantiate(engine::Prefab* original, engine::GameObject* parent, T*& instance) {
        engine::GameObject* copy = nullptr;
        auto command = BeginInstantiate(original, parent, copy);
        instance = copy->GetComponent<T>();
        return command;
    }

    // The fields of type and of each base below the root Object type that match bindingFlags, the type's
    // own first. A field is listed once per declaring type, so one hidden by a derived field of the same
    // name appears twice.
    static std::vector<const FieldDescriptor*> GetAllFields(const TypeDescriptor& type, BindingFlags bindingFlags);

    // Copies asset and walks the copy's stored fields (through embedded objects, vectors and arrays),
    // replacing each data asset met by clone(asset) or keeping it, and walking on into what it keeps.
    // Each asset is cloned once. instances receives every cloned asset, the copy first. Throws
    // std::logic_error when the asset's type cannot be copied.
    static std::shared_ptr<DataAsset> DeepCloneDataAsset(const DataAsset& asset,
                                                         std::vector<std::shared_ptr<DataAsset>>& instances,
                                                         const CloneAsset& clone);
    template <class T>
        requires std::derived_from<T, DataAsset> && (!std::same_as<T, DataAsset>)
    static std::shared_ptr<T> DeepCloneDataAsset(const T& asset, std::vector<std::shared_ptr<DataAsset>>& instances,
                                                 const CloneAsset& clone) {
        return std::dynamic_pointer_cast<T>(
            DeepCloneDataAsset(static_cast<const DataAsset&>(asset), instances, clone));
    }
};

} // namespace Framework::Utility
