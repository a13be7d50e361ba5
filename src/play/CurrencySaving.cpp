/*
 * Saves or loads the currency state on request, fetching the currency system and the save system
 * from the service container at each call. Save and Load share Find, which logs an error when
 * either is unavailable; the caller then gets false and nothing is saved or loaded.
 */
#include "play/CurrencySaving.h"

#include "engine/log/Debug.h"
#include "framework/currency/Currency.h"
#include "framework/currency/ICurrencySystem.h"
#include "framework/saving/ISaveState.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"

#include <fmt/format.h>

namespace pairpath {

namespace {

bool Find(Framework::Utility::ISaveState*& currency, Framework::Utility::ISaveSystem*& saves,
          std::string_view what) {
    auto& container = Framework::Utility::ServiceContainer::Instance();
    // The currency interface is cast across to ISaveState; the result is null both when no
    // currency system is registered and when the registered one can't be saved, so one check
    // covers both cases.
    currency = dynamic_cast<Framework::Utility::ISaveState*>(
        container.GetService<Framework::Utility::ICurrencySystem<Framework::Utility::Currency>>());
    saves = container.GetService<Framework::Utility::ISaveSystem>();
    if (currency != nullptr && saves != nullptr) {
        return true;
    }
    engine::Debug::LogError(fmt::format("{0} can't be kept: no currency or save system", what));
    return false;
}

} // namespace

bool CurrencySaving::Save(std::string_view what) {
    Framework::Utility::ISaveState* currency = nullptr;
    Framework::Utility::ISaveSystem* saves = nullptr;
    if (!Find(currency, saves, what)) {
        return false;
    }
    saves->SaveState(*currency);
    // True means that both services were found and the save was handed over.
    return true;
}

bool CurrencySaving::Load(std::string_view what) {
    Framework::Utility::ISaveState* currency = nullptr;
    Framework::Utility::ISaveSystem* saves = nullptr;
    if (!Find(currency, saves, what)) {
        return false;
    }
    saves->LoadState(*currency);
    return true;
}

} // namespace pairpath
