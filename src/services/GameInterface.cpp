/*
 * Turns the game's reports of play into analytics events, and keeps the level timer, the current
 * level and the unlock progress beside them. Plain level calls such as LevelCompleted look at
 * sCurrentCategory first and hand over to their overload with a category when one is in force.
 * Plain progress lives in iHighestUnlockedLevel with a copy in the preferences, while category
 * progress is read from and written to the preferences directly. Awake has to run before the
 * interface is used, since it loads that progress and attaches the facade. Remote settings come in
 * later, through RefreshLinks in Start and RefreshControlParameters at the first scene.
 */
#include "services/GameInterface.h"

#include "engine/async/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "services/AdSystem.h"
#include "services/BackendSystem.h"
#include "services/CrossPromoDialog.h"
#include "services/Loader.h"
#include "services/MobileNotificationManager.h"

#include <fmt/format.h>
#include <limits>

namespace RizuvEzarez {

using engine::Debug;

namespace {

// Used by the reporting methods, which can't work without a backend. RefreshControlParameters and
// RefreshLinks ask BackendSystem::Instance() themselves, because they accept its absence and keep
// the present settings.
BackendSystem& Backend() {
    // A scene set up without the backend is a set-up mistake, not bad data.
    auto* backend = BackendSystem::Instance();
    PAIRPATH_ASSERT(backend, "GameInterface needs a BackendSystem in the scene");
    return *backend;
}

} // namespace

void GameInterface::Awake() {
    Singleton::Awake();
    // With doNotClear set, the rest of the set-up is skipped: the level fields keep their values
    // and this object is not attached as the game's interface.
    if (doNotClear) {
        return;
    }
    if (gameObject()->parent() == nullptr) {
        engine::DontDestroyOnLoad(gameObject());
    }
    level_timer = 0;
    iCurrentLevel = -1;
    // The default of 1 makes the first level open on a fresh install. Only the plain record is
    // loaded here; category records are read when asked for.
    iHighestUnlockedLevel = engine::Prefs::GetInt(HighestUnlockedKey, 1);
    // Attached last, so that code reaching the facade through the interface finds the stored
    // progress already loaded.
    pairpath::IGameInterface::Attach(this);
}

void GameInterface::Start() {
    RefreshLinks();
    // Started straight into a game scene: nobody else will announce the first scene.
    if (engine::FindObjectOfType<Loader>() == nullptr) {
        // When a Loader exists, its LoadFirstScene makes this call instead.
        FirstSceneLoaded();
    }
}

void GameInterface::Update() {
    // Runs on through menus and pauses between levels too; only Awake, a level start or a restart
    // sets it back to zero.
    level_timer += engine::Time::deltaTime();
}

void GameInterface::OnDestroy() {
    pairpath::IGameInterface::Detach(this);
    Singleton::OnDestroy();
}

// Negative numbers get their own branch because the width would otherwise count the sign: -3 would
// come out as -003 instead of -0003. Widening to long long before the negation keeps the smallest
// int from overflowing.
std::string GameInterface::LevelScreenName(int iLevelNum) {
    return iLevelNum < 0 ? fmt::format("level_-{:04}", -static_cast<long long>(iLevelNum))
                         : fmt::format("level_{:04}", iLevelNum);
}

// Only reports a number below 1. The callers here ignore the result and carry on, so the event is
// still sent with the number as given.
bool GameInterface::CheckLevelNumber(const char* prefix, int iLevelNum) {
    if (iLevelNum > 0) {
        return true;
    }
    Debug::LogError(std::string(prefix) + std::to_string(iLevelNum) + " (Level indexes starts from 1!)");
    return false;
}

// The largest level number has no next one to count to (the sum would overflow): it stays the highest.
int GameInterface::NextLevelNumber(int iLevelNum) {
    if (iLevelNum == std::numeric_limits<int>::max()) {
        Debug::LogError(fmt::format("GameInterface: level {0} has no next level to unlock", iLevelNum));
        return iLevelNum;
    }
    return iLevelNum + 1;
}

// Category "hard" gives "highest_unlocked_hard", a record independent of the plain one.
std::string GameInterface::CategoryKey(const std::string& _category) {
    return std::string(HighestUnlockedKey) + "_" + _category;
}

// Looks for the notification manager on this same object; without one, no reminder is scheduled
// and nothing is logged.
void GameInterface::ScheduleReminder() {
    if (auto* notifications = GetComponent<MobileNotificationManager>()) {
        notifications->ScheduleNotification();
    }
}

void GameInterface::LevelStarted(int iLevelNum) {
    CheckLevelNumber("ERROR: LevelStarted() - Invalid level number ", iLevelNum);
    Backend().AnalyticsSetScreen(LevelScreenName(iLevelNum));
    Backend().AnalyticsLogEvent("level_started", "level_num", iLevelNum);
    level_timer = 0;
    iCurrentLevel = iLevelNum;
    // Ends the category in force, so that later plain calls work on the plain record again.
    sCurrentCategory.clear();
    ScheduleReminder();
}

void GameInterface::LevelStarted(int iLevelNum, const std::string& _category) {
    CheckLevelNumber("ERROR: LevelStarted() - Invalid level number ", iLevelNum);
    auto screen = LevelScreenName(iLevelNum);
    // Dropping the six characters of "level_" leaves the padded number: level 7 in category "hard"
    // goes from "level_0007" to "0007" and is reported as "level_hard_0007".
    Backend().AnalyticsSetScreen("level_" + _category + "_" + screen.substr(6));
    Backend().AnalyticsLogEvent("level_started", "level_num", iLevelNum, "level_category", _category);
    level_timer = 0;
    iCurrentLevel = iLevelNum;
    // Remembered so that a later LevelCompleted(7) without a category is credited to this one.
    sCurrentCategory = _category;
    ScheduleReminder();
}

void GameInterface::LevelCompleted(int iLevelNum) {
    if (!sCurrentCategory.empty()) {
        LevelCompleted(iLevelNum, sCurrentCategory);
        return;
    }
    CheckLevelNumber("ERROR: LevelCompleted() - Invalid level number ", iLevelNum);
    Backend().AnalyticsLogEvent("level_completed", "level_num", iLevelNum, "play_time_sec", level_timer);
    // Completing level 7 asks for level 8. The category is known to be empty here, so the call
    // ends in the plain record.
    UnlockNextLevel(NextLevelNumber(iLevelNum));
}

void GameInterface::LevelCompleted(int iLevelNum, const std::string& _category) {
    CheckLevelNumber("ERROR: LevelCompleted() - Invalid level number ", iLevelNum);
    Backend().AnalyticsLogEvent("level_completed", "level_num", iLevelNum, "play_time_sec", level_timer,
                                "level_category", _category);
    // Credits the category passed in, even if another one is in force.
    UnlockNextLevel(NextLevelNumber(iLevelNum), _category);
}

void GameInterface::UnlockNextLevel(int iUnlockLevel) {
    if (!sCurrentCategory.empty()) {
        UnlockNextLevel(iUnlockLevel, sCurrentCategory);
        return;
    }
    // Only a higher number is stored, so replaying an old level can't take progress away: with 6
    // as the highest, completing 3 asks for 4 and changes nothing, while completing 6 stores 7.
    // The field and the preference must change together, because IsLevelUnlocked reads the field
    // and the next run reads the preference.
    if (iHighestUnlockedLevel < iUnlockLevel) {
        iHighestUnlockedLevel = iUnlockLevel;
        engine::Prefs::SetInt(HighestUnlockedKey, iUnlockLevel);
        engine::Prefs::Save();
    }
}

void GameInterface::UnlockNextLevel(int iUnlockLevel, const std::string& _category) {
    auto key = CategoryKey(_category);
    // An absent record counts as 1, matching GetHighestUnlockedLevel, so asking to unlock level 1
    // writes nothing. iHighestUnlockedLevel is left alone, as it belongs to the plain record.
    if (engine::Prefs::GetInt(key, 1) < iUnlockLevel) {
        engine::Prefs::SetInt(key, iUnlockLevel);
        engine::Prefs::Save();
    }
}

void GameInterface::LevelRestarted(int iLevelNum) {
    if (!sCurrentCategory.empty()) {
        LevelRestarted(iLevelNum, sCurrentCategory);
        return;
    }
    CheckLevelNumber("ERROR: LevelRestarted() - Invalid level number ", iLevelNum);
    Backend().AnalyticsLogEvent("level_restart", "level_num", iCurrentLevel);
    level_timer = 0;
    iCurrentLevel = iLevelNum;
}

// Restarts the timer but, unlike LevelStarted, leaves sCurrentCategory and the reminder as they
// are.
void GameInterface::LevelRestarted(int iLevelNum, const std::string& _category) {
    CheckLevelNumber("ERROR: LevelRestarted() - Invalid level number ", iLevelNum);
    Backend().AnalyticsLogEvent("level_restart", "level_num", iCurrentLevel, "level_category", _category);
    level_timer = 0;
    iCurrentLevel = iLevelNum;
}

// Only reports. The timer, level and category stay as they were until the next start or restart;
// before any level was started the number sent is -1.
void GameInterface::LevelAborted() {
    if (sCurrentCategory.empty()) {
        Backend().AnalyticsLogEvent("level_abort", "level_num", iCurrentLevel);
    } else {
        Backend().AnalyticsLogEvent("level_abort", "level_num", iCurrentLevel, "level_category",
                                    sCurrentCategory);
    }
}

// Announces the move without making it: iCurrentLevel changes only when LevelStarted follows. The
// flag has no effect in either overload.
void GameInterface::NextLevel(int iNextLevel, bool /*flag*/) {
    if (!sCurrentCategory.empty()) {
        NextLevel(iNextLevel, sCurrentCategory, true);
        return;
    }
    CheckLevelNumber("ERROR: NextLevel() - Invalid level number ", iNextLevel);
    Backend().AnalyticsLogEvent("level_next", "level_num", iNextLevel);
}

void GameInterface::NextLevel(int iNextLevel, const std::string& _category, bool /*flag*/) {
    CheckLevelNumber("ERROR: NextLevel() - Invalid level number ", iNextLevel);
    Backend().AnalyticsLogEvent("level_next", "level_num", iNextLevel, "level_category", _category);
}

int GameInterface::GetHighestUnlockedLevel() {
    if (!sCurrentCategory.empty()) {
        return GetHighestUnlockedLevel(sCurrentCategory);
    }
    return iHighestUnlockedLevel;
}

// Reading an absent record gives 1 without creating it, so the first level of a new category is
// open.
int GameInterface::GetHighestUnlockedLevel(const std::string& _category) {
    return engine::Prefs::GetInt(CategoryKey(_category), 1);
}

bool GameInterface::IsLevelUnlocked(int iLevelNum) {
    if (!sCurrentCategory.empty()) {
        return IsLevelUnlocked(iLevelNum, sCurrentCategory);
    }
    CheckLevelNumber("ERROR: IsLevelUnlocked() - Invalid level number ", iLevelNum);
    // The highest unlocked level is itself included: with 6 stored, level 6 is open and 7 is not.
    return iHighestUnlockedLevel >= iLevelNum;
}

bool GameInterface::IsLevelUnlocked(int iLevelNum, const std::string& _category) {
    CheckLevelNumber("ERROR: IsLevelUnlocked() - Invalid level number ", iLevelNum);
    return GetHighestUnlockedLevel(_category) >= iLevelNum;
}

void GameInterface::HomeScreenEnter() {
    Backend().AnalyticsLogEvent("home_screen_enter");
    Backend().AnalyticsSetScreen("home");
    ScheduleReminder();
}

void GameInterface::LevelSelectEnter() {
    Backend().AnalyticsLogEvent("level_select_enter");
    Backend().AnalyticsSetScreen("level_select");
}

void GameInterface::PlayButtonPressed() {
    Backend().AnalyticsLogEvent("play_button_pressed");
}

// The prefix keeps the game's own events apart from the facade's: "level_started" passed here is
// logged as "custom_level_started".
void GameInterface::CustomAnalyticsLogEvent(const std::string& sEventName) {
    Backend().AnalyticsLogEvent("custom_" + sEventName);
}

void GameInterface::CustomAnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                            const std::string& sParamValue) {
    Backend().AnalyticsLogEvent("custom_" + sEventName, sParamName, sParamValue);
}

