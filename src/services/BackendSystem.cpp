/*
 * Brings the backend up as a chain in which each step starts the next: dependency check,
 * Initialize, sign-in, SignedIn, configuration version check and, when needed, a download. Awake
 * loads the cached configuration before the chain starts, so configuration lookups do not have to
 * wait for the server. The coroutines are started and forgotten, so each holds a Ref to this
 * object and tests it after waiting. Screens and events are logged at any time, but go to
 * analytics only once Initialize has set bInitialized.
 */
#include "services/BackendSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/storage/Prefs.h"
#include "sdk/backend/Analytics.h"
#include "sdk/backend/Auth.h"
#include "sdk/backend/DynamicLinks.h"
#include "sdk/backend/MobileBackend.h"
#include "sdk/backend/RealtimeDatabase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace RizuvEzarez {
namespace {

using engine::Debug;

void Log(const std::string& text) {
    Debug::Log(BackendSystem::LogPrefix + text);
}

void LogError(const std::string& text) {
    Debug::LogError(BackendSystem::LogPrefix + text);
}

// Gives the log text by the type the variant holds: a string as it is, a double narrowed to float
// first, and anything else as fmt prints it.
std::string ParameterText(const sdk::AnalyticsParameter& parameter) {
    return std::visit(
        [](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                return value;
            } else if constexpr (std::is_same_v<Value, double>) {
                return fmt::format("{}", static_cast<float>(value)); // every float parameter began as a float
            } else {
                return fmt::format("{}", value);
            }
        },
        parameter.Value);
}

// "1.2.3" gives three parts and "1..2" gives "1", "" and "2". An empty text gives no parts, and a
// dot at the end adds none.
std::vector<std::string> SplitVersion(const std::string& version) {
    std::vector<std::string> parts;
    std::stringstream stream(version);
    std::string part;
    while (std::getline(stream, part, '.')) {
        parts.push_back(part);
    }
    return parts;
}

// A part that ParseInt rejects throws std::invalid_argument, which VersionCheck and DoVersionCheck
// pass on to their caller.
int VersionPart(const std::string& part) {
    auto value = LocalJsonCache::ParseInt(part);
    if (!value) {
        throw std::invalid_argument("\"" + part + "\" is not a version number");
    }
    return *value;
}

