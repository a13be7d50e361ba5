/*
 * Implements template instantiation in two phases, field lookup through base types, and the deep
 * copy of asset graphs. The copy is done by a DeepCloner that lives for one call: Run clones the
 * root, the field visitor reports each reference to Reference, and Resolve picks the replacement
 * and walks into it in turn. The remap table and the caller's instances list are shared by the
 * whole walk.
 */
#include "framework/EngineObjectExtensions.h"

#include "engine/log/Debug.h"
#include "framework/assets/AssetFieldVisitor.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Framework::Utility {

InstantiateCommand EngineObjectExtensions::BeginInstantiate(engine::Prefab* original,
                                                            engine::GameObject* parent,
                                                            engine::GameObject*& instance) {
    if (!original) {
        throw std::invalid_argument("original");
    }
    // The flag is cleared before Instantiate so that the copy starts inactive. A template that was
    // inactive already needs nothing restored, so it gets an empty command.
    const bool wasActive = original->StartsActive;
    original->StartsActive = false;
    instance = engine::Instantiate(*original, parent);
    if (!wasActive) {
        return {};
    }
    return {original, engine::Ref<engine::GameObject>(instance)};
}

namespace {

// A field needs a match in both pairs. With Public | Instance (16 | 4 = 20) a public instance
// field passes, while a public static one fails because 8 is not set. Default matches nothing.
bool Matches(const FieldDescriptor& field, BindingFlags flags) {
    const bool visibility =
        field.IsPublic() ? HasFlag(flags, BindingFlags::Public) : HasFlag(flags, BindingFlags::NonPublic);
    const bool binding =
        field.IsStatic() ? HasFlag(flags, BindingFlags::Static) : HasFlag(flags, BindingFlags::Instance);
    return visibility && binding;
}

// One deep copy: walks assets through their field visitor, replacing the references it meets. The remap
// table (by object identity) makes each asset cloned once and every reference to it point at the same
// replacement.
class DeepCloner : public AssetFieldVisitor {
public:
    DeepCloner(std::vector<std::unique_ptr<DataAsset>>& instances,
               const EngineObjectExtensions::CloneAsset& clone)
        : _instances(instances), _clone(clone) {
        _remap.reserve(128);
    }

    DataAsset* Run(const DataAsset& asset) {
        auto owned = asset.Clone();
        DataAsset* copy = owned.get();
        _instances.push_back(std::move(owned));
        // Recorded before the walk, so a reference back to the original becomes the copy, and one
        // to the copy stays as it is.
        _remap[&asset] = copy;
        _remap[copy] = copy;
        copy->VisitFields(*this);
        return copy;
    }

    void DeclaringType(std::string_view typeName) override { _declaringType = typeName; }

    void Reference(std::string_view name, const AssetSlot& slot) override {
        DataAsset* met = slot.Get();
        if (!met) {
            return;
        }
        const std::string where = std::string(_declaringType) + "." + std::string(name);
        DataAsset* replacement = Resolve(*met);
        // Set refuses a replacement that does not fit the slot's type; the old reference then
        // stays and the mismatch is logged.
        if (replacement != met && !slot.Set(replacement)) {
            engine::Debug::LogError("Deep copy kept the asset in " + where + ": its replacement is a " +
                                    std::string(replacement->TypeName()) + ", not a " +
                                    std::string(slot.TypeName));
        }
    }

private:
    DataAsset* Resolve(DataAsset& met) {
        if (auto known = _remap.find(&met); known != _remap.end()) {
            return known->second;
        }
        auto made = _clone ? _clone(met) : nullptr;
        DataAsset* kept = made ? made.get() : &met;
        if (made) {
            _instances.push_back(std::move(made));
        }
        // Recorded before walking into the asset, which ends cycles: if A refers to B and B to A,
        // B's walk finds A in the table and gets A's copy.
        _remap[&met] = kept;
        _remap[kept] = kept;
        // The nested walk overwrites the declaring type, so it is put back for the outer asset's
        // remaining fields, whose log messages use it.
        const auto outer = _declaringType;
        kept->VisitFields(*this);
        _declaringType = outer;
        return kept;
    }

    std::vector<std::unique_ptr<DataAsset>>& _instances;
    const EngineObjectExtensions::CloneAsset& _clone;
    std::unordered_map<const DataAsset*, DataAsset*> _remap;
    std::string_view _declaringType;
};

} // namespace

std::vector<const FieldDescriptor*> EngineObjectExtensions::GetAllFields(const TypeDescriptor& type,
                                                                         BindingFlags bindingFlags) {
    std::vector<const FieldDescriptor*> fields;
    for (const TypeDescriptor* t = &type; t && t != &TypeDescriptor::Object(); t = t->BaseType()) {
        for (const auto& field : t->DeclaredFields()) {
            if (!Matches(field, bindingFlags)) {
                continue;
            }
            bool listed = false;
            for (const auto* other : fields) {
                listed = listed ||
                         (other->Name() == field.Name() && &other->DeclaringType() == &field.DeclaringType());
            }
            if (!listed) {
                fields.push_back(&field);
            }
        }
    }
    return fields;
}

DataAsset* EngineObjectExtensions::DeepCloneDataAsset(const DataAsset& asset,
                                                      std::vector<std::unique_ptr<DataAsset>>& instances,
                                                      const CloneAsset& clone) {
    // Clearing destroys the assets left from an earlier call, so asset must not be owned by this
    // list.
    instances.clear();
    return DeepCloner(instances, clone).Run(asset);
}

} // namespace Framework::Utility
