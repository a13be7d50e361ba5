/*
 * Drives the services facade the way the game does and compares what comes out: the analytics
 * events in their stored order, the backend's current screen, the saved preferences, the pending
 * reminder and the log. The first fixture starts the services, signs in and runs a frame before
 * each test body. The second leaves that to the test, because the configuration has to be on disk
 * before the services start and the first frame reads it. Most expectations are exact strings, so
 * the event names, the key order and the number formats are part of what is being held fixed.
 */
#include "services/GameInterface.h"

#include "ServicesFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "services/CrossPromoDialog.h"
#include "services/GameName.h"

#include <algorithm>
#include <functional>
#include <limits>

using RizuvEzarez::GameInterface;

namespace {

class GameInterfaceTest : public services_testing::ServicesFixture {
protected:
    // The frame at the end is needed: with no loader in the scene the facade announces the first
    // scene itself during it, and the control parameters are applied then. Test bodies therefore
    // begin with settled settings and can change the public switches without having them
    // overwritten later.
    void SetUp() override {
        ServicesFixture::SetUp();
        MakeServices();
        SignIn();
        Engine().RunFrames(1);
    }
    // The events after sign-in, without the screen views.
    std::vector<std::string> Events() const {
        // Works by prefix and keeps the stored order, so an index such as events[1] counts only
        // the reports a test caused. A new facade event whose name began with one of these
        // prefixes would silently vanish from every check made through this helper.
        std::vector<std::string> events;
        for (auto& event : StoredEvents()) {
            if (!event.starts_with("screen_view") && !event.starts_with("user_")) {
                events.push_back(event);
            }
        }
        return events;
    }
};

// The padding is a minimum width: 7 becomes "0007", while 12345 is kept whole and not cut to four
// digits. A category goes between the prefix and the number in the screen name, but travels as a
// separate field in the event, where the number is sent unpadded.
TEST_F(GameInterfaceTest, LevelStartsSetTheScreenWithFourDigitsAndSendTheNumber) {
    Facade().LevelStarted(7);
    EXPECT_EQ(Backend().CurrentScreen(), "level_0007");
    Facade().LevelStarted(12345);
    EXPECT_EQ(Backend().CurrentScreen(), "level_12345");
    Facade().LevelStarted(7, "easy");
    EXPECT_EQ(Backend().CurrentScreen(), "level_easy_0007");
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(level_started {"level_num":7})", R"(level_started {"level_num":12345})",
                            R"(level_started {"level_num":7,"level_category":"easy"})"}));
}

TEST_F(GameInterfaceTest, ANegativeLevelIsLoggedAndStillReported) {
    Facade().LevelStarted(-3);
    EXPECT_TRUE(
        log.Contains("ERROR: LevelStarted() - Invalid level number -3 (Level indexes starts from 1!)"));
    // The sign comes in front of the four padded digits, so -3 gives "-0003" and not "-003".
    EXPECT_EQ(Backend().CurrentScreen(), "level_-0003");
    EXPECT_EQ(Facade().iCurrentLevel, -3);
    EXPECT_EQ(Events(), std::vector<std::string>{R"(level_started {"level_num":-3})"});
}

