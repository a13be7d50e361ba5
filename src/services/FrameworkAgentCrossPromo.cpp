/*
 * Runs the base version first, which cancels a pending delayed show, then passes the request to
 * GameInterface if there is one.
 */
#include "services/FrameworkAgentCrossPromo.h"

#include "services/GameInterface.h"

namespace RizuvEzarez {

void FrameworkAgentCrossPromo::Show() {
    FrameworkAgent::Show();
    if (auto* facade = GameInterface::Instance()) {
        facade->ShowCrossPromo();
    }
}

void FrameworkAgentCrossPromo::Hide() {
    FrameworkAgent::Hide();
    if (auto* facade = GameInterface::Instance()) {
        facade->HideCrossPromo();
    }
}

} // namespace RizuvEzarez