void GameInterface::CustomAnalyticsLogEvent(const std::string& sEventName, const std::string& sParamName,
                                            int iParamValue) {
    Backend().AnalyticsLogEvent("custom_" + sEventName, sParamName, iParamValue);
}

void GameInterface::FirstSceneLoaded() {
    RefreshControlParameters();
}

void GameInterface::RefreshControlParameters() {
    auto* backend = BackendSystem::Instance();
    if (!backend) {
        return;
    }
    auto flag = [&](const char* key, bool current) {
        // The present value goes in as the default, so a key that isn't configured changes
        // nothing. Only exactly 1 switches a flag on; a configured 0 or 2 switches it off.
        return backend->GetConfigValueInt(key, current ? 1 : 0) == 1;
    };
    disableCrossPromo = flag("cross_disable", disableCrossPromo);
    disableNotifications = flag("notification_disable", disableNotifications);
    disableRequestReview = flag("review_disable", disableRequestReview);
    RefreshReminderDelay(*backend);
    mainNotificationTitle = backend->GetConfigValueStr("notification_title", mainNotificationTitle);
    mainNotificationMessage = backend->GetConfigValueStr("notification_text", mainNotificationMessage);
    // Set last, and not reached without a backend, so ControlParametersApplied() tells that the
    // values above have been taken over.
    _controlParametersApplied = true;
}