// Every operation that takes a level number names itself in the error line and carries on with the
// number; the unlock and the highest-level query take any number without a word.
TEST_F(GameInterfaceTest, EachLevelNumberCheckNamesItsOperationAndCarriesOn) {
    struct Case {
        const char* Line; // empty: no error line
        std::function<void(GameInterface&)> Call;
    };
    // The cases share one facade and their order matters. The start puts level 0 in play, the
    // restart reports that 0 and then makes -2 the current level, and the calls after it leave -2
    // in place, as the checks below the loop expect.
    const Case cases[] = {
        {"ERROR: LevelStarted() - Invalid level number 0 (Level indexes starts from 1!)",
         [](GameInterface& f) { f.LevelStarted(0); }},
        {"ERROR: LevelCompleted() - Invalid level number 0 (Level indexes starts from 1!)",
         [](GameInterface& f) { f.LevelCompleted(0); }},
        {"ERROR: LevelRestarted() - Invalid level number -2 (Level indexes starts from 1!)",
         [](GameInterface& f) { f.LevelRestarted(-2); }},
        {"ERROR: NextLevel() - Invalid level number 0 (Level indexes starts from 1!)",
         [](GameInterface& f) { f.NextLevel(0, false); }},
        {"ERROR: IsLevelUnlocked() - Invalid level number 0 (Level indexes starts from 1!)",
         [](GameInterface& f) { EXPECT_TRUE(f.IsLevelUnlocked(0)); }},
        {"", [](GameInterface& f) { f.UnlockNextLevel(0); }},
        {"", [](GameInterface& f) { EXPECT_EQ(f.GetHighestUnlockedLevel(), 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        log.Clear();
        c.Call(Facade());
        if (*c.Line != '\0') {
            // An exact count, with the log cleared before each case, also catches an operation
            // that calls another checked one and so complains twice.
            EXPECT_EQ(log.Count(c.Line), 1);
        } else {
            EXPECT_EQ(log.Count("Invalid level number"), 0);
        }
    }
    EXPECT_EQ(Facade().iCurrentLevel, -2);
    EXPECT_FALSE(engine::Prefs::HasKey("highest_unlocked")); // completing level 0 unlocks level 1: no change
    // No frame runs between the start and the completion, which makes the play time exactly 0.0
    // and lets it be compared as text. The restart carries 0, the level that was left, and not its
    // argument -2.
    EXPECT_EQ(Events(), (std::vector<std::string>{R"(level_started {"level_num":0})",
                                                  R"(level_completed {"level_num":0,"play_time_sec":0.0})",
                                                  R"(level_restart {"level_num":0})",
                                                  R"(level_next {"level_num":0})"}));
}

// The play time runs from the start of the level to its completion in engine time. It is a
// measured fraction, so it is checked with a tolerance of 0.05 seconds and not as text.
TEST_F(GameInterfaceTest, ACompletionCarriesThePlayTimeAndUnlocksTheNextLevelOnce) {
    Facade().LevelStarted(4);
    Engine().RunFor(12.5, 0.05);
    Facade().LevelCompleted(4);
    // Cuts off the event name and the one space after it, which leaves the JSON object alone for
    // the parser.
    auto completed = nlohmann::json::parse(Events().back().substr(std::string("level_completed ").size()));
    EXPECT_NEAR(completed["play_time_sec"].get<double>(), 12.5, 0.05);
    EXPECT_EQ(engine::Prefs::GetInt("highest_unlocked"), 5);

    engine::Prefs::SetInt("highest_unlocked", 9);
    Facade().iHighestUnlockedLevel = 9;
    // With the key gone and the member still at 9, any write would bring the key back. Completing
    // level 2 offers level 3, which is below 9, so the key has to stay absent.
    engine::Prefs::DeleteKey("highest_unlocked");
    Facade().LevelStarted(2);
    Facade().LevelCompleted(2);
    EXPECT_FALSE(engine::Prefs::HasKey("highest_unlocked")); // nothing written below the highest
    // The bound is inclusive, 9 being open and 10 not, and the answer comes from the member, since
    // the stored key no longer exists here.
    EXPECT_TRUE(Facade().IsLevelUnlocked(9));
    EXPECT_FALSE(Facade().IsLevelUnlocked(10));
}

// The largest level number has no next one: completing it keeps it as the highest, plain or categorised,
// instead of counting past the end of the numbers.
TEST_F(GameInterfaceTest, CompletingTheLargestLevelNumberUnlocksItself) {
    // Adding one to this value would overflow a signed int, which is undefined behaviour in C++,
    // so the case must be caught before the addition.
    constexpr int largest = std::numeric_limits<int>::max();
    Facade().LevelStarted(largest);
    Facade().LevelCompleted(largest);
    EXPECT_EQ(engine::Prefs::GetInt("highest_unlocked"), largest);
    EXPECT_TRUE(Facade().IsLevelUnlocked(largest));
    // The second round goes through the category's own key. The completion takes no category
    // argument and uses the one given at the start. Each of the two completions logs the missing
    // next level once, hence the count of 2.
    Facade().LevelStarted(largest, "easy");
    Facade().LevelCompleted(largest);
    EXPECT_EQ(engine::Prefs::GetInt("highest_unlocked_easy"), largest);
    EXPECT_EQ(log.Count("has no next level to unlock"), 2);
}

// Before any start the current level is -1, and an abort sends just that. A restart reports the
// level being left before it takes over its argument: with 3 in play, LevelRestarted(5) sends 3
// and only then sets the current level to 5.
TEST_F(GameInterfaceTest, RestartAndAbortReportTheLevelThatWasInPlay) {
    Facade().LevelAborted();
    Facade().LevelStarted(3);
    Facade().LevelRestarted(5);
    EXPECT_EQ(Facade().iCurrentLevel, 5);
    auto events = Events();
    EXPECT_EQ(events.front(), R"(level_abort {"level_num":-1})");
    EXPECT_EQ(events.back(), R"(level_restart {"level_num":3})");
}

// Only the start names a category; the completion, the next-level report and the query without an
// argument all use the remembered one. Completing level 2 in "easy" therefore stores 3 under the
// suffixed key and leaves the plain progress alone.
TEST_F(GameInterfaceTest, ACategoryStaysInForceUntilThePlainStart) {
    Facade().LevelStarted(2, "easy");
    Facade().LevelCompleted(2);
    Facade().NextLevel(3, false);
    EXPECT_EQ(engine::Prefs::GetInt("highest_unlocked_easy"), 3);
    EXPECT_EQ(Facade().GetHighestUnlockedLevel(), 3);
    // A category never played answers 1, and asking must not create its key.
    EXPECT_EQ(Facade().GetHighestUnlockedLevel("hard"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("highest_unlocked_hard"));
    auto events = Events();
    // Only the two ends of the event are compared, which leaves the play time between them open
    // and still fixes the category as the last field.
    EXPECT_TRUE(events[1].starts_with(R"(level_completed {"level_num":2,"play_time_sec":)"));
    EXPECT_TRUE(events[1].ends_with(R"("level_category":"easy"})"));
    EXPECT_EQ(events[2], R"(level_next {"level_num":3,"level_category":"easy"})");

    // The start without a category ends "easy". Completing level 3 now writes 4 to the plain key,
    // and the query without an argument answers from the plain progress again.
    Facade().LevelStarted(3);
    Facade().LevelCompleted(3);
    EXPECT_EQ(engine::Prefs::GetInt("highest_unlocked"), 4);
    EXPECT_EQ(Facade().GetHighestUnlockedLevel(), 4);
}

// Custom events get the prefix "custom_", which keeps them apart from the facade's own names. An
// integer value has to arrive as a JSON number, 2 and not "2", while a text value is quoted.
TEST_F(GameInterfaceTest, ScreensAndCustomEvents) {
    Facade().HomeScreenEnter();
    EXPECT_EQ(Backend().CurrentScreen(), "home");
    Facade().LevelSelectEnter();
    EXPECT_EQ(Backend().CurrentScreen(), "level_select");
    Facade().PlayButtonPressed();
    Facade().CustomAnalyticsLogEvent("tapped");
    Facade().CustomAnalyticsLogEvent("tapped", "what", "hint");
    Facade().CustomAnalyticsLogEvent("tapped", "count", 2);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"home_screen_enter {}", "level_select_enter {}",
                                        "play_button_pressed {}", "custom_tapped {}",
                                        R"(custom_tapped {"what":"hint"})", R"(custom_tapped {"count":2})"}));
}

// The home screen is entered again and again in a run; each time counts the same, the first included,
// and each time the reminder moves to a full delay from then.
TEST_F(GameInterfaceTest, EveryHomeScreenEntryReportsAndPushesTheReminderBack) {
    using namespace std::chrono_literals;
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE(entry);
        // Leaving for the level select first makes each home entry a real change of screen. The
        // clock then moves on 7 minutes, so a reminder left over from the previous round would
        // have the wrong time: the third entry, 21 minutes in, must give 21 + 1440 = 1461 minutes
        // after the start.
        Facade().LevelSelectEnter();
        now += 7min;
        Facade().HomeScreenEnter();
        EXPECT_EQ(Backend().CurrentScreen(), "home");
        const auto pending = sdk::LocalNotifications::All();
        // One pending entry means the new reminder replaced the old one instead of joining it. The
        // check is fatal because the next line indexes the list.
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].Notification.FireTime, now + 1440min);
    }
    auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "home_screen_enter {}"), 3);
    // Reads the unfiltered list, since Events() drops the screen views being counted here.
    auto screens = StoredEvents();
    EXPECT_EQ(
        std::count_if(screens.begin(), screens.end(),
                      [](const auto& e) { return e.starts_with(R"(screen_view {"screen_name":"home")"); }),
        3);
}

