/*
 * Swaps the placeholder in a text for the product name; the static Replace does the work and needs
 * no component.
 */
#include "services/GameName.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace RizuvEzarez {

std::string GameName::Replace(std::string text) {
    const std::string placeholder = Placeholder;
    const std::string name(engine::Application::ProductName());
    // The search resumes behind the inserted name, so a name that holds the placeholder itself
    // can't loop forever.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size())) {
        text.replace(at, placeholder.size(), name);
    }
    return text;
}

void GameName::OnEnable() {
    if (auto* label = GetComponent<engine::Text>()) {
        label->text = Replace(label->text);
    }
}

} // namespace RizuvEzarez
