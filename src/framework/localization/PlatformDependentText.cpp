/*
 * Chooses between two authored texts by platform in Awake; the label is written only there, so
 * later edits to either string don't show.
 */
#include "framework/localization/PlatformDependentText.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Framework::Utility {

void PlatformDependentText::Awake() {
    text = GetComponent<engine::Text>();
    auto* label = text.Get();
    if (!label) {
        return;
    }
    label->text = engine::Application::GetPlatform() == engine::Platform::IPhonePlayer ? ios : android;
}

} // namespace Framework::Utility