// With the switch off, asking logs the reason and answers no. With the switch on, the query and
// the request both stay silent, so the count remains at 1 after two more calls.
TEST_F(GameInterfaceTest, ReviewsAreNeverAvailable) {
    EXPECT_FALSE(Facade().IsReviewAvailable());
    EXPECT_EQ(log.Count("RequestReview is not yet available on Android."), 1);
    Facade().disableRequestReview = true;
    EXPECT_FALSE(Facade().IsReviewAvailable());
    Facade().RequestReview();
    EXPECT_EQ(log.Count("RequestReview is not yet available on Android."), 1);
}

// The first call runs with no dialog in the scene and must end in a log line, not a crash. Once
// the switch is on, ShowCrossPromo does more than nothing: it takes down a dialog that is already
// showing.
TEST_F(GameInterfaceTest, TheCrossPromotionSwitchHidesTheDialog) {
    Facade().HideCrossPromo();
    EXPECT_TRUE(log.Contains("CrossPromoDialog is missing from the scene!"));
    auto* dialog = engine::GameObject::Create("CrossPromoDialog");
    auto* animator = dialog->AddComponent<engine::Animator>();
    animator->states = {engine::Animator::BoolState{.Parameter = "show"}};
    dialog->AddComponent<RizuvEzarez::CrossPromoDialog>();
    animator->SetBoolImmediate("show", true);
    Facade().ShowCrossPromo();
    EXPECT_TRUE(animator->GetBool("show"));
    Facade().disableCrossPromo = true;
    Facade().ShowCrossPromo();
    EXPECT_FALSE(animator->GetBool("show"));
}

