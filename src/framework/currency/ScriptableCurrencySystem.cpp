/*
 * Connects currency tags to shared value assets and converts them to and from one saved record.
 * Enabling removes repeated tags and then subscribes to the int values, whose changes lead through
 * CurrencyValueChanged to the save system. GetState writes keys and values as parallel lists, and
 * LoadState assigns them back through the same tag lookup that GetCurrency uses. A flag shared by
 * LoadState and the change handler keeps a restore from triggering saves.
 */
#include "framework/currency/ScriptableCurrencySystem.h"

#include "engine/log/Debug.h"
#include "framework/assets/DataAssets.h"

#include <algorithm>
#include <set>
#include <string>

namespace Framework::Utility {

namespace {
constexpr std::string_view AssetName = "ScriptableCurrencySystem";

// The first definition with the tag that has a value; a definition left without one is never found.
template <class Definitions> auto* FindDefinition(Definitions& definitions, Currency tag) {
    auto it = std::find_if(definitions.begin(), definitions.end(),
                           [tag](const auto& d) { return d.CurrencyTag == tag && d.Value; });
    return it == definitions.end() ? nullptr : &*it;
}

// Assigns each complete (key, value) pair; keys beyond the values have nothing to assign.
template <class Definitions, class Values>
void Apply(Definitions& definitions, const std::vector<Currency>& keys, const Values& values,
           const char* what) {
    // With keys [0,1,2] and values [2,5] there are two pairs, and key 2 is left unassigned.
    // Surplus values have no key and are ignored without a warning.
    const auto pairs = std::min(keys.size(), values.size());
    if (keys.size() > values.size()) {
        engine::Debug::LogWarning("The saved currency record has " + std::to_string(keys.size()) + " " +
                                  what + " keys but only " + std::to_string(values.size()) +
                                  " values; the keys without a value are ignored");
    }
    for (std::size_t i = 0; i < pairs; ++i) {
        if (auto* definition = FindDefinition(definitions, keys[i])) {
            definition->Value->SetValue(values[i]);
        }
    }
}
// Keeps the first definition of each tag. A second one would be saved under the same tag, and on
// restore its value would go to the first: a value lost and another overwritten.
template <class Definitions>
void DropRepeatedTags(Definitions& definitions, const std::string& asset, const char* what) {
    std::set<Currency> seen;
    std::erase_if(definitions, [&](const auto& definition) {
        // A definition without a value is kept and its tag is not recorded, so it cannot displace
        // a later, usable definition of the same tag. OnEnable can then still report it.
        if (!definition.Value || seen.insert(definition.CurrencyTag).second) {
            return false;
        }
        const auto tag = static_cast<std::size_t>(definition.CurrencyTag);
        const auto& names = AssetEnum<Currency>::Names;
        // A tag beyond the known names is logged as its number.
        const auto name = tag < names.size() ? std::string(names[tag]) : std::to_string(tag);
        engine::Debug::LogError("Currency system \"" + asset + "\": the " + what + " currency " + name +
                                " is defined twice; only the first definition is used and saved");
        return true;
    });
}
} // namespace

void ScriptableCurrencySystem::IntCurrencyDefinition::VisitFields(AssetFieldVisitor& visitor) {
    visitor.DeclaringType(RecordTypeName);
    // The quoted names are the keys looked up in the asset file. If one is changed here alone, the
    // reader ignores the file's old field and the member keeps its default.
    VisitField(visitor, "Value", Value);
    VisitField(visitor, "CurrencyTag", CurrencyTag);
}

void ScriptableCurrencySystem::BoolCurrencyDefinition::VisitFields(AssetFieldVisitor& visitor) {
    visitor.DeclaringType(RecordTypeName);
    VisitField(visitor, "Value", Value);
    VisitField(visitor, "CurrencyTag", CurrencyTag);
}

ScriptableCurrencySystem::ScriptableCurrencySystem(std::vector<IntCurrencyDefinition> intDefinitions,
                                                   std::vector<BoolCurrencyDefinition> boolDefinitions)
    : _intDefinitions(std::move(intDefinitions)), _boolDefinitions(std::move(boolDefinitions)) {}

ScriptableCurrencySystem::~ScriptableCurrencySystem() {
    // Must happen here, because once the base destructor runs, virtual calls no longer reach this
    // class's OnDisable and the values would keep a listener to a dead object. The values must
    // still be alive at this point.
    Disable();
}

ScriptableCurrencySystem* ScriptableCurrencySystem::Load() {
    return DataAssets::Get<ScriptableCurrencySystem>(AssetName);
}

void ScriptableCurrencySystem::LoadFromSaveSystem() {
    if (SaveSystem) {
        SaveSystem->LoadState(*this);
    }
}

bool ScriptableCurrencySystem::GetCurrency(Currency currencyTag, IObservableValue<int>*& currency) {
    auto* definition = FindDefinition(_intDefinitions, currencyTag);
    // The output is overwritten on a miss too, so a pointer the caller held before does not
    // survive as a false result.
    currency = definition ? definition->Value : nullptr;
    return currency != nullptr;
}

bool ScriptableCurrencySystem::GetCurrency(Currency currencyTag, IObservableValue<bool>*& currency) {
    auto* definition = FindDefinition(_boolDefinitions, currencyTag);
    currency = definition ? definition->Value : nullptr;
    return currency != nullptr;
}

std::string ScriptableCurrencySystem::GetState() const {
    StateData data;
    for (const auto& definition : _intDefinitions) {
        // Skipping the key together with the value keeps the two lists aligned by index. With
        // Shuffles at 2, Hints without a value and Level at 5, the lists are [0,2] and [2,5].
        if (!definition.Value) {
            continue;
        }
        data.IntKeys.push_back(definition.CurrencyTag);
        data.IntValues.push_back(definition.Value->Value());
    }
    for (const auto& definition : _boolDefinitions) {
        if (!definition.Value) {
            continue;
        }
        data.BoolKeys.push_back(definition.CurrencyTag);
        data.BoolValues.push_back(definition.Value->Value());
    }
    return engine::Json::ToJson(data);
}

void ScriptableCurrencySystem::LoadState(const std::string& state) {
    // Parsed whole before anything is assigned, so a record that cannot be read changes nothing.
    const auto data = engine::Json::FromJson<StateData>(state);
    // The int assignments notify this system; a save from among them would write the bools still at
    // their packaged values over the stored ones, so nothing is saved until the record is applied.
    _applyingRecord = true;
    try {
        Apply(_intDefinitions, data.IntKeys, data.IntValues, "int");
        Apply(_boolDefinitions, data.BoolKeys, data.BoolValues, "bool");
    } catch (...) {
        // Assigning a value runs its listeners, which may throw. If the flag stayed set, later int
        // changes would no longer be saved. Pairs assigned before the exception keep their new
        // values.
        _applyingRecord = false;
        throw;
    }
    _applyingRecord = false;
}

void ScriptableCurrencySystem::VisitFields(AssetFieldVisitor& visitor) {
    DataAsset::VisitFields(visitor);
    visitor.DeclaringType(AssetTypeName);
    VisitField(visitor, "_intDefinitions", _intDefinitions);
    VisitField(visitor, "_boolDefinitions", _boolDefinitions);
}

void ScriptableCurrencySystem::OnEnable() {
    // Repeated tags go before the subscriptions, so no removed definition leaves a listener behind
    // that OnDisable, walking the shortened list, would not find.
    DropRepeatedTags(_intDefinitions, Name(), "int");
    DropRepeatedTags(_boolDefinitions, Name(), "bool");
    for (const auto& definition : _intDefinitions) {
        if (!definition.Value) {
            engine::Debug::LogError("Currency system \"" + Name() + "\": an int definition has no value");
            continue;
        }
        definition.Value->ValueChanged.Add(this, &ScriptableCurrencySystem::CurrencyValueChanged);
    }
}

void ScriptableCurrencySystem::OnDisable() {
    for (const auto& definition : _intDefinitions) {
        if (definition.Value) {
            definition.Value->ValueChanged.Remove(this, &ScriptableCurrencySystem::CurrencyValueChanged);
        }
    }
}

void ScriptableCurrencySystem::CurrencyValueChanged(IObservableValue<int>& /*observable*/) {
    // Without a save system the change still takes effect in memory and is simply not stored.
    if (SaveSystem && !_applyingRecord) {
        SaveSystem->SaveState(*this);
    }
}

} // namespace Framework::Utility
