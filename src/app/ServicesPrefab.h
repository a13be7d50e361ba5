#pragma once
// The services' object every run starts with: the facade, the backend, the reminders, the cross
// promotion and the advert system on one root object that the facade keeps across scene loads. Built after
// the first scene, so that the facade's first frame finds the loader when the run starts in the loader.
#include <string>

namespace engine {
class GameObject;
}

namespace pairpath {

// `crossPromoUrl` is the version document's address when the preference store has none; empty: none.
engine::GameObject* BuildServices(const std::string& crossPromoUrl);

} // namespace pairpath