TEST_F(GameInterfaceTest, TheProductNameReplacesThePlaceholderOfALabel) {
    auto* label = engine::GameObject::Create("Title");
    // The object is kept inactive until the text and the component are both in place, and the
    // label is read only after activation. The placeholder occurs twice to show that every
    // occurrence is replaced, not just the first.
    label->SetActive(false);
    label->AddComponent<engine::Text>()->text = "Welcome to [GAME NAME]! [GAME NAME] awaits";
    label->AddComponent<RizuvEzarez::GameName>();
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Welcome to Pairpath! Pairpath awaits");
}

// The first facade has to stay registered both straight after the second is created and a frame
// later, when a deferred destruction has run. A duplicate that cleared the registration on its way
// out would leave the game without services.
TEST_F(GameInterfaceTest, ADuplicateFacadeDestroysItselfAndKeepsTheFirst) {
    auto* first = &Facade();
    auto* duplicate = MakeServices();
    EXPECT_EQ(GameInterface::Instance(), first);
    Engine().RunFrames(1);
    EXPECT_EQ(GameInterface::Instance(), first);
    EXPECT_EQ(pairpath::IGameInterface::Attached(), first);
    (void)duplicate;
}

class ControlParametersTest : public services_testing::ServicesFixture {};

// A flag counts as on for 1 and for the text "1", but not for 2, so review_disable here switches
// off the true set beforehand. A time that is no number is logged and the default of 1440 stays.
// The title is stored with its placeholder unreplaced, and a key that is absent leaves its
// default.
TEST_F(ControlParametersTest, RemoteParametersApplyOnceAtTheFirstScene) {
    WriteAsset("config.json", R"({"data_version": 1, "notification_time": "soon", "review_disable": 2,
        "cross_disable": 1, "notification_disable": "1", "notification_title": "[GAME NAME] misses you"})");
    // Sets the opposite of what the configuration will yield before the first frame, so the false
    // found later can only come from the configuration.
    MakeServices([](engine::GameObject* services) {
        services->GetComponent<GameInterface>()->disableRequestReview = true;
    });
    Engine().RunFrames(1); // no loader: the facade announces the first scene itself
    EXPECT_TRUE(Facade().ControlParametersApplied());
    EXPECT_EQ(Facade().notificationTimeMinutes, 1440);
    EXPECT_TRUE(log.Contains("Key:[notification_time] + Value:[soon]"));
    EXPECT_FALSE(Facade().disableRequestReview);
    EXPECT_TRUE(Facade().disableCrossPromo);
    EXPECT_TRUE(Facade().disableNotifications);
    EXPECT_EQ(Facade().mainNotificationTitle, "[GAME NAME] misses you");
    EXPECT_EQ(Facade().mainNotificationMessage, "New and exciting challenges await you");
}

