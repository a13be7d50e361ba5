// The audio mixer asset: any text gives a mixer or a logged fault and none.
#include "FuzzInput.h"
#include "engine/audio/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::AudioMixer::FromJson("fuzz", fuzzing::Text(data, size));
    return 0;
}
