/*
 * Holds a started and a paused flag in one static state and turns calls into log lines; Init must
 * succeed before ValidateIntegration reports a valid integration.
 */
#include "sdk/ads/MediationAgent.h"

#include "engine/log/Debug.h"

namespace sdk {

namespace {

struct AgentState {
    bool Started = false;
    bool Paused = false;
};

AgentState& S() {
    static AgentState state;
    return state;
}

} // namespace

bool MediationAgent::Init(std::string_view appKey) {
    // Tested before the key, so a repeat call returns true even with an empty key: the result
    // tells whether the agent runs.
    if (S().Started) {
        engine::Debug::LogWarning("Ads: the mediation agent is already started");
        return true;
    }
    if (appKey.empty()) {
        engine::Debug::LogError("Ads: no application key; the mediation agent is not started");
        return false;
    }
    S().Started = true;
    engine::Debug::Log("Ads: mediation agent started");
    return true;
}

bool MediationAgent::IsStarted() {
    return S().Started;
}

void MediationAgent::ValidateIntegration() {
    engine::Debug::Log(S().Started ? "Ads: integration valid, no adverts are requested"
                                   : "Ads: integration check without a started agent");
}

void MediationAgent::OnApplicationPause(bool paused) {
    // Stored even before Init, so a pause that precedes the start is remembered; only the log line
    // needs a started agent.
    S().Paused = paused;
    if (S().Started) {
        engine::Debug::Log(paused ? "Ads: paused" : "Ads: resumed");
    }
}

bool MediationAgent::IsPaused() {
    return S().Paused;
}

void MediationAgent::Reset() {
    S() = AgentState{};
}

} // namespace sdk
