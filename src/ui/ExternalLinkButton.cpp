/*
 * Listens to its button from start to destruction; the link is read at the moment of the click, so
 * a changed value counts from the next press.
 */
#include "ui/ExternalLinkButton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace pairpath {

void ExternalLinkButton::Start() {
    button = GetComponent<engine::Button>();
    if (auto* own = button.Get()) {
        own->onClick.Add(this, &ExternalLinkButton::Click);
    }
}

void ExternalLinkButton::OnDestroy() {
    if (auto* own = button.Get()) {
        own->onClick.Remove(this, &ExternalLinkButton::Click);
    }
}

void ExternalLinkButton::Click() {
    engine::Application::OpenURL(link);
}

} // namespace pairpath
