#pragma once
// The mobile backend as a whole: where it keeps its files and which addresses it talks to, and the
// dependency check a backend runs before its first use. The check answers Available once the data folder
// can hold the analytics queue and the signed-in user; then analytics are open and sign-in works. Until
// Configure() the check answers UnavailableOther.
#include "engine/async/Task.h"
#include "sdk/backend/BackendSettings.h"

#include <filesystem>
#include <string_view>

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

std::string_view ToString(DependencyStatus status);

class MobileBackend {
public:
    // Sets the folder of analytics.db and auth.json and the addresses of the database and of the
    // analytics uploads.
    static void Configure(const std::filesystem::path& folder, const BackendSettings& settings);
    static const BackendSettings& Settings();
    static const std::filesystem::path& Folder();
    // Completes in a later frame on the main thread.
    static engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // Closes analytics and forgets the folder and addresses (tests, shutdown).
    static void Reset();
};

} // namespace sdk