// A negative delay or one past a century would put the reminder where the clock can't count (the sum
// overflows); it keeps the delay in force.
void GameInterface::RefreshReminderDelay(const BackendSystem& backend) {
    const int minutes = backend.GetConfigValueInt("notification_time", notificationTimeMinutes);
    // Both ends are allowed: 0 and 52,560,000 minutes pass, -1 and 52,560,001 are refused.
    if (minutes < 0 || minutes > MaxNotificationTimeMinutes) {
        Debug::LogError(fmt::format("GameInterface: the configured notification_time {0} is not a delay of 0 "
                                    "to {1} minutes; keeping {2}",
                                    minutes, MaxNotificationTimeMinutes, notificationTimeMinutes));
        return;
    }
    notificationTimeMinutes = minutes;
}

void GameInterface::RefreshLinks() {
    auto* backend = BackendSystem::Instance();
    // Without any configuration there is no address to take; asking would only add "Configuration not
    // loaded!" lines to the ones the control parameters already write.
    if (!backend || backend->Configuration() == nullptr) {
        return;
    }
    auto link = [&](const char* key, std::string& setting) {
        auto configured = backend->GetConfigValueStr(key, setting);
        // The address in force serves as the default, so an absent or unchanged entry ends here
        // without an error being logged.
        if (configured == setting) {
            return;
        }
        // The prefix test narrows the choice to web addresses, as other schemes might also be
        // openable. Both tests must pass before the setting is touched.
        if (!configured.starts_with("http") || !engine::Application::IsOpenableUrl(configured)) {
            Debug::LogError(fmt::format("GameInterface: the configured {0} \"{1}\" is not a web address; "
                                        "keeping {2}",
                                        key, configured, setting));
            return;
        }
        setting = std::move(configured);
    };
    link("url_privacy", urlPrivacy);
    link("url_eula", urlEula);
}

