// The cross-promotion version document as the server sends it: any text either names a newer list (which
// is then fetched from its "data_pool") or is refused with a logged error, and the list in force stays.
#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "services/CrossPromo.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

using RizuvEzarez::CrossPromo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzzing::FuzzWorld::Get();
    auto* object = engine::GameObject::Create("CrossPromo");
    object->SetActive(false);
    auto* promo = object->AddComponent<CrossPromo>();
    object->SetActive(true); // on the packaged list
    const auto before = promo->PromoData() ? *promo->PromoData() : RizuvEzarez::JsonObject();
    promo->OnDataVersionReceived(std::string(fuzzing::Text(data, size)));
    // Only a whole list that arrived replaces the one in force; the version document alone never does.
    if ((promo->PromoData() ? *promo->PromoData() : RizuvEzarez::JsonObject()) != before) {
        std::abort();
    }
    world.Step();
    engine::DestroyImmediate(object);
    world.Settle();
    return 0;
}
