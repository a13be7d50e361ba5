/*
 * Keeps two independent flags in one function-local static and makes no request of its own:
 * Initialize raises the first, OnApplicationPause sets the second whether or not a start came
 * before, and Reset puts both back to false.
 */
#include "sdk/ads/Advertising.h"

#include "engine/log/Debug.h"

namespace sdk {
namespace {

struct AdvertisingState {
    bool Initialized = false;
    bool Paused = false;
};

AdvertisingState& State() {
    static AdvertisingState state;
    return state;
}

} // namespace

bool Advertising::Initialize(const std::string& appKey) {
    auto& state = State();
    // Tested before the started flag, so an empty key gets the error even after a successful
    // start, which stays in force.
    if (appKey.empty()) {
        engine::Debug::LogError("Advertising: no application key; adverts stay off");
        return false;
    }
    if (state.Initialized) {
        engine::Debug::LogWarning("Advertising: already started");
        return false;
    }
    state.Initialized = true;
    engine::Debug::Log("Advertising: started (key of " + std::to_string(appKey.size()) + " characters)");
    return true;
}

bool Advertising::IsInitialized() {
    return State().Initialized;
}

void Advertising::OnApplicationPause(bool paused) {
    auto& state = State();
    state.Paused = paused;
    engine::Debug::Log(paused ? "Advertising: paused" : "Advertising: resumed");
}

bool Advertising::IsPaused() {
    return State().Paused;
}

void Advertising::Reset() {
    State() = AdvertisingState();
}

} // namespace sdk
