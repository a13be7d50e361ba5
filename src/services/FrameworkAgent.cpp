/*
 * Maps the start, enable and disable moments to Show, Hide or a delayed Show through Action.
 */
#include "services/FrameworkAgent.h"

namespace RizuvEzarez {

namespace {
constexpr const char* ShowCall = "Show";
}

void FrameworkAgent::Start() {
    Action(_startMode, false);
}

void FrameworkAgent::OnEnable() {
    Action(_enableMode, false);
}

void FrameworkAgent::OnDisable() {
    Action(_enableMode, true);
}

void FrameworkAgent::Action(StartMode mode, bool inverse) {
    switch (mode) {
    case StartMode::Nothing:
        return;
    case StartMode::Show:
        inverse ? Hide() : Show();
        return;
    case StartMode::Hide:
        inverse ? Show() : Hide();
        return;
    case StartMode::ShowDelayed:
        // The inverse of a delayed show is Hide, which also cancels a call still waiting.
        inverse ? Hide() : ShowDelayed(_defaultDelay);
        return;
    }
}

void FrameworkAgent::ShowDelayed() {
    ShowDelayed(_defaultDelay);
}

void FrameworkAgent::ShowDelayed(float delay) {
    // Show is virtual, so a derived class's version runs after the delay; ShowCall is the name
    // CancelInvoke finds it by.
    Invoke(ShowCall, delay, [this] { Show(); });
}

void FrameworkAgent::Show() {
    CancelInvoke(ShowCall);
}

void FrameworkAgent::Hide() {
    CancelInvoke(ShowCall);
}

} // namespace RizuvEzarez
