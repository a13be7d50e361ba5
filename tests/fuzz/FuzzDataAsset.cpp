// A data asset file: any text gives an asset (faulty fields keep their defaults) or a logged fault and none.
#include "FuzzInput.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Resources.h"
#include "framework/assets/DataAssets.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private assets folder holding the file under test beside the values it may name.
const fs::path& Folder() {
    static const fs::path folder = [] {
        auto path = fs::temp_directory_path() / ("pairpath-fuzz-assets-" + std::to_string(::getpid()));
        fs::create_directories(path / "data" / "values");
        engine::AtomicFile::Write(path / "data" / "values" / "Hints.json",
                                  R"({"$type":"ScriptableIntValue","_value":3})");
        engine::AtomicFile::Write(path / "data" / "values" / "Timer.json",
                                  R"({"$type":"ScriptableBoolValue","_value":true})");
        engine::Resources::Initialize(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzing::Text(data, size); // quiets the log first
    const auto file = Folder() / "data" / "Fuzzed.json";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) {
            return 0;
        }
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    (void)Framework::Utility::DataAssets::Get("Fuzzed");
    Framework::Utility::DataAssets::Clear();
    return 0;
}
