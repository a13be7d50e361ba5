/*
 * Keeps one anonymous user in memory and in a JSON file. Open sets the path and loads a stored
 * user; it has to come before SignInAnonymouslyAsync, which writes a fresh user to that path and
 * replaces the current one. SignOut drops both copies.
 */
#include "sdk/backend/Auth.h"

#include "engine/async/Await.h"
#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <random>

namespace sdk {

using engine::Debug;

Auth& Auth::DefaultInstance() {
    static Auth instance;
    return instance;
}

namespace {

bool IsUserId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

void Auth::Open(const std::filesystem::path& folder) {
    _file = folder / "auth.json";
    _user.reset();
    auto text = engine::AtomicFile::ReadText(_file);
    if (!text) {
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: text that fails to parse is not an object, and the string test must pass
    // before get, which would throw on another type.
    if (json.is_object() && json.contains("user_id") && json["user_id"].is_string() &&
        IsUserId(json["user_id"].get<std::string>())) {
        _user = User{json["user_id"].get<std::string>(), true};
        return;
    }
    Debug::LogError("Auth: " + _file.string() + " holds no user; a new one is made at sign-in");
}

engine::Task<User> Auth::SignInAnonymouslyAsync() {
    // Placed before the checks, so failures too arrive a frame after the call.
    co_await engine::NextFrame();
    if (_file.empty()) {
        throw AuthError("the backend has no data folder");
    }
    User user{NewUserId(), true};
    nlohmann::json json = {{"user_id", user.UserId}, {"anonymous", true}};
    // Written before _user changes, so a failed write leaves the current user as it was.
    if (!engine::AtomicFile::Write(_file, json.dump())) {
        throw AuthError("cannot store the user in " + _file.string());
    }
    _user = user;
    co_return user;
}

void Auth::SignOut() {
    _user.reset();
    std::error_code ignored;
    // The error-code overload does not throw, and a file already absent is no error.
    std::filesystem::remove(_file, ignored);
}

std::string Auth::NewUserId() {
    std::random_device device;
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        // Each draw gives one digit of 4 bits, 128 bits in all; 16 divides the generator's range
        // evenly, so no digit is favoured.
        id += Digits[device() % 16];
    }
    return id;
}

} // namespace sdk
