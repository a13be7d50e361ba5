/*
 * Keeps a name-keyed table of asset types and answers three questions from it: what a type derives
 * from, how to make one, and which fields it has. Base types are linked by name and looked up on
 * demand, so walking up a chain is a series of Find calls. Field listings come from running a
 * FieldLister over a live instance, either a clone or a newly created one, because only the
 * asset's own VisitFields knows its fields.
 */
#include "framework/assets/AssetTypes.h"

#include "engine/log/Debug.h"

#include <map>

namespace Framework::Utility {
namespace {

// Map nodes do not move on insertion, so the references and pointers handed out by Add and Find
// stay valid as more types register. The transparent comparator allows lookup by string_view.
std::map<std::string, AssetTypeInfo, std::less<>>& Types() {
    static std::map<std::string, AssetTypeInfo, std::less<>> types;
    return types;
}

// Lists fields with their declaring type; list elements and records are named through their container.
class FieldLister : public AssetFieldVisitor {
public:
    std::vector<AssetFieldInfo> Fields;

    // Overwrites only the innermost entry, so a record's declaring type never leaks into the
    // fields that follow it in the asset.
    void DeclaringType(std::string_view typeName) override { _declaringType.back() = typeName; }
    void Field(std::string_view name, bool&) override { Add(name, AssetFieldKind::Bool); }
    void Field(std::string_view name, std::int32_t&) override { Add(name, AssetFieldKind::Int); }
    void Field(std::string_view name, std::int64_t&) override { Add(name, AssetFieldKind::Long); }
    void Field(std::string_view name, float&) override { Add(name, AssetFieldKind::Float); }
    void Field(std::string_view name, std::string&) override { Add(name, AssetFieldKind::String); }
    void Field(std::string_view name, engine::Vector3&) override { Add(name, AssetFieldKind::Vector3); }
    void Field(std::string_view name, TimeSpan&) override { Add(name, AssetFieldKind::Span); }
    void Field(std::string_view name, const EnumSlot& slot) override {
        Add(name, AssetFieldKind::Enum, slot.TypeName);
    }
    void Reference(std::string_view name, const AssetSlot& slot) override {
        Add(name, AssetFieldKind::Reference, slot.TypeName);
    }
    void Unstored(std::string_view name, std::string_view typeName) override {
        Add(name, AssetFieldKind::Unstored, typeName);
    }

    // A list is listed once, with its element type taken from a probe element; the walk into the elements
    // is only wanted for records, whose members are listed under "list[].member".
    std::size_t BeginList(std::string_view name, std::size_t /*size*/) override {
        Add(name, AssetFieldKind::List);
        // Elements are visited under the empty name, for which Join returns the prefix alone. For
        // a list "_intDefinitions" of records, the element is listed as "_intDefinitions[]" and
        // its member as "_intDefinitions[].Value".
        _prefix.push_back(Join(name) + "[]");
        // VisitField resizes the list to this answer, so even an empty list yields one element to
        // inspect, and a longer one is cut to it.
        return 1;
    }
    void EndList() override { _prefix.pop_back(); }
    bool BeginRecord(std::string_view name, std::string_view typeName) override {
        Add(name, AssetFieldKind::Record, typeName);
        // Pushed after Add, since the record's own entry belongs to the enclosing prefix and
        // declaring type.
        _prefix.push_back(Join(name));
        _declaringType.push_back(typeName);
        return true;
    }
    void EndRecord() override {
        _prefix.pop_back();
        _declaringType.pop_back();
    }

private:
    std::string Join(std::string_view name) const {
        if (_prefix.empty()) {
            return std::string(name);
        }
        if (name.empty()) {
            return _prefix.back();
        }
        return _prefix.back() + "." + std::string(name);
    }
    void Add(std::string_view name, AssetFieldKind kind, std::string_view typeName = {}) {
        Fields.push_back({Join(name), std::string(_declaringType.back()), kind, std::string(typeName)});
    }

    // Starts with one entry so that back() is valid before the first DeclaringType call.
    std::vector<std::string_view> _declaringType{DataAsset::AssetTypeName}; // innermost record last
    std::vector<std::string> _prefix;
};

} // namespace

const AssetTypeInfo* AssetTypeInfo::Base() const {
    // Also null when the base name was never registered, which ends the walk in IsA there.
    return BaseName.empty() ? nullptr : AssetTypes::Find(BaseName);
}

bool AssetTypeInfo::IsA(std::string_view typeName) const {
    for (const AssetTypeInfo* type = this; type; type = type->Base()) {
        if (type->Name == typeName) {
            return true;
        }
    }
    return false;
}

// Registering a name again keeps the first entry and its base name; a creator is only filled in
// where none was set.
const AssetTypeInfo& AssetTypes::Add(std::string_view name, std::string_view baseName,
                                     std::function<std::unique_ptr<DataAsset>()> create) {
    auto& types = Types();
    auto it = types.find(name);
    if (it == types.end()) {
        it = types.emplace(std::string(name), AssetTypeInfo{std::string(name), std::string(baseName), {}})
                 .first;
    }
    if (!it->second.Create && create) {
        it->second.Create = std::move(create);
    }
    return it->second;
}

const AssetTypeInfo* AssetTypes::Find(std::string_view name) {
    // Runs the registration once, on the first lookup. That registration must not call Find,
    // because re-entering the initialization of this static is undefined behaviour.
    static const bool registered = (RegisterFrameworkAssetTypes(), true);
    (void)registered;
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

std::unique_ptr<DataAsset> AssetTypes::Create(std::string_view name) {
    auto* info = Find(name);
    if (!info || !info->Create) {
        engine::Debug::LogError("No data asset of type \"" + std::string(name) + "\" can be created");
        return nullptr;
    }
    return info->Create();
}

std::vector<AssetFieldInfo> AssetTypes::Fields(const DataAsset& asset) {
    // The lister walks one probe element of every list, so it works on a copy.
    auto copy = asset.Clone();
    FieldLister lister;
    copy->VisitFields(lister);
    // A member of a local is not moved implicitly on return, so the move avoids copying the list.
    return std::move(lister.Fields);
}

std::vector<AssetFieldInfo> AssetTypes::Fields(std::string_view typeName) {
    auto* info = Find(typeName);
    if (!info || !info->Create) {
        return {};
    }
    // The probe is discarded afterwards, so the lister may resize its lists without a clone.
    auto probe = info->Create();
    FieldLister lister;
    probe->VisitFields(lister);
    return std::move(lister.Fields);
}

} // namespace Framework::Utility
