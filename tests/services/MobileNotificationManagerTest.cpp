/*
 * Follows the one reminder through its life: cleared at start, scheduled by activity in the
 * facade, by a pause or by quitting, then delivered, clicked or replaced. Time is the fixture's
 * own clock, which the tests move by hand; a due reminder is delivered by the frame loop or found
 * by the next trigger. The services must have run a frame before the reminder is triggered, since
 * the settings arrive in that frame.
 */
#include "services/MobileNotificationManager.h"

#include "ServicesFixture.h"

using namespace std::chrono_literals;
using sdk::LocalNotifications;

namespace {

class MobileNotificationManagerTest : public services_testing::ServicesFixture {
protected:
    RizuvEzarez::MobileNotificationManager& Manager() const {
        return *Facade().gameObject()->GetComponent<RizuvEzarez::MobileNotificationManager>();
    }
    // The size check is non-fatal because a fatal one needs a function returning void. The
    // fallback for an empty list avoids indexing it and gives a time that no expectation here
    // matches.
    std::chrono::system_clock::time_point PendingFireTime() const {
        auto all = LocalNotifications::All();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? std::chrono::system_clock::time_point{} : all[0].Notification.FireTime;
    }
};

TEST_F(MobileNotificationManagerTest, StartClearsTheReminderAndTheNextTriggerSchedulesAFullDayAhead) {
    MakeServices();
    Engine().RunFrames(1);
    EXPECT_TRUE(LocalNotifications::All().empty());
    const auto channel = LocalNotifications::GetNotificationChannel("default_channel");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Name, "Default Channel");
    EXPECT_EQ(channel->Description, "For Generic notifications");
    EXPECT_EQ(channel->Importance, sdk::Importance::Default);
    EXPECT_FALSE(channel->CanBypassDnd || channel->CanShowBadge || channel->EnableLights ||
                 channel->EnableVibration);
    // Moving the clock between start and trigger shows that the delay is counted from the trigger
    // and not from the start.
    now += 5min;
    Facade().HomeScreenEnter();
    EXPECT_EQ(PendingFireTime(), now + 1440min);
    const auto reminder = LocalNotifications::All()[0];
    EXPECT_EQ(reminder.Notification.Title, "Pairpath");
    EXPECT_EQ(reminder.Notification.Text, "New and exciting challenges await you");
    EXPECT_EQ(reminder.Notification.SmallIcon, "icon_small");
    EXPECT_EQ(reminder.Notification.LargeIcon, "icon_large");
    EXPECT_EQ(reminder.Channel, "default_channel");
}

// A reminder that comes up while the game runs is written to the log; when the platform cannot say how a
// reminder stands, scheduling does nothing.
TEST_F(MobileNotificationManagerTest, AReminderShownInPlayIsLoggedAndAnUnknowablePlatformGetsNone) {
    MakeServices();
    Engine().RunFrames(1);
    Facade().LevelStarted(1);
    const int id = Manager().Identifier();
    // One minute past the delay of 1440, so the reminder is due.
    now += 1441min;
    Engine().RunFor(1.5); // the frame loop delivers it
    EXPECT_EQ(log.Count("Notification received: " + std::to_string(id) +
                        " [Pairpath] [New and exciting challenges await you] [default_channel]"),
              1);

    // The pending list is emptied before the store is closed, so anything found after reopening
    // the same folder could only come from the home screen entry in between. The unchanged
    // identifier shows the same from the manager's side.
    LocalNotifications::CancelAllNotifications();
    LocalNotifications::Close();
    Facade().HomeScreenEnter();
    EXPECT_EQ(Manager().Identifier(), id);
    LocalNotifications::Open(data.Path());
    EXPECT_TRUE(LocalNotifications::All().empty());
}

// The second pause comes 13 minutes after the first, so the reminder must now fire 13 + 1440 =
// 1453 minutes after it. Keeping the identifier is what makes this a replacement instead of a
// second reminder.
TEST_F(MobileNotificationManagerTest, LeavingAndComingBackReplacesTheReminderUnderItsId) {
    MakeServices();
    Engine().RunFrames(1);
    Engine().SetApplicationPaused(true);
    int id = Manager().Identifier();
    now += 10min;
    Engine().SetApplicationPaused(false);
    now += 3min;
    Engine().SetApplicationPaused(true);
    EXPECT_EQ(Manager().Identifier(), id);
    EXPECT_EQ(LocalNotifications::All()[0].Id, id);
    EXPECT_EQ(PendingFireTime(), now + 1440min);
}

