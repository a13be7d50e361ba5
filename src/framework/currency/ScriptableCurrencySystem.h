#pragma once
// The currency system: one data asset listing which shared int and bool values hold which currency, saved
// together as one record under "ScriptableCurrencySystemSaveId". While the asset is enabled it listens to
// every int value and saves the whole record whenever one changes, except while a stored record is being
// applied (the record is already stored, and a save half-way would write a mix); bool changes are saved
// only by explicit saves. The record keeps definition order:
//   {"IntKeys":[0,1],"IntValues":[2,5],"BoolKeys":[3],"BoolValues":[true]}
// Loading a record assigns each (key, value) pair to the first definition with that tag, skipping keys
// without a definition and ignoring keys that have no value beside them. A tag defined twice among the
// ints (or the bools) is an authoring fault: enabling logs it and keeps only the first definition.
#include "engine/json/Json.h"
#include "framework/assets/AssetFields.h"
#include "framework/assets/DataAssetOf.h"
#include "framework/currency/Currency.h"
#include "framework/currency/ICurrencySystem.h"
#include "framework/saving/ISaveState.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/values/ScriptableBoolValue.h"
#include "framework/values/ScriptableIntValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Framework::Utility {

class ScriptableCurrencySystem : public DataAssetOf<ScriptableCurrencySystem, DataAsset>,
                                 public ICurrencySystem<Currency>,
                                 public ISaveState {
public:
    static constexpr std::string_view AssetTypeName = "ScriptableCurrencySystem";

    struct IntCurrencyDefinition {
        static constexpr std::string_view RecordTypeName = "IntCurrencyDefinition";
        ScriptableIntValue* Value = nullptr;
        Currency CurrencyTag{};
        void VisitFields(AssetFieldVisitor& visitor);
    };
    struct BoolCurrencyDefinition {
        static constexpr std::string_view RecordTypeName = "BoolCurrencyDefinition";
        ScriptableBoolValue* Value = nullptr;
        Currency CurrencyTag{};
        void VisitFields(AssetFieldVisitor& visitor);
    };

    ScriptableCurrencySystem() = default;
    // A system authored in code.
    ScriptableCurrencySystem(std::vector<IntCurrencyDefinition> intDefinitions,
                             std::vector<BoolCurrencyDefinition> boolDefinitions);
    ScriptableCurrencySystem(const ScriptableCurrencySystem&) = default;
    ~ScriptableCurrencySystem() override;

    // The saved record, written by the engine's JSON mapping in field order without whitespace.
    struct StateData {
        std::vector<Currency> IntKeys;
        std::vector<std::int32_t> IntValues;
        std::vector<Currency> BoolKeys;
        std::vector<bool> BoolValues;
        static auto JsonFields() {
            return std::tuple{engine::JsonField("IntKeys", &StateData::IntKeys),
                              engine::JsonField("IntValues", &StateData::IntValues),
                              engine::JsonField("BoolKeys", &StateData::BoolKeys),
                              engine::JsonField("BoolValues", &StateData::BoolValues)};
        }
    };

    // The packaged asset "ScriptableCurrencySystem"; null (logged) when it is missing.
    static ScriptableCurrencySystem* Load();

    ISaveSystem* SaveSystem = nullptr;

    void LoadFromSaveSystem();

    bool GetCurrency(Currency currencyTag, IObservableValue<int>*& currency) override;
    bool GetCurrency(Currency currencyTag, IObservableValue<bool>*& currency) override;

    std::string SaveIdentifier() const override { return "ScriptableCurrencySystemSaveId"; }
    std::string GetState() const override;
    void LoadState(const std::string& state) override;
    void LoadDefaultState() override {}

    const std::vector<IntCurrencyDefinition>& IntDefinitions() const { return _intDefinitions; }
    const std::vector<BoolCurrencyDefinition>& BoolDefinitions() const { return _boolDefinitions; }

    void VisitFields(AssetFieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CurrencyValueChanged(IObservableValue<int>& observable);

    std::vector<IntCurrencyDefinition> _intDefinitions;
    std::vector<BoolCurrencyDefinition> _boolDefinitions;
    bool _applyingRecord = false; // LoadState is assigning a stored record
};

} // namespace Framework::Utility