// With neither a cached nor a packaged configuration, each control parameter is read once, says that
// there is no configuration, and keeps its default.
TEST_F(ControlParametersTest, WithoutAConfigurationEveryParameterKeepsItsDefault) {
    MakeServices();
    // Drops what creating the services logged, so that the count below covers only the frame in
    // which the parameters are read.
    log.Clear();
    Engine().RunFrames(1);
    // Must be established first: the defaults checked below would also hold if the parameters had
    // never been applied.
    ASSERT_TRUE(Facade().ControlParametersApplied());
    EXPECT_EQ(log.Count("Backend: Configuration not loaded!"), 6);
    EXPECT_FALSE(Facade().disableCrossPromo);
    EXPECT_FALSE(Facade().disableNotifications);
    EXPECT_FALSE(Facade().disableRequestReview);
    EXPECT_EQ(Facade().notificationTimeMinutes, 1440);
    EXPECT_EQ(Facade().mainNotificationTitle, "[GAME NAME]");
    EXPECT_EQ(Facade().mainNotificationMessage, "New and exciting challenges await you");
    EXPECT_EQ(Facade().urlPrivacy, GameInterface::DefaultPrivacyUrl);
}

// The reminder's delay comes from the configuration too; one the wall clock can't add to today (it would
// overflow) or a negative one is refused, and the reminder is scheduled with the delay in force.
TEST_F(ControlParametersTest, AReminderDelayTheClockCannotHoldIsRefused) {
    struct Case {
        const char* Configured;
        int Minutes;
        bool Refused;
    };
    // Covers both sides of each limit: 0 and 52560000 are taken, -1 and 52560001 are refused, and
    // so are the two ends of the int range. A refused value leaves 1440 in force and is not
    // clamped to the nearest limit.
    const Case cases[] = {{"720", 720, false},           {"0", 0, false},
                          {"52560000", 52560000, false}, {"52560001", 1440, true},
                          {"2147483647", 1440, true},    {"-1", 1440, true},
                          {"-2147483648", 1440, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Configured);
        // The value is put in without quotes, so it is read as a JSON number. The file must be
        // written before the services start.
        WriteAsset("config.json",
                   std::string(R"({"data_version": 1, "notification_time": )") + c.Configured + "}");
        log.Clear();
        auto* services = MakeServices();
        Engine().RunFrames(1);
        EXPECT_EQ(Facade().notificationTimeMinutes, c.Minutes);
        EXPECT_EQ(log.Contains("is not a delay of 0 to 52560000 minutes; keeping 1440"), c.Refused);
        Facade().HomeScreenEnter(); // schedules the reminder
        const auto scheduled = sdk::LocalNotifications::All();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].Notification.FireTime, now + std::chrono::minutes(c.Minutes));
        // Has to happen at once and in every round. A facade still alive would make the next one a
        // duplicate, and the next configuration would never be applied.
        engine::DestroyImmediate(services);
    }
}

