/*
 * Passes a save or load request from a scene to the save system, with the currency system as the
 * state to handle. Both services are looked up afresh on each call, so nothing is cached between
 * calls.
 */
#include "framework/currency/SaveCurrencySystemBehaviour.h"

#include "engine/log/Debug.h"
#include "framework/currency/Currency.h"
#include "framework/currency/ICurrencySystem.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"

namespace Framework::Utility {

namespace {
// The currency service as a save state, and the save system; false (logged) when either is missing.
bool FindServices(ISaveState*& currency, ISaveSystem*& saveSystem, const char* operation) {
    auto& container = ServiceContainer::Instance();
    // The currency interface is not itself a save state. The cast succeeds only if the registered
    // object also implements ISaveState, as ScriptableCurrencySystem does; otherwise it gives null
    // and counts as missing.
    currency = dynamic_cast<ISaveState*>(container.GetService<ICurrencySystem<Currency>>());
    saveSystem = container.GetService<ISaveSystem>();
    if (currency && saveSystem) {
        return true;
    }
    engine::Debug::LogError(std::string("Cannot ") + operation +
                            " the currency system: it or the save system is not registered");
    return false;
}
} // namespace

void SaveCurrencySystemBehaviour::Save() {
    ISaveState* currency = nullptr;
    ISaveSystem* saveSystem = nullptr;
    if (FindServices(currency, saveSystem, "save")) {
        saveSystem->SaveState(*currency);
    }
}

void SaveCurrencySystemBehaviour::Load() {
    ISaveState* currency = nullptr;
    ISaveSystem* saveSystem = nullptr;
    if (FindServices(currency, saveSystem, "load")) {
        saveSystem->LoadState(*currency);
    }
}

} // namespace Framework::Utility
