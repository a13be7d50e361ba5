#pragma once
// Opens a popup by name from a button (the settings gear, the level pages' info): it hands the popup the
// closing options set here and shows it with its animation. A name no popup carries does nothing.
#include "engine/core/Component.h"

#include <string>

namespace pairpath {

class PopupOpen : public engine::Component {
public:
    std::string PopupName;
    bool HideOnBackButton = false;
    bool HideOnClickAnywhere = false;
    bool HideOnClickOverlay = false;
    bool HideOnClickContainer = false;

    void Open();
};

} // namespace pairpath
