#pragma once
// The mobile backend's anonymous sign-in. The signed-in user is kept in <data>/auth.json, so a player is
// the same user on every start until the data folder is cleared; signing in anonymously creates a new
// user with a random id. Completions resume on the main thread one frame later, as a backend's would.
#include "engine/async/Task.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace sdk {

struct User {
    std::string UserId;
    bool IsAnonymous = true;
};

// The fault a sign-in ends with.
class AuthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Auth {
public:
    // The instance bound to the data folder given to MobileBackend::Configure.
    static Auth& DefaultInstance();

    // Keeps its user in <folder>/auth.json; reads it back at once. A file that cannot be read as a user
    // is logged and counts as no user (it is replaced at the next sign-in).
    void Open(const std::filesystem::path& folder);
    std::optional<User> CurrentUser() const { return _user; }
    // Creates a new anonymous user and stores it. Faults with AuthError when the folder is not set or the
    // user cannot be written.
    engine::Task<User> SignInAnonymouslyAsync();
    void SignOut();

    // 32 lower-case hexadecimal digits from the system's random source.
    static std::string NewUserId();

private:
    std::filesystem::path _file;
    std::optional<User> _user;
};

} // namespace sdk
