/*
 * Keeps the folder and addresses in one process-wide state and hands them to the backend's
 * services in two stages. Configure passes on the database address and opens sign-in at once;
 * analytics wait for CheckAndFixDependenciesAsync, which needs the folder Configure stored. Reset
 * undoes both stages.
 */
#include "sdk/backend/MobileBackend.h"

#include "engine/async/Await.h"
#include "engine/log/Debug.h"
#include "sdk/backend/Analytics.h"
#include "sdk/backend/Auth.h"
#include "sdk/backend/DynamicLinks.h"
#include "sdk/backend/RealtimeDatabase.h"

namespace sdk {
namespace {

struct BackendState {
    std::filesystem::path Folder;
    BackendSettings Settings;
};

BackendState& State() {
    static BackendState state;
    return state;
}

} // namespace

std::string_view ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    // Leaves the switch so that a value outside the enum gets a text too.
    case DependencyStatus::UnavailableOther:
        break;
    }
    return "UnavailableOther";
}

void MobileBackend::Configure(const std::filesystem::path& folder, const BackendSettings& settings) {
    auto& state = State();
    state.Folder = folder;
    state.Settings = settings;
    RealtimeDatabase::DefaultInstance().SetUrl(settings.DatabaseUrl);
    Auth::DefaultInstance().Open(folder);
}

const BackendSettings& MobileBackend::Settings() {
    return State().Settings;
}

const std::filesystem::path& MobileBackend::Folder() {
    return State().Folder;
}

engine::Task<DependencyStatus> MobileBackend::CheckAndFixDependenciesAsync() {
    // Waiting first means even a failing check completes later, and the state is read as it stands
    // after the wait.
    co_await engine::NextFrame();
    auto& state = State();
    if (state.Folder.empty()) {
        co_return DependencyStatus::UnavailableOther;
    }
    // With an error code a folder that cannot be made becomes a status, not an exception; one that
    // already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(state.Folder, error);
    if (error || !Analytics::Open(state.Folder)) {
        co_return DependencyStatus::UnavailableMissing;
    }
    Analytics::SetUploadUrl(state.Settings.AnalyticsUrl);
    co_return DependencyStatus::Available;
}

void MobileBackend::Reset() {
    Analytics::SetUploadUrl("");
    Analytics::Close();
    Auth::DefaultInstance() = Auth();
    RealtimeDatabase::DefaultInstance().SetUrl("");
    DynamicLinks::Reset();
    State() = BackendState();
}

} // namespace sdk
