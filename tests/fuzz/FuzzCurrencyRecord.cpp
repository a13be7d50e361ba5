// The saved currency record: any text is applied or refused, and what is then saved reads back.
#include "FuzzInput.h"
#include "engine/json/JsonParseError.h"
#include "framework/currency/ScriptableCurrencySystem.h"

#include <cstdlib>

using Framework::Utility::Currency;
using Framework::Utility::ScriptableCurrencySystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so built once and shared by all inputs of the process: each input meets the amounts
    // an earlier one left behind.
    static Framework::Utility::ScriptableIntValue hints{3}, shuffles{2};
    static Framework::Utility::ScriptableBoolValue timer{true};
    static ScriptableCurrencySystem system({{&hints, Currency::Hints}, {&shuffles, Currency::Shuffles}},
                                           {{&timer, Currency::Timer}});
    try {
        system.LoadState(std::string(fuzzing::Text(data, size)));
    } catch (const engine::JsonParseError&) {
    }
    const auto saved = system.GetState();
    // Deliberately outside the try block: a saved text that is refused ends the run with an
    // uncaught exception.
    system.LoadState(saved);
    if (system.GetState() != saved) {
        // Aborting is how a mismatch becomes a crash the fuzzer records.
        std::abort();
    }
    return 0;
}
