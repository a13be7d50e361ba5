#pragma once
// The second half of a two-phase instantiation (EngineObjectExtensions::BeginInstantiate): the copy was
// made inactive so its owner could set it up first; Finish activates the template again and then the
// copy, whose start-up behaviour runs only now. Holds both or neither: an inactive template makes an
// inactive copy, and Finish leaves both as they are.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace Framework::Utility {

struct InstantiateCommand {
    // The template to make active again ("template" is a keyword in C++), or null.
    engine::Prefab* templateObject = nullptr;
    // The copy to activate, or none.
    engine::Ref<engine::GameObject> instance;

    void Finish() const {
        if (templateObject) templateObject->StartsActive = true;
        if (auto* copy = instance.Get()) copy->SetActive(true);
    }
};

} // namespace Framework::Utility
