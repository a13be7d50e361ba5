// A data asset file: any text gives an asset (faulty fields keep their defaults) or a logged fault and none.
#include "FuzzInput.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Resources.h"
#include "framework/assets/DataAssets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A private assets folder holding the file under test beside the values it may name; in memory when the
// system has /dev/shm, as the file is written anew for every input.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code error;
        const auto base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto path = base / ("pairpath-fuzz-assets-" + std::to_string(::getpid()));
        fs::create_directories(path / "data" / "values");
        engine::AtomicFile::Write(path / "data" / "values" / "Hints.json",
                                  R"({"$type":"ScriptableIntValue","_value":3})");
        engine::AtomicFile::Write(path / "data" / "values" / "Timer.json",
                                  R"({"$type":"ScriptableBoolValue","_value":true})");
        engine::Resources::Initialize(path);
        return path;
    }();
    // Registered once the path is made, so it runs while the path still exists.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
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
