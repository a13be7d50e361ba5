// The packaged levels text: any text gives a catalogue or a ContentError naming the fault.
#include "FuzzInput.h"
#include "levels/ContentError.h"
#include "levels/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        pairpath::GameData catalogue(fuzzing::Text(data, size), R"({"Difficulties":[{"Height":4}]})");
        (void)catalogue.GetState();
    } catch (const pairpath::ContentError&) {
    }
    return 0;
}
