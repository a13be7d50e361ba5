#include "app/ServicesPrefab.h"

#include "engine/core/GameObject.h"
#include "services/AdSystem.h"
#include "services/BackendSystem.h"
#include "services/CrossPromo.h"
#include "services/GameInterface.h"
#include "services/MobileNotificationManager.h"

namespace pairpath {

engine::GameObject* BuildServices(const std::string& crossPromoUrl) {
    auto* services = engine::GameObject::Create("Services");
    // Inactive while its settings are set: the components start working as it is switched on.
    services->SetActive(false);
    services->AddComponent<RizuvEzarez::BackendSystem>();
    services->AddComponent<RizuvEzarez::GameInterface>();
    services->AddComponent<RizuvEzarez::MobileNotificationManager>();
    services->AddComponent<RizuvEzarez::CrossPromo>()->sDefaultCrosspromoURL = crossPromoUrl;
    // A game scene opened first (--scene game) brings its own; a second one would take this whole object
    // down with it as a duplicate.
    if (RizuvEzarez::AdSystem::Instance() == nullptr) {
        services->AddComponent<RizuvEzarez::AdSystem>();
    }
    services->SetActive(true);
    return services;
}

} // namespace pairpath
