/*
 * Turns named JSON files into live data assets and keeps each one in a single registry for the
 * run. Get answers from the registry and falls back to Load, which parses the file, picks and
 * creates the type, and lets the asset walk its own fields through a JsonFieldReader. A reference
 * field calls Get again, so loading one asset loads whatever it refers to, depth first. The
 * registry's name map and load order are shared by all of this, and the order decides how assets
 * are disabled and freed at the end.
 */
#include "framework/assets/DataAssets.h"

#include "engine/json/JsonParseError.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Debug.h"
#include "engine/storage/Resources.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace Framework::Utility {
namespace {

using Json = nlohmann::json;

// Assets owns the objects and Order only points at them. Release finds the owner of an Order entry
// through the asset's Name(), so that name must stay equal to its map key while the asset is
// registered.
struct Registry {
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> Assets; // null: looked for, not usable
    std::vector<DataAsset*> Order; // fully loaded assets, oldest first

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    // A run that ends without DataAssets::Clear still lets go of its assets in the one safe order.
    ~Registry() { Release(); }

    // Every asset is disabled before any is freed (a disabling asset may still reach the assets it
    // references), newest first, and then freed newest first: an asset is loaded after the assets it
    // references, so it goes before them.
    void Release() {
        // If A refers to B, B finishes loading first and Order is [B, A], so this pass disables A
        // and then B while both still exist.
        for (auto it = Order.rbegin(); it != Order.rend(); ++it) {
            (*it)->Disable();
        }
        for (auto it = Order.rbegin(); it != Order.rend(); ++it) {
            // Only the pointer is reset and the map entry stays, so a lookup of a freed name
            // during this pass finds null instead of loading the file again.
            if (auto entry = Assets.find((*it)->Name()); entry != Assets.end()) {
                entry->second.reset();
            }
        }
        Order.clear();
        // This also drops the null entries of failed loads, so those names are tried afresh
        // afterwards.
        Assets.clear();
    }
};

Registry& State() {
    // Built on first use and destroyed at program exit, which is when the destructor releases
    // whatever is left.
    static Registry registry;
    return registry;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads a file's fields into an asset. A field the file lacks keeps its constructed value, names the asset
// does not know are ignored, and a field of the wrong JSON type is reported and kept as constructed.
class JsonFieldReader : public AssetFieldVisitor {
public:
    // Keeps a view of the name and pointers into the document, so both must outlive the reader.
    JsonFieldReader(std::string_view assetName, const Json& root) : _assetName(assetName) {
        _stack.push_back(&root);
    }

    void Field(std::string_view name, bool& value) override {
        if (auto* node = Expect(name, Json::value_t::boolean, "true or false")) {
            value = node->get<bool>();
        }
    }
    void Field(std::string_view name, std::int32_t& value) override {
        if (auto number = ReadInteger(name, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max())) {
            value = static_cast<std::int32_t>(*number);
        }
    }
    void Field(std::string_view name, std::int64_t& value) override {
        if (auto number = ReadInteger(name, std::numeric_limits<std::int64_t>::min(),
                                      std::numeric_limits<std::int64_t>::max())) {
            value = *number;
        }
    }
    void Field(std::string_view name, float& value) override {
        auto* node = Find(name);
        if (!node) {
            return;
        }
        if (!node->is_number()) {
            return Wrong(name, "a number");
        }
        // Integers are accepted too. The value is read as a double and then narrowed: 1e39 is a
        // fine double but infinite as a float, so it is refused.
        auto number = static_cast<float>(node->get<double>());
        if (!std::isfinite(number)) {
            return Wrong(name, "a number within the range of a float");
        }
        value = number;
    }
    void Field(std::string_view name, std::string& value) override {
        if (auto* node = Expect(name, Json::value_t::string, "a text")) {
            value = node->get<std::string>();
        }
    }
    void Field(std::string_view name, engine::Vector3& value) override {
        auto* node = Find(name);
        if (!node) {
            return;
        }
        if (!node->is_object()) {
            return Wrong(name, "an object with x, y and z");
        }
        // The vector's object becomes the current one, so x, y and z are looked up in it; {"y": 2}
        // changes y and leaves the other two alone.
        _stack.push_back(node);
        Field("x", value.x);
        Field("y", value.y);
        Field("z", value.z);
        _stack.pop_back();
    }
    void Field(std::string_view name, TimeSpan& value) override {
        // Stored as an integer count of ticks. Starting from the current count means a missing or
        // refused field writes the same span back.
        std::int64_t ticks = value.count();
        Field(name, ticks);
        value = TimeSpan(ticks);
    }
    void Field(std::string_view name, const EnumSlot& slot) override {
        auto* node = Find(name);
        if (!node) {
            return;
        }
        // A number goes straight to the slot without being compared with the names.
        if (node->is_number_integer()) {
            return slot.Set(node->get<std::int64_t>());
        }
        if (node->is_string()) {
            auto text = node->get<std::string>();
            for (std::size_t i = 0; i < slot.Names.size(); ++i) {
                // The position of a name is its value, and gaps are skipped so that an empty text
                // matches none of them. With the names "None", "" and "Gold", the text "Gold" sets
                // 2 and "" is reported.
                if (!slot.Names[i].empty() && slot.Names[i] == text) {
                    return slot.Set(static_cast<std::int64_t>(i));
                }
            }
            return Wrong(name, "a " + std::string(slot.TypeName) + " name or number, not " + Quoted(text));
        }
        Wrong(name, "a " + std::string(slot.TypeName) + " name or number");
    }
    void Reference(std::string_view name, const AssetSlot& slot) override {
        auto* node = Find(name);
        if (!node) {
            return;
        }
        // An explicit null clears the reference, whereas a field the file lacks leaves it as
        // constructed.
        if (node->is_null()) {
            slot.Set(nullptr);
            return;
        }
        if (!node->is_string()) {
            return Wrong(name, "the name of a " + std::string(slot.TypeName) + " asset");
        }
        auto target = node->get<std::string>();
        // Loads the target now if it is not registered yet, running a whole nested load with its
        // own reader before this field is set.
        auto* asset = DataAssets::Get(target); // any type: the slot tells whether it fits
        if (!asset) {
            Wrong(name, "an asset that loads; " + Quoted(target) + " does not");
            slot.Set(nullptr);
        } else if (!slot.Set(asset)) {
            Wrong(name, "a " + std::string(slot.TypeName) + ", and " + Quoted(target) + " is a " +
                            std::string(asset->TypeName()));
        }
    }

    std::size_t BeginList(std::string_view name, std::size_t size) override {
        auto* node = Find(name);
        if (node && !node->is_array()) {
            Wrong(name, "a list");
            node = nullptr;
        }
        // A null entry marks a list the file lacks or gives wrongly. It is pushed all the same so
        // that EndList has something to pop.
        _lists.push_back(node);
        _path.emplace_back(name);
        // The file's length wins: a default of three elements becomes one for a file with one, and
        // an empty array empties the list. Without a usable node the constructed length is kept.
        return node ? node->size() : size;
    }
    void BeginElement(std::size_t index) override {
        auto* list = _lists.back();
        // Under a null list each element gets a null node, Find then yields nothing, and the
        // constructed elements keep their values.
        _stack.push_back(list ? &(*list)[index] : nullptr);
        _path.push_back("[" + std::to_string(index) + "]");
    }
    void EndElement() override {
        _stack.pop_back();
        _path.pop_back();
    }
    void EndList() override {
        _lists.pop_back();
        _path.pop_back();
    }

    // VisitField calls EndRecord only after a true answer, so both false returns must come before
    // anything is pushed.
    bool BeginRecord(std::string_view name, std::string_view /*typeName*/) override {
        auto* node = Find(name);
        if (!node) {
            return false;
        }
        if (!node->is_object()) {
            Wrong(name, "an object");
            return false;
        }
        _stack.push_back(node);
        _path.emplace_back(name);
        return true;
    }
    void EndRecord() override {
        _stack.pop_back();
        _path.pop_back();
    }

private:
    // The node of a field of the current object, or the current list element for the empty name.
    const Json* Find(std::string_view name) const {
        // A null top means the file has nothing for this element, which readers treat like a
        // missing field.
        const Json* top = _stack.back();
        if (name.empty() || !top) {
            return top;
        }
        if (!top->is_object()) {
            return nullptr;
        }
        auto it = top->find(name);
        return it == top->end() ? nullptr : &*it;
    }
    const Json* Expect(std::string_view name, Json::value_t type, std::string_view what) const {
        auto* node = Find(name);
        // A missing field gives null silently; only a present one of another type is reported.
        // Numbers do not come through here, because JSON numbers are held as several types.
        if (node && node->type() != type) {
            Wrong(name, what);
            return nullptr;
        }
        return node;
    }
    std::optional<std::int64_t> ReadInteger(std::string_view name, std::int64_t min, std::int64_t max) const {
        auto* node = Find(name);
        if (!node) {
            return std::nullopt;
        }
        if (!node->is_number_integer()) {
            Wrong(name, "an integer");
            return std::nullopt;
        }
        // Must precede the signed read: 9223372036854775808 would turn into the smallest 64-bit
        // integer there and pass the range check below.
        if (node->is_number_unsigned() && node->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            Wrong(name, "an integer in range");
            return std::nullopt;
        }
        auto number = node->get<std::int64_t>();
        if (number < min || number > max) {
            Wrong(name, "an integer in range");
            return std::nullopt;
        }
        return number;
    }
    // "_intDefinitions[1].CurrencyTag"
    std::string PathTo(std::string_view name) const {
        std::string path;
        // Empty parts come from records inside lists, which are entered under the empty name. The
        // parts "_intDefinitions", "[1]", "" and the name "CurrencyTag" give the path shown above.
        auto append = [&path](std::string_view part) {
            if (part.empty()) {
                return;
            }
            if (!path.empty() && part.front() != '[') {
                path += '.';
            }
            path += part;
        };
        for (const auto& part : _path) {
            append(part);
        }
        append(name);
        return path;
    }
    // Only reports; reading carries on with the next field, so one bad value does not cost the
    // asset the others.
    void Wrong(std::string_view name, std::string_view what) const {
        const std::string field = PathTo(name);
        engine::Debug::LogError("Data asset " + Quoted(_assetName) + ": field " + field + " should be " +
                                std::string(what) + "; it keeps its default");
    }

    std::string_view _assetName;
    // The last entry is the object or list element being read, the first is the file's root.
    std::vector<const Json*> _stack;
    std::vector<const Json*> _lists;
    std::vector<std::string> _path; // the lists, elements and records entered
};

// Why a text is no JSON at all, with the field where it broke off (a number like 1e400 breaks it there).
std::string WhyNotJson(std::string_view text) {
    try {
        // Building the reader is enough to raise the error; the text below serves when this parser
        // finds nothing to object to.
        engine::JsonReader reader(text);
    } catch (const engine::JsonParseError& error) {
        return error.what();
    }
    return "Not valid JSON";
}

std::optional<Json> ParseFile(std::string_view name) {
    auto text = engine::Resources::LoadDataAsset(name);
    if (!text) {
        engine::Debug::LogError("Data asset " + Quoted(name) + " was not found");
        return std::nullopt;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value.
    auto json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        engine::Debug::LogError("Data asset " + Quoted(name) + ": " + WhyNotJson(*text));
        return std::nullopt;
    }
    if (!json.is_object()) {
        engine::Debug::LogError("Data asset " + Quoted(name) + " is not a JSON object");
        return std::nullopt;
    }
    return json;
}

// The type a file asks for: its "$type", else the type the caller expects.
const AssetTypeInfo* TypeFor(std::string_view name, const Json& json, std::string_view expected) {
    std::string typeName(expected);
    // The file's own type wins over the caller's, so a derived asset can be asked for by a base
    // type.
    if (auto it = json.find("$type"); it != json.end()) {
        if (!it->is_string()) {
            engine::Debug::LogError("Data asset " + Quoted(name) + ": \"$type\" should be a type name");
            return nullptr;
        }
        typeName = it->get<std::string>();
    }
    auto* info = AssetTypes::Find(typeName);
    if (!info) {
        engine::Debug::LogError("Data asset " + Quoted(name) + " has the unknown type " + Quoted(typeName));
        return nullptr;
    }
    return info;
}

} // namespace

DataAsset* DataAssets::Get(std::string_view name, std::string_view typeName) {
    auto& state = State();
    DataAsset* asset = nullptr;
    if (auto it = state.Assets.find(name); it != state.Assets.end()) {
        // A null entry from an earlier failure is returned as it is, without reading the file or
        // logging again.
        asset = it->second.get();
    } else {
        asset = Load(name, typeName);
    }
    if (!asset) {
        return nullptr;
    }
    // Checked for cached and freshly loaded assets alike. A mismatch only refuses this caller; the
    // asset stays registered.
    auto* info = AssetTypes::Find(asset->TypeName());
    if (!info || !info->IsA(typeName)) {
        ReportWrongType(name, *asset, typeName);
        return nullptr;
    }
    return asset;
}

// Loads by the file's own type, so a reference of the wrong type does not keep the asset from its
// rightful users.
DataAsset* DataAssets::Load(std::string_view name, std::string_view typeName) {
    auto& state = State();
    std::string key(name);
    auto json = ParseFile(name);
    // Each step yields null once an earlier one failed, and the null is stored below so that the
    // failure is remembered.
    const AssetTypeInfo* info = json ? TypeFor(name, *json, typeName) : nullptr;
    auto asset = info ? AssetTypes::Create(info->Name) : nullptr;
    DataAsset* raw = asset.get();
    state.Assets[key] = std::move(asset); // registered before its fields, so references back to it resolve
    if (!raw) {
        return nullptr;
    }
    // Set before the fields are read, since Release looks the asset up by this name.
    raw->SetName(key);
    JsonFieldReader reader(name, *json);
    // Nested loads happen in here. An asset that refers back to this one receives its address
    // while its fields are still being filled.
    raw->VisitFields(reader);
    raw->OnAfterDeserialize();
    // Appended only after the walk, so that the assets loaded during it stand earlier in the order
    // and are freed later.
    state.Order.push_back(raw);
    raw->Enable();
    return raw;
}

// Takes ownership in every case: a refused asset is destroyed on return and the caller gets null.
DataAsset* DataAssets::AddAsset(std::string name, std::unique_ptr<DataAsset> asset) {
    auto& state = State();
    if (!asset) {
        return nullptr;
    }
    // A null entry left by a failed load does not block the name; the new asset replaces it.
    if (auto it = state.Assets.find(name); it != state.Assets.end() && it->second) {
        engine::Debug::LogError("Data asset " + Quoted(name) + " is already loaded; the new one is refused");
        return nullptr;
    }
    DataAsset* raw = asset.get();
    raw->SetName(name);
    state.Assets[name] = std::move(asset);
    state.Order.push_back(raw);
    raw->Enable();
    return raw;
}

void DataAssets::ReportWrongType(std::string_view name, const DataAsset& asset, std::string_view typeName) {
    engine::Debug::LogError("Data asset " + Quoted(name) + " is a " + std::string(asset.TypeName()) +
                            ", not a " + std::string(typeName));
}

// Never triggers a load, and answers false for a name whose load failed.
bool DataAssets::IsLoaded(std::string_view name) {
    auto& assets = State().Assets;
    auto it = assets.find(name);
    return it != assets.end() && it->second;
}

std::size_t DataAssets::Count() {
    // Counts the order list rather than the map, which leaves out failed names and assets whose
    // fields are still being read.
    return State().Order.size();
}

// Pointers handed out earlier are invalid after this; the next Get of a name reads its file again
// and yields a new instance.
void DataAssets::Clear() {
    State().Release();
}

} // namespace Framework::Utility
