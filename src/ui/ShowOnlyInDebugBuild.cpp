/*
 * Sets the active state in both directions: a debug build switches the object on.
 */
#include "ui/ShowOnlyInDebugBuild.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace pairpath {

void ShowOnlyInDebugBuild::Awake() {
    gameObject()->SetActive(engine::Application::isDebugBuild());
}

} // namespace pairpath