TEST_F(MobileNotificationManagerTest, ClosingTheGameLeavesAReminderForTomorrow) {
    MakeServices();
    Engine().RunFrames(1);
    now += 30min;
    // Quitting alone is enough to schedule; no pause comes before it.
    Engine().Quit();
    EXPECT_EQ(PendingFireTime(), now + 1440min);
}

TEST_F(MobileNotificationManagerTest, ADeliveredReminderIsOnlyTakenAwayThenANewOneFollows) {
    MakeServices();
    Engine().RunFrames(1);
    Facade().LevelStarted(1);
    int id = Manager().Identifier();
    now += 1441min;
    // This trigger finds the old reminder already due. It is shown and then closed, and the call
    // schedules nothing in its place. The next trigger makes a new one, under a new identifier.
    Facade().LevelStarted(2);
    EXPECT_EQ(shown.Titles.size(), 1u);
    EXPECT_EQ(shown.Closed, std::vector<std::uint32_t>{1});
    EXPECT_TRUE(LocalNotifications::All().empty());
    Facade().LevelStarted(3);
    EXPECT_NE(Manager().Identifier(), id);
    EXPECT_EQ(PendingFireTime(), now + 1440min);
}

TEST_F(MobileNotificationManagerTest, OpeningFromTheReminderIsReportedOnce) {
    // The channel and a reminder already a minute overdue are set up before any services exist, as
    // a launch from the reminder would find them.
    LocalNotifications::RegisterNotificationChannel({.Id = "default_channel"});
    int id = LocalNotifications::SendNotification({"t", "x", "", "", now - 1min}, "default_channel");
    ASSERT_TRUE(LocalNotifications::OpenedWith(id));
    MakeServices();
    SignIn();
    // Created before a frame has run, so both copies exist when the opening is handled; only one
    // of them may report it.
    MakeServices(); // a reloaded first scene brings a second copy
    Engine().RunFrames(2);
    EXPECT_EQ(log.Count("App was opened with notification"), 1);
    auto events = StoredEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "notification_clicked {}"), 1);
}

// The reminder comes up while the game is running and the player clicks it: that is an opening from the
// reminder too, reported once, also with a second services object on its way out.
TEST_F(MobileNotificationManagerTest, AReminderClickedWhileTheGameRunsIsReportedOnce) {
    MakeServices();
    SignIn();
    Facade().LevelStarted(1);
    now += 1441min;
    Engine().RunFor(1.5); // the frame loop delivers it
    ASSERT_EQ(shown.Titles.size(), 1u);
    MakeServices();
    // Two clicks on the same reminder, with two services objects alive, must still give one log
    // line and one event. The frames that follow let the clicks be handled and the duplicate go.
    presenter->Click(1);
    presenter->Click(1);
    Engine().RunFrames(2);
    EXPECT_EQ(log.Count("App was opened with notification"), 1);
    auto events = StoredEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "notification_clicked {}"), 1);
}

// The switch wins over the delay given beside it, for a home screen entry and for a pause alike.
TEST_F(MobileNotificationManagerTest, SwitchedOffRemotelyNothingIsScheduled) {
    WriteAsset("config.json", R"({"notification_disable": 1, "notification_time": 90})");
    MakeServices();
    Engine().RunFrames(1);
    Facade().HomeScreenEnter();
    Engine().SetApplicationPaused(true);
    EXPECT_TRUE(LocalNotifications::All().empty());
}

TEST_F(MobileNotificationManagerTest, TheRemoteDelayAndTitleShowInTheReminder) {
    // The placeholder is replaced when the reminder is made, so a title from the configuration
    // gets the product name just as the default one does.
    WriteAsset("config.json", R"({"notification_time": 90, "notification_title": "[GAME NAME]: a new day"})");
    MakeServices();
    Engine().RunFrames(1);
    Facade().HomeScreenEnter();
    EXPECT_EQ(PendingFireTime(), now + 90min);
    EXPECT_EQ(LocalNotifications::All()[0].Notification.Title, "Pairpath: a new day");
}

} // namespace