int GameInterface::GetConfigInt(const std::string& sParamName, int iDefaultValue) {
    return Backend().GetConfigValueInt(sParamName, iDefaultValue);
}

std::string GameInterface::GetConfigStr(const std::string& sParamName, const std::string& sDefaultValue) {
    return Backend().GetConfigValueStr(sParamName, sDefaultValue);
}

void GameInterface::ShowRewardedAd(const std::string& sPlace, const RewardedAdFinishedCallback& cbFunction,
                                   bool force) {
    auto* ads = AdSystem::Instance();
    if (ads == nullptr) {
        Debug::LogError("GameInterface: no AdSystem; the reward for " + sPlace + " can't be granted");
        // The caller still gets its answer, a refusal, so it isn't left waiting for an advert. The
        // test is needed because calling an empty std::function throws.
        if (cbFunction) {
            cbFunction(false);
        }
        return;
    }
    ads->ShowRewardedAd(sPlace, cbFunction, force);
}

bool GameInterface::IsRewardedVideoAvailable(bool force) {
    auto* ads = AdSystem::Instance();
    // A missing AdSystem simply counts as no advert available; unlike ShowRewardedAd, this logs
    // nothing.
    return ads != nullptr && ads->IsRewardedVideoAvailable(force);
}

void GameInterface::ShowCrossPromo() {
    if (disableCrossPromo) {
        HideCrossPromo();
    }
}

void GameInterface::HideCrossPromo() {
    if (auto* dialog = CrossPromoDialog::Instance()) {
        dialog->Hide();
        return;
    }
    Debug::LogWarning("CrossPromoDialog is missing from the scene!");
}

void GameInterface::RequestReview() {
    if (!disableRequestReview) {
        Debug::Log("RequestReview is not yet available on Android.");
    }
}

bool GameInterface::IsReviewAvailable() {
    RequestReview();
    return false;
}

void GameInterface::OpenPrivacy() {
    // Reads the address at the moment of the click, so one taken over by RefreshLinks applies
    // without further steps.
    engine::Application::OpenURL(urlPrivacy);
}

void GameInterface::OpenEula() {
    engine::Application::OpenURL(urlEula);
}

} // namespace RizuvEzarez
