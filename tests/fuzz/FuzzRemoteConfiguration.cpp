// The remote configuration as the game finds it cached in "config.dat" at start: any text is taken (an
// object newer than the packaged copy) or refused with a logged error, the services start on it (the
// control parameters read, the reminder scheduled from them), and the configuration in force, saved as
// the backend saves a downloaded one, reads back as the same document.
#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "sdk/notifications/LocalNotifications.h"
#include "services/BackendSystem.h"
#include "services/GameInterface.h"
#include "services/MobileNotificationManager.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

using RizuvEzarez::BackendSystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzzing::FuzzWorld::Get();
    world.WriteData("config.dat", data, size);
    auto* services = engine::GameObject::Create("Services");
    services->SetActive(false);
    auto* backend = services->AddComponent<BackendSystem>();
    services->AddComponent<RizuvEzarez::GameInterface>();
    services->AddComponent<RizuvEzarez::MobileNotificationManager>();
    services->SetActive(true);
    world.Step(); // the first frame: control parameters read, reminder scheduled
    (void)backend->GetConfigValueInt("data_version", 0);
    try {
        (void)backend->DoVersionCheck();
    } catch (const std::invalid_argument&) {
        // a minimum version with a part that is no number, as documented
    }

    if (const auto* config = backend->Configuration()) {
        const auto inForce = *config;
        backend->SaveJsonToLocal("config.dat", inForce);
        const auto again = backend->LoadJsonFromLocal("config.dat");
        if (!again || *again != inForce) {
            std::abort(); // the next start would run on another configuration
        }
    }
    engine::DestroyImmediate(services);
    sdk::LocalNotifications::CancelAllNotifications();
    return 0;
}