// The message of a faulted task's failure.
template <class T> std::string FaultText(const engine::Task<T>& task) {
    // An exception_ptr has no message of its own, so it is rethrown and caught to reach what(). It
    // must not be null, which is why callers test IsFaulted first.
    try {
        std::rethrow_exception(task.Exception());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// A float parameter as the double with the float's shortest decimal text: 12.3f goes out as 12.3, not as
// 12.300000190734863.
double FloatParameter(float value) {
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

} // namespace

BackendSystem::BackendSystem()
    : _cache({LogPrefix, std::string(LogPrefix) + "Error during config version check! Using default values!",
              true}) {}

BackendSystem::~BackendSystem() = default;

void BackendSystem::Awake() {
    Singleton::Awake();
    // With doNotClear set, the cached configuration is not read and the backend is not started.
    if (doNotClear) {
        return;
    }
    config_data = LoadJsonFromLocal("config.dat");
    // An absent or empty address leaves the one already in the preferences untouched.
    if (auto url = GetConfigValueStr("crosspromo_url", ""); !url.empty()) {
        engine::Prefs::SetString("crosspromo_url", url);
    }
    Log("Checking dependencies");
    engine::Forget(CheckDependencies());
}

void BackendSystem::OnDestroy() {
    // The listener's lambda captures this object, so it has to go before the object does.
    sdk::DynamicLinks::RemoveListener(_linkListener);
    Singleton::OnDestroy();
}

engine::Task<void> BackendSystem::CheckDependencies() {
    // Taken before the wait, because the object may be destroyed meanwhile. Members may be used
    // again only after this has been tested.
    engine::Ref<BackendSystem> self(this);
    auto status = co_await sdk::MobileBackend::CheckAndFixDependenciesAsync();
    if (!self) {
        co_return;
    }
    if (status != sdk::DependencyStatus::Available) {
        LogError("Could not resolve all dependencies: " + std::string(sdk::ToString(status)));
        co_return;
    }
    Log("Dependencies available");
    Initialize();
}

void BackendSystem::SetABGroupProperty() {
    // The group is the seed's parity: seed 4711 is in group 1 and seed 4712 in group 0.
    sdk::Analytics::SetUserProperty("ab_group", std::to_string(default_seed % 2));
}

void BackendSystem::Initialize() {
    Log("Init");
    // The random number is only the fallback for a missing ab_seed. Storing the result right away
    // keeps the seed, and with it the group, the same in later runs.
    default_seed = engine::Prefs::GetInt("ab_seed", engine::Random::Range(1, 10000));
    engine::Prefs::SetInt("ab_seed", default_seed);
    SetABGroupProperty();
    Log("AB group " + std::to_string(default_seed % 2) + " [seed:" + std::to_string(default_seed) + "]");
    auth = &sdk::Auth::DefaultInstance();
    // Has to be set before SignIn: for a user already signed in, SignedIn runs within that call,
    // and its screen and event would otherwise be logged but not sent.
    bInitialized = true;
    SignIn();
}

void BackendSystem::SignIn() {
    Log("SignIn");
    if (!auth) {
        LogError("Sign in failed: no authentication object");
        return;
    }
    // A user kept from before goes straight to SignedIn and counts as user_login. Only without one
    // is an anonymous account requested, which counts as user_created.
    if (auto user = auth->CurrentUser()) {
        Log("User already signed in (" + user->UserId + ")");
        SignedIn(user->UserId, "user_login");
        return;
    }
    engine::Forget(SignInAnonymously());
}

engine::Task<void> BackendSystem::SignInAnonymously() {
    engine::Ref<BackendSystem> self(this);
    auto task = auth->SignInAnonymouslyAsync();
    // The exception is swallowed just to get past the wait. The outcome is read from the task
    // below, once it is known that this object still exists.
    try {
        co_await task;
    } catch (...) {
    }
    if (!self) {
        co_return;
    }
    if (task.IsCanceled()) {
        LogError("Sign in was cancelled");
        co_return;
    }
    if (task.IsFaulted()) {
        LogError("Sign in encountered an error: " + FaultText(task));
        co_return;
    }
    // The result is read only after cancellation and failure have been ruled out.
    const auto& user = task.Result();
    Log("User signed in successfully (" + user.UserId + ")");
    bUserCreated = true;
    SignedIn(user.UserId, "user_created");
}

void BackendSystem::SignedIn(const std::string& userId, const std::string& eventName) {
    sdk::Analytics::SetUserId(userId);
    // Dropping the previous listener first means that a second sign-in does not make each link
    // arrive twice.
    sdk::DynamicLinks::RemoveListener(_linkListener);
    _linkListener = sdk::DynamicLinks::AddListener(
        this, [this](const sdk::ReceivedDynamicLink& link) { OnDynamicLink(link); });
    Log("Dynamic link receiver set!");
    SetABGroupProperty();
    // Sends the remembered screen again, because one set before Initialize was only logged.
    AnalyticsSetScreen(sAnalyticsScreen);
    AnalyticsLogEvent(eventName);
    bUserLoggedIn = true;
    engine::Forget(CheckConfigVersion());
}

void BackendSystem::OnDynamicLink(const sdk::ReceivedDynamicLink& link) {
    Log("Received dynamic link [" + link.Url + "]");
    AnalyticsLogEvent("dynamic_link_received", "orig_url", link.Url);
}

engine::Task<void> BackendSystem::CheckConfigVersion() {
    engine::Ref<BackendSystem> self(this);
    Log("Check latest configuration file version");
    auto read = sdk::RealtimeDatabase::DefaultInstance().GetValueAsync("config/data_version");
    try {
        co_await read;
    } catch (...) {
    }
    // The Ref is tested first, and a cancelled read ends quietly with the present configuration
    // kept.
    if (!self || read.IsCanceled()) {
        co_return;
    }
    if (read.IsFaulted()) {
        (void)read.Exception();
        Log("Server config not found!");
        co_return;
    }
    // A value that is no number counts as 0, and 0 or less ends the check without a download.
    int server = LocalJsonCache::ParseInt(read.Result().GetRawJsonValue()).value_or(0);
    if (server <= 0) {
        co_return;
    }
    // With local version 7, a server version of 7 stops here and 8 leads to a download. A missing
    // local configuration, or one without a version, is downloaded whatever the server's number.
    if (config_data) {
        auto local = LocalJsonCache::DataVersion(*config_data);
        if (local && *local >= server) {
            Log("Local config file is up to date!");
            co_return;
        }
        Log("New config file available!");
    }
    co_await LoadConfiguration();
}

engine::Task<void> BackendSystem::LoadConfiguration() {
    engine::Ref<BackendSystem> self(this);
    Log("Load configuration from DB");
    auto root = sdk::RealtimeDatabase::DefaultInstance().RootReference();
    if (!root) {
        co_return;
    }
    // Reads the whole "config" branch, not just the version number, so the configuration can be
    // replaced in one go.
    auto read = root->Child("config").GetValueAsync();
    try {
        co_await read;
    } catch (...) {
    }
    if (!self || read.IsCanceled()) {
        co_return;
    }
    if (read.IsFaulted()) {
        LogError("Can not read config! " + FaultText(read));
        co_return;
    }
    const auto& text = read.Result().GetRawJsonValue();
    Log("Config received [" + text + "]");
    // The last argument turns parse exceptions off. Malformed text then gives a discarded value,
    // which the is_object test rejects as well.
    auto parsed = JsonObject::parse(text, nullptr, false);
    // A configuration that is no object (an empty path reads as null) keeps the one in force.
    if (!parsed.is_object()) {
        LogError("Can not read config! The configuration is not a JSON object");
        co_return;
    }
    // The new configuration is in place and saved under the name Awake reads before the event is
    // raised, so listeners that look up values get the new ones.
    config_data = std::make_shared<JsonObject>(std::move(parsed));
    SaveJsonToLocal("config.dat", *config_data);
    bConfigLoaded = true;
    onConfigurationLoaded.Invoke();
}

std::shared_ptr<JsonObject> BackendSystem::LoadJsonFromLocal(const std::string& sFileName) const {
    return _cache.Load(sFileName);
}

void BackendSystem::SaveJsonToLocal(const std::string& sFileName, const JsonObject& objJson) const {
    _cache.Save(sFileName, objJson);
}

std::string BackendSystem::GetConfigValueStr(const std::string& sParamName,
                                             const std::string& sDefaultValue) const {
    // A missing configuration is logged as an error, while a missing name below quietly gives the
    // default.
    if (!config_data) {
        LogError("Configuration not loaded!");
        return sDefaultValue;
    }
    // Tested first, because operator[] is not a lookup for names that may be absent.
    if (!config_data->contains(sParamName)) {
        return sDefaultValue;
    }
    return LocalJsonCache::ValueText((*config_data)[sParamName]);
}

int BackendSystem::GetConfigValueInt(const std::string& sParamName, int iDefaultValue) const {
    if (!config_data) {
        LogError("Configuration not loaded!");
        return iDefaultValue;
    }
    if (!config_data->contains(sParamName)) {
        return iDefaultValue;
    }
    auto text = LocalJsonCache::ValueText((*config_data)[sParamName]);
    // Three cases give the default: no configuration, no such name, and a value that does not
    // parse as an int. The last is logged with its key and text.
    if (auto value = LocalJsonCache::ParseInt(text)) {
        return *value;
    }
    LogError("Can not parse config int value: Key:[" + sParamName + "] + Value:[" + text +
             "] use default value");
    return iDefaultValue;
}

bool BackendSystem::DoVersionCheck() {
    auto min = GetConfigValueStr("minAndroid", "0.0.1");
    auto link = GetConfigValueStr("appLinkAndroid", "");
    // The link's default is empty, so a configuration without one ends here. This returns false
    // but leaves bVersionCheckFailed as it was; the flag changes only when versions are really
    // compared.
    if (min.empty() || link.empty()) {
        LogError("Version check: the minimum version or the store link is missing");
        return false;
    }
    std::string current(engine::Application::Version());
    Log("Version check: application " + current + ", minimum " + min);
    bool ok = VersionCheck(current, min);
    bVersionCheckFailed = !ok;
    Log(ok ? "Version check passed " + link : "Version check failed " + link);
    return ok;
}

bool BackendSystem::VersionCheck(const std::string& current_version, const std::string& min_version) {
    auto current = SplitVersion(current_version);
    auto minimum = SplitVersion(min_version);
    if (minimum.size() < current.size()) {
        return true;
    }
    if (current.size() < minimum.size()) {
        return false;
    }
    // The first differing part decides, and parts are compared as numbers: 1.10.0 passes a minimum
    // of 1.9.0 because 10 > 9, though as text "10" sorts before "9". Equal versions pass.
    for (std::size_t i = 0; i < current.size(); ++i) {
        int have = VersionPart(current[i]);
        int need = VersionPart(minimum[i]);
        if (have != need) {
            return have > need;
        }
    }
    return true;
}

void BackendSystem::AnalyticsSetScreen(const std::string& sScreenName) {
    const auto& scene = engine::SceneManager::GetActiveScene().name();
    Log("Set screen [" + sScreenName + "] scene [" + scene + "]");
    // Remembered even before the backend is ready, so that SignedIn can send it later.
    sAnalyticsScreen = sScreenName;
    if (bInitialized) {
        sdk::Analytics::SetCurrentScreen(sScreenName, scene);
    }
}

// Every AnalyticsLogEvent overload ends here. The log line is built before the bInitialized test,
// so an event that is not sent still shows up in the log, for example as "Log event
// level_end[level:3][time:12.5]".
void BackendSystem::LogEvent(const std::string& sEventName, std::vector<sdk::AnalyticsParameter> parameters) {
    std::string line = "Log event " + sEventName;
    for (const auto& parameter : parameters) {
        line += "[" + parameter.Name + ":" + ParameterText(parameter) + "]";
    }
    Log(line);
    if (!bInitialized) {
        return;
    }
    sdk::Analytics::LogEvent(sEventName, parameters);
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName) {
    LogEvent(sEventName, {});
}

// The overloads differ in their parameter types, and each packs its name and value pairs, in
// argument order, into the one list LogEvent takes.
void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                      const std::string& sParamValue) {
    LogEvent(sEventName, {{sParamName, sParamValue}});
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                      int iParamValue) {
    LogEvent(sEventName, {{sParamName, iParamValue}});
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                      float fParamValue) {
    // Without FloatParameter, widening 0.1f to double would send 0.10000000149011612 instead of
    // 0.1.
    LogEvent(sEventName, {{sParamName, FloatParameter(fParamValue)}});
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1,
                                      int iParamValue1, const std::string& sParamName2, float fParamValue2) {
    LogEvent(sEventName, {{sParamName1, iParamValue1}, {sParamName2, FloatParameter(fParamValue2)}});
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1,
                                      int iParamValue1, const std::string& sParamName2, float fParamValue2,
                                      const std::string& sParamName3, const std::string& sParamValue3) {
    // Only the float needs converting; the int and the string go into the list as they are.
    LogEvent(sEventName, {{sParamName1, iParamValue1},
                          {sParamName2, FloatParameter(fParamValue2)},
                          {sParamName3, sParamValue3}});
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1,
                                      int iParamValue1, const std::string& sParamName2,
                                      const std::string& sParamValue2) {
    LogEvent(sEventName, {{sParamName1, iParamValue1}, {sParamName2, sParamValue2}});
}

void BackendSystem::AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1,
                                      const std::string& sParamValue1, const std::string& sParamName2,
                                      const std::string& sParamValue2, const std::string& sParamName3,
                                      const std::string& sParamValue3) {
    LogEvent(sEventName,
             {{sParamName1, sParamValue1}, {sParamName2, sParamValue2}, {sParamName3, sParamValue3}});
}

} // namespace RizuvEzarez
