// The saved language: any text is a language or refused, and the saved name reads back as itself.
#include "FuzzInput.h"
#include "framework/localization/LanguageCode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framework::Utility::LanguageCode language{};
    if (Framework::Utility::TryParseLanguageCode(fuzzing::Text(data, size), language)) {
        Framework::Utility::LanguageCode again{};
        const auto name = Framework::Utility::LanguageCodeName(language);
        if (!Framework::Utility::TryParseLanguageCode(name, again) || again != language) {
            std::abort();
        }
    }
    return 0;
}
