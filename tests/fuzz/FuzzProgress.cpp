// The saved progress: any text is applied, salvaged or refused, and what is then saved reads back.
#include "FuzzInput.h"
#include "engine/json/JsonParseError.h"
#include "framework/saving/SalvagedStateError.h"
#include "levels/GameData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static pairpath::GameData catalogue(R"({"Levels":[{"Height":4},{"Height":6},{"Height":8}]})",
                                        R"({"Difficulties":[]})");
    try {
        catalogue.LoadState(std::string(fuzzing::Text(data, size)));
    } catch (const engine::JsonParseError&) {
    } catch (const Framework::Utility::SalvagedStateError&) {
    }
    const auto saved = catalogue.GetState();
    catalogue.LoadState(saved); // a saved text always reads back whole
    if (catalogue.GetState() != saved) {
        std::abort();
    }
    return 0;
}
