#pragma once
// The one component that talks to the mobile backend: analytics events and screen names, the A/B group,
// anonymous sign-in, incoming deep links and the remote configuration. At creation the configuration is
// the newer of "config.dat" in the data folder and the packaged "config"; after sign-in the database's
// "config/data_version" is compared with it and a newer "config" replaces it (in memory and in the
// cache). Every step runs once per start, and a failed one leaves the component where it got to: events
// are then only logged, and configuration reads go on with the copy in force. All continuations run on
// the main thread, so the fields are touched there only.
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "sdk/backend/AnalyticsParameter.h"
#include "services/LocalJsonCache.h"

#include <memory>
#include <string>
#include <vector>

namespace sdk {
class Auth;
struct ReceivedDynamicLink;
} // namespace sdk

namespace RizuvEzarez {

class BackendSystem : public engine::Singleton<BackendSystem> {
public:
    // Raised after a configuration from the server was stored.
    static inline engine::Event<> onConfigurationLoaded;
    // Every line of this component begins with it.
    static constexpr const char* LogPrefix = "Backend: ";

    BackendSystem();
    ~BackendSystem() override;

    void Awake() override;
    void OnDestroy() override;

    bool IsReady() const { return bInitialized && bUserLoggedIn; }
    bool IsInitialized() const { return bInitialized; }
    bool IsVersionCheckFailed() const { return bVersionCheckFailed; }
    bool IsFirstStart() const { return bUserCreated; }
    bool IsUserLoggedIn() const { return bUserLoggedIn; }
    bool IsConfigLoaded() const { return bConfigLoaded; }
    int GetUserABGroup() const { return default_seed % 2; }
    int GetSeed() const { return default_seed; }
    const std::string& CurrentScreen() const { return sAnalyticsScreen; }
    const JsonObject* Configuration() const { return config_data.get(); }

    std::string GetConfigValueStr(const std::string& sParamName, const std::string& sDefaultValue) const;
    int GetConfigValueInt(const std::string& sParamName, int iDefaultValue) const;
    bool DoVersionCheck();
    // Dotted versions: more parts than the minimum passes, fewer fails, else part by part. A part that is
    // not a number throws std::invalid_argument.
    static bool VersionCheck(const std::string& current_version, const std::string& min_version);

    void AnalyticsSetScreen(const std::string& sScreenName);
    void AnalyticsLogEvent(const std::string& sEventName);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                           const std::string& sParamValue);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName, int iParamValue);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName, float fParamValue);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1, int iParamValue1,
                           const std::string& sParamName2, float fParamValue2);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1, int iParamValue1,
                           const std::string& sParamName2, float fParamValue2, const std::string& sParamName3,
                           const std::string& sParamValue3);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1, int iParamValue1,
                           const std::string& sParamName2, const std::string& sParamValue2);
    void AnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName1,
                           const std::string& sParamValue1, const std::string& sParamName2,
                           const std::string& sParamValue2, const std::string& sParamName3,
                           const std::string& sParamValue3);

    void SaveJsonToLocal(const std::string& sFileName, const JsonObject& objJson) const;
    std::shared_ptr<JsonObject> LoadJsonFromLocal(const std::string& sFileName) const;

private:
    engine::Task<void> CheckDependencies();
    void Initialize();
    void SignIn();
    engine::Task<void> SignInAnonymously();
    void SignedIn(const std::string& userId, const std::string& eventName);
    void OnDynamicLink(const sdk::ReceivedDynamicLink& link);
    engine::Task<void> CheckConfigVersion();
    engine::Task<void> LoadConfiguration();
    void SetABGroupProperty();
    void LogEvent(const std::string& sEventName, std::vector<sdk::AnalyticsParameter> parameters);

    LocalJsonCache _cache;
    engine::ListenerId _linkListener;
    sdk::Auth* auth = nullptr;
    std::shared_ptr<JsonObject> config_data;
    bool bInitialized = false;
    bool bVersionCheckFailed = false;
    bool bUserLoggedIn = false;
    bool bConfigLoaded = false;
    bool bUserCreated = false;
    std::string sAnalyticsScreen = "init";
    int default_seed = 0;
};

} // namespace RizuvEzarez
