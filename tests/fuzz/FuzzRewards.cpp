// The packaged rewards text: any text gives a catalogue or a ContentError naming the fault.
#include "FuzzInput.h"
#include "levels/ContentError.h"
#include "levels/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        pairpath::GameData catalogue(R"({"Levels":[{"Height":4},{"Height":6}]})", fuzzing::Text(data, size));
        const pairpath::DifficultyData* difficulty = nullptr;
        (void)catalogue.TryGetDifficultyData(catalogue.LevelDatas[0]->BoardConfig, difficulty);
    } catch (const pairpath::ContentError&) {
    }
    return 0;
}