// The privacy and terms pages are settings of the configuration: the packaged one, or a newer one cached
// from the server in an earlier run; an address that is no web page is refused and the maker's kept.
TEST_F(ControlParametersTest, ThePageAddressesComeFromTheNewestConfigurationAndOnlyWebAddressesAreTaken) {
    // Packaged and Cached hold only the inner fields of a JSON object; the loop adds the version
    // and the braces. Refused tells whether the log must name a rejected address.
    struct Case {
        const char* Packaged;
        const char* Cached; // a config.dat of a higher version, or none
        const char* Privacy;
        const char* Eula;
        bool Refused;
    };
    // In the second case version 2 beats version 1, plain http with a port is accepted, and the
    // terms page falls back to the default because neither configuration names one. The last case
    // shows that an absent address gives the default without a refusal in the log.
    const Case cases[] = {
        {R"("url_privacy": "https://pairpath.test/privacy", "url_eula": "https://pairpath.test/terms")",
         nullptr, "https://pairpath.test/privacy", "https://pairpath.test/terms", false},
        {R"("url_privacy": "https://pairpath.test/privacy")",
         R"("url_privacy": "http://127.0.0.1:8765/p.html")", "http://127.0.0.1:8765/p.html",
         GameInterface::DefaultEulaUrl, false},
        {R"("url_privacy": "file:///etc/passwd", "url_eula": "market://details?id=x")", nullptr,
         GameInterface::DefaultPrivacyUrl, GameInterface::DefaultEulaUrl, true},
        {R"("notification_time": 60)", nullptr, GameInterface::DefaultPrivacyUrl,
         GameInterface::DefaultEulaUrl, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Packaged);
        WriteAsset("config.json", std::string(R"({"data_version": 1, )") + c.Packaged + "}");
        // The data folder outlives a round. Without this the version 2 file of the second case
        // would also outrank the packaged configuration of the third. Removing a file that isn't
        // there is no error.
        std::filesystem::remove(data.Path() / "config.dat");
        if (c.Cached) {
            WriteData("config.dat", std::string(R"({"data_version": 2, )") + c.Cached + "}");
        }
        log.Clear();
        auto* services = MakeServices();
        Engine().RunFrames(1);
        EXPECT_EQ(Facade().urlPrivacy, c.Privacy);
        EXPECT_EQ(Facade().urlEula, c.Eula);
        EXPECT_EQ(log.Contains("is not a web address; keeping"), c.Refused);
        engine::DestroyImmediate(services);
    }
}

} // namespace

namespace {

using GameInterfaceDeathTest = services_testing::ServicesFixture;

// EXPECT_DEATH runs the call in a child process and matches the message against its error output,
// so the test program itself carries on. The facade is added alone, without a backend beside it,
// and the first report is what ends the process. GoogleTest runs suites whose names end in
// "DeathTest" before the others.
TEST_F(GameInterfaceDeathTest, ReportingWithoutABackendIsASetUpMistake) {
    auto* services = engine::GameObject::Create("Services");
    auto* facade = services->AddComponent<GameInterface>();
    EXPECT_DEATH(facade->LevelStarted(1), "GameInterface needs a BackendSystem in the scene");
}

} // namespace
