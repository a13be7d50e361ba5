#include "framework/EngineObjectExtensions.h"

#include "engine/Debug.h"

#include <stdexcept>
#include <unordered_map>

namespace Framework::Utility {

InstantiateCommand EngineObjectExtensions::BeginInstantiate(engine::Prefab* original, engine::GameObject* parent,
                                                            engine::GameObject*& instance) {
    if (!original) throw std::invalid_argument("original");
    const bool deactivated = original->StartsActive;
    original->StartsActive = false;
    instance = engine::Instantiate(*original, parent);
    if (!deactivated) return {};
    return {original, engine::Ref<engine::GameObject>(instance)};
}

namespace {

bool Matches(const FieldDescriptor& field, BindingFlags flags) {
    const bool visibility = field.IsPublic() ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
    const bool binding = field.IsStatic() ? HasFlag(flags, BindingFlags::Static) : HasFlag(flags, BindingFlags::Instance);
    return visibility && binding;
}

// One deep copy: the remap table (by object identity) makes each asset cloned once and every reference
// to it point at the same replacement.
class DeepCloner {
public:
    DeepCloner(std::vector<std::shared_ptr<DataAsset>>& instances, const EngineObjectExtensions::CloneAsset& clone)
        : _instances(instances), _clone(clone) {
        _remap.reserve(128);
    }

    std::shared_ptr<DataAsset> Run(const DataAsset& asset) {
        const auto& type = asset.GetReflectedType();
        auto copy = type.CopyAsset(asset);
        if (!copy) throw std::logic_error("The data asset type " + type.FullName() + " cannot be copied");
        _instances.push_back(copy);
        _remap[&asset] = copy.get();
        _remap[copy.get()] = copy.get();
        WalkAsset(*copy);
        return copy;
    }

private:
    void WalkAsset(DataAsset& asset) {
        const auto& type = asset.GetReflectedType();
        WalkObject(type.AssetAddress(asset), type);
    }

    void WalkObject(void* owner, const TypeDescriptor& type) {
        const TypeDescriptor* t = &type;
        while (owner && t && t != &TypeDescriptor::Object()) {
            for (const auto& field : t->DeclaredFields())
                if (field.IsStored()) WalkField(owner, field);
            owner = t->ToBase(owner);
            t = t->BaseType();
        }
    }

    void WalkField(void* owner, const FieldDescriptor& field) {
        switch (field.Kind()) {
        case FieldKind::Value: return;
        case FieldKind::Object:
        case FieldKind::ObjectSequence:
            for (std::size_t i = 0; i < field.Count(owner); ++i) WalkObject(field.ObjectAt(owner, i), *field.ElementType());
            return;
        case FieldKind::AssetReference:
        case FieldKind::AssetSequence:
            for (std::size_t i = 0; i < field.Count(owner); ++i) ReplaceAsset(owner, field, i);
            return;
        }
    }

    void ReplaceAsset(void* owner, const FieldDescriptor& field, std::size_t i) {
        DataAsset* met = field.AssetAt(owner, i);
        if (!met) return;
        DataAsset* replacement = Resolve(*met);
        if (replacement == met) return;
        if (!field.SetAssetAt(owner, i, replacement))
            engine::Debug::LogError("Deep copy kept the asset in " + field.DeclaringType().FullName() + "." +
                                    field.Name() + ": its replacement is a " +
                                    replacement->GetReflectedType().FullName());
    }

    DataAsset* Resolve(DataAsset& met) {
        if (auto known = _remap.find(&met); known != _remap.end()) return known->second;
        auto made = _clone ? _clone(met) : nullptr;
        DataAsset* kept = made ? made.get() : &met;
        if (made) _instances.push_back(std::move(made));
        _remap[&met] = kept;
        _remap[kept] = kept;
        WalkAsset(*kept);
        return kept;
    }

    std::vector<std::shared_ptr<DataAsset>>& _instances;
    const EngineObjectExtensions::CloneAsset& _clone;
    std::unordered_map<const DataAsset*, DataAsset*> _remap;
};

} // namespace

std::vector<const FieldDescriptor*> EngineObjectExtensions::GetAllFields(const TypeDescriptor& type,
                                                                         BindingFlags bindingFlags) {
    std::vector<const FieldDescriptor*> fields;
    for (const TypeDescriptor* t = &type; t && t != &TypeDescriptor::Object(); t = t->BaseType()) {
        for (const auto& field : t->DeclaredFields()) {
            if (!Matches(field, bindingFlags)) continue;
            bool listed = false;
            for (const auto* other : fields)
                listed = listed || (other->Name() == field.Name() && &other->DeclaringType() == &field.DeclaringType());
            if (!listed) fields.push_back(&field);
        }
    }
    return fields;
}

std::shared_ptr<DataAsset> EngineObjectExtensions::DeepCloneDataAsset(const DataAsset& asset,
                                                                      std::vector<std::shared_ptr<DataAsset>>& instances,
                                                                      const CloneAsset& clone) {
    instances.clear();
    return DeepCloner(instances, clone).Run(asset);
}

} // namespace Framework::Utility
