// The saved picture set choices: any text is applied or refused, and what is then saved reads back.
#include "FuzzInput.h"
#include "engine/json/JsonParseError.h"
#include "levels/ImageSetDatabase.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pairpath::ImageSetDatabase database;
    try {
        database.LoadState(std::string(fuzzing::Text(data, size)));
    } catch (const engine::JsonParseError&) {
    }
    const auto saved = database.GetState();
    database.LoadState(saved);
    if (database.GetState() != saved) {
        std::abort();
    }
    return 0;
}
