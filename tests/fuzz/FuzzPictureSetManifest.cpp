// The picture set manifest: any text gives picture sets or a ContentError naming the fault.
#include "FuzzInput.h"
#include "levels/ContentError.h"
#include "levels/ImageSetManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)pairpath::ImageSetManifest::Read(fuzzing::Text(data, size));
    } catch (const pairpath::ContentError&) {
    }
    return 0;
}
