#pragma once
// The services facade: game code reports what the player does here, and the facade turns it into
// analytics events and screen names (through BackendSystem), keeps its own record of the highest unlocked
// level in the preference store ("highest_unlocked", or "highest_unlocked_<category>"; it only grows),
// reschedules the reminder at each level start and home-screen entry, and applies the remote control
// parameters once per run when the first real scene is reached, and passes rewarded-advert requests on to
// the AdSystem. It lives on the services' object of the first scene, which it keeps across scene loads,
// beside MobileNotificationManager and the AdSystem. A category set by a categorised level start stays in
// force until the next plain start.
#include "engine/core/Singleton.h"
#include "play/IGameInterface.h"

#include <string>

namespace RizuvEzarez {

class BackendSystem;

class GameInterface : public engine::Singleton<GameInterface>, public pairpath::IGameInterface {
public:
    static constexpr const char* HighestUnlockedKey = "highest_unlocked";
    static constexpr const char* DefaultNotificationTitle = "[GAME NAME]";
    static constexpr const char* DefaultNotificationMessage = "New and exciting challenges await you";
    static constexpr const char* DefaultPrivacyUrl = "https://www.rizuvezarez.com/privacy-policy";
    static constexpr const char* DefaultEulaUrl = "https://www.rizuvezarez.com/terms-of-use";
    // The longest reminder delay the configuration may set, a century: far beyond any use, and far inside
    // what the wall clock's nanoseconds can hold once added to today.
    static constexpr int MaxNotificationTimeMinutes = 100 * 365 * 24 * 60;

    // Level bookkeeping.
    float level_timer = 0;
    int iCurrentLevel = -1;
    int iHighestUnlockedLevel = 1;
    std::string sCurrentCategory;
    // Settings, which the remote configuration may override at the first scene.
    bool disableCrossPromo = false;
    std::string mainNotificationTitle = DefaultNotificationTitle;
    std::string mainNotificationMessage = DefaultNotificationMessage;
    bool disableNotifications = false;
    int notificationTimeMinutes = 1440;
    bool disableRequestReview = false;
    // The maker's pages; the configuration's "url_privacy" and "url_eula" (the packaged one, or a newer
    // one the backend cached in an earlier run) replace them from the first frame on, so the consent
    // popup's link already opens the configured page.
    std::string urlPrivacy = DefaultPrivacyUrl;
    std::string urlEula = DefaultEulaUrl;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LevelStarted(int iLevelNum) override;
    void LevelStarted(int iLevelNum, const std::string& _category);
    void LevelCompleted(int iLevelNum) override;
    void LevelCompleted(int iLevelNum, const std::string& _category);
    void UnlockNextLevel(int iUnlockLevel);
    void UnlockNextLevel(int iUnlockLevel, const std::string& _category);
    void LevelRestarted(int iLevelNum) override;
    void LevelRestarted(int iLevelNum, const std::string& _category);
    void LevelAborted() override;
    void NextLevel(int iNextLevel, bool flag) override;
    void NextLevel(int iNextLevel, const std::string& _category, bool flag);
    int GetHighestUnlockedLevel();
    int GetHighestUnlockedLevel(const std::string& _category);
    bool IsLevelUnlocked(int iLevelNum);
    bool IsLevelUnlocked(int iLevelNum, const std::string& _category);

    void HomeScreenEnter();
    void LevelSelectEnter();
    void PlayButtonPressed();
    void CustomAnalyticsLogEvent(const std::string& sEventName);
    void CustomAnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                 const std::string& sParamValue);
    void CustomAnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                 int iParamValue);

    void FirstSceneLoaded();
    void RefreshControlParameters();
    // Takes the page addresses from the configuration; one that is not a web address is refused with a
    // logged error and the address in force is kept.
    void RefreshLinks();
    bool ControlParametersApplied() const { return _controlParametersApplied; }
    int GetConfigInt(const std::string& sParamName, int iDefaultValue);
    std::string GetConfigStr(const std::string& sParamName, const std::string& sDefaultValue);

    // Forwarded to AdSystem::Instance(); without one the request is refused with a logged error.
    void ShowRewardedAd(const std::string& sPlace, const RewardedAdFinishedCallback& cbFunction,
                        bool force) override;
    bool IsRewardedVideoAvailable(bool force) override;

    void ShowCrossPromo();
    void HideCrossPromo();
    void RequestReview() override;
    bool IsReviewAvailable();
    void OpenPrivacy();
    void OpenEula();

    // "level_" and the number with at least four digits, the sign ahead of them: level_0007, level_-0003.
    static std::string LevelScreenName(int iLevelNum);

private:
    static bool CheckLevelNumber(const char* prefix, int iLevelNum);
    static std::string CategoryKey(const std::string& _category);
    static int NextLevelNumber(int iLevelNum);
    void ScheduleReminder();
    void RefreshReminderDelay(const BackendSystem& backend);

    bool _controlParametersApplied = false;
};

} // namespace RizuvEzarez
