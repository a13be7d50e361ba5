// The cross-promotion list as the game finds it cached in "crosspromo.dat" at start: any text is taken (an
// object newer than the packaged list) or refused with a logged error; what is taken keeps only the other
// applications promoted on Android, and the picks rotate through them, each icon name checked before it is
// looked for or downloaded.
#include "FuzzWorld.h"
#include "engine/core/GameObject.h"
#include "services/CrossPromo.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

using RizuvEzarez::CrossPromo;

namespace {

// What the start leaves: every application entry promoted on Android, the pick one of them.
bool OnlyPromotedApps(const CrossPromo& promo) {
    const auto* list = promo.PromoData();
    if (list == nullptr) {
        return promo.CurrentKey().empty();
    }
    for (const auto& [key, entry] : list->items()) {
        if (key == "data_version") {
            continue;
        }
        if (!entry.is_object() || !entry.contains("enabled_android") || entry["enabled_android"] != true) {
            return false;
        }
    }
    return promo.CurrentKey().empty() || list->contains(promo.CurrentKey());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = fuzzing::FuzzWorld::Get();
    world.WriteData("crosspromo.dat", data, size);
    auto* object = engine::GameObject::Create("CrossPromo");
    object->SetActive(false);
    auto* promo = object->AddComponent<CrossPromo>();
    object->SetActive(true); // reads the list, drops this game and the disabled entries, picks the first
    if (!OnlyPromotedApps(*promo)) {
        std::abort();
    }
    for (int pick = 0; pick < 3; ++pick) {
        promo->PreloadNext();
    }
    world.Step();
    engine::DestroyImmediate(object);
    world.Settle();
    return 0;
}
