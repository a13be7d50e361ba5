#pragma once
// The world the service fuzz targets run in, made once per process because the engine, the stores and
// the folders cost far more than one input: the packaged assets of the source tree, a data folder in
// memory (/dev/shm when there is one, so the files written per input and the log cost no disk), the
// preference store and the reminders' store in it on a fixed clock with nothing shown on the desktop,
// and a headless engine. Every download goes to a closed loopback port, so an address the fuzzer made up
// never reaches the network; the answer (a refused connection) still comes back through the engine.
#include "FuzzInput.h"
#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "sdk/notifications/LocalNotifications.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fuzzing {

class FuzzWorld {
public:
    // Never destroyed: the engine's own statics go at exit before a static world could, so only the
    // folder is taken away then.
    static FuzzWorld& Get() {
        static FuzzWorld* world = new FuzzWorld();
        return *world;
    }

    const std::filesystem::path& Data() const { return _data; }

    // Puts a file into the data folder as the game finds it there at start.
    void WriteData(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        (void)engine::AtomicFile::Write(_data / name,
                                        std::string_view(reinterpret_cast<const char*>(data), size));
    }

    // One frame: starts what was just switched on and takes in the downloads that have ended.
    void Step() { _engine.Step(1.0 / 60.0); }

    // Frames until every download has been answered and its waiting code has run, so that one input
    // leaves nothing behind for the next (a refused connection answers at once).
    void Settle() {
        while (engine::Http::PendingCount() > 0) {
            (void)engine::Http::WaitForCompletion(std::chrono::milliseconds(100));
            Step();
        }
        Step();
    }

private:
    // Nothing is shown: a due reminder is only marked delivered.
    struct Unshown : sdk::NotificationPresenter {
        std::optional<std::uint32_t> Show(const sdk::PresentedNotification&) override { return std::nullopt; }
        void Close(std::uint32_t) override {}
    };

    FuzzWorld() : _data(MemoryFolder()) {
        (void)Text(nullptr, 0); // quiets the console before the first line
        for (const char* proxy : {"http_proxy", "HTTPS_PROXY", "https_proxy", "ALL_PROXY", "all_proxy"}) {
            ::setenv(proxy, "http://127.0.0.1:1", 1);
        }
        ::unsetenv("NO_PROXY");
        ::unsetenv("no_proxy");
        engine::Resources::Initialize(PAIRPATH_SOURCE_ASSETS);
        engine::DataFolder::Initialize(_data);
        engine::Prefs::Open(_data);
        sdk::LocalNotifications::SetClock(
            [] { return std::chrono::system_clock::time_point(std::chrono::hours(480'000)); });
        sdk::LocalNotifications::SetPresenter(std::make_unique<Unshown>());
        sdk::LocalNotifications::Open(_data);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Get()._data, ignored);
        });
    }
    static std::filesystem::path MemoryFolder() {
        std::error_code error;
        auto base = std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
        auto folder = base / ("pairpath-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path _data;
    engine::Engine _engine;
};

} // namespace fuzzing
