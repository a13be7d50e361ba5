/*
 * Checks the reminder schedule first and the desktop presenter after it. For the schedule the
 * clock is a variable the tests move by hand and the presenter writes down what it is told to
 * show, so a day passes without waiting and nothing reaches a desktop. Closing and opening on the
 * same folder stands for a restart. The presenter's own tests run with no session bus and then
 * against a fake service, where a click travels from the service as a signal and reaches the test
 * through the click handler.
 */
#include "sdk/notifications/LocalNotifications.h"

#include "FakeNotificationService.h"
#include "common/LogCapture.h"
#include "common/RecordingPresenter.h"
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "sdk/notifications/DesktopNotificationPresenter.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using sdk::LocalNotifications;
using sdk::NotificationStatus;

namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalNotifications::SetClock([this] { return now; });
        // The plain pointer is taken before ownership moves; it lets a test click, and is valid
        // until TearDown replaces the presenter.
        auto recording = std::make_unique<testing_support::RecordingPresenter>(&shown);
        presenter = recording.get();
        LocalNotifications::SetPresenter(std::move(recording));
        LocalNotifications::Open(folder.Path());
        LocalNotifications::RegisterNotificationChannel({.Id = "default_channel", .Name = "Default Channel"});
    }
    // LocalNotifications is static and outlives the fixture, so the clock and the presenter, which
    // refer to the fixture's members, are taken out once Close has ended the schedule's use of
    // them.
    void TearDown() override {
        LocalNotifications::Close();
        LocalNotifications::SetClock({});
        LocalNotifications::SetPresenter(nullptr);
    }
    sdk::AndroidNotification Reminder(std::chrono::minutes in, std::string title = "Come back") const {
        return {title, "Play", "icon_small", "icon_large", now + in};
    }

    testing_support::TempFolder folder;
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1'700'000'000s);
    testing_support::ShownNotifications shown;
    testing_support::RecordingPresenter* presenter = nullptr;
    engine::LogCapture log;
};

TEST_F(LocalNotificationsTest, TheScheduleOutlivesTheRunAndIdsAreNotReused) {
    int id = LocalNotifications::SendNotification(Reminder(1440min), "default_channel");
    EXPECT_GT(id, 0);
    LocalNotifications::Close();
    LocalNotifications::Open(folder.Path());
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    ASSERT_EQ(LocalNotifications::All().size(), 1u);
    EXPECT_EQ(LocalNotifications::All()[0].Notification.FireTime, now + 1440min);
    // The cancelled entry was the only one, so the schedule is empty after this line; the next id
    // must come from a stored counter and not from the entries left.
    LocalNotifications::CancelNotification(id);
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    EXPECT_GT(LocalNotifications::SendNotification(Reminder(10min), "default_channel"), id);
}

TEST_F(LocalNotificationsTest, ADueNotificationIsDeliveredOnceAndShownUntilCancelled) {
    int id = LocalNotifications::SendNotification(Reminder(10min), "default_channel");
    std::vector<int> received;
    LocalNotifications::OnNotificationReceived().Add(
        [&](const sdk::AndroidNotificationIntentData& d) { received.push_back(d.Id); });
    // At 9 of 10 minutes nothing is due; one more minute reaches the fire time exactly, which
    // counts as due.
    now += 9min;
    EXPECT_EQ(LocalNotifications::DeliverDue(), 0);
    now += 1min;
    // The status query delivers what is due before it answers. That is why DeliverDue on the next
    // line finds nothing, though the reminder was shown and received once.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    EXPECT_EQ(LocalNotifications::DeliverDue(), 0);
    EXPECT_EQ(shown.Titles, std::vector<std::string>{"Come back"});
    EXPECT_EQ(received, std::vector<int>{id});
    LocalNotifications::CancelAllNotifications();
    EXPECT_EQ(shown.Closed, std::vector<std::uint32_t>{1});
}

// The player clicks a delivered reminder: the click carries what the reminder was scheduled as, and a
// second report of the same click (a desktop may send the default action twice) opens nothing more.
TEST_F(LocalNotificationsTest, AClickOnADeliveredReminderIsRaisedOnceWithItsSchedule) {
    int id = LocalNotifications::SendNotification(Reminder(10min, "Come back now"), "default_channel");
    std::vector<std::pair<int, std::string>> clicked;
    LocalNotifications::OnNotificationClicked().Add([&](const sdk::AndroidNotificationIntentData& d) {
        clicked.emplace_back(d.Id, d.Notification.Title);
    });
    now += 10min;
    ASSERT_EQ(LocalNotifications::DeliverDue(), 1);
    LocalNotifications::CancelAllNotifications(); // the schedule forgets it; the click still counts
    // 1 is the presenter's id for the shown reminder, not the schedule's. The first click uses up
    // the record kept for it, so the second finds none and ends in the log.
    presenter->Click(1);
    presenter->Click(1);
    EXPECT_EQ(clicked, (std::vector<std::pair<int, std::string>>{{id, "Come back now"}}));
    EXPECT_EQ(log.Count("which this run did not show"), 1);
}

TEST_F(LocalNotificationsTest, AnExplicitIdReplacesTheNotificationAndItsTime) {
    int id = LocalNotifications::SendNotification(Reminder(1440min, "old"), "default_channel");
    // Moving the clock makes the two fire times differ by ten minutes, so the last check would
    // fail if the title alone were replaced.
    now += 10min;
    LocalNotifications::SendNotificationWithExplicitID(Reminder(1440min, "new"), "default_channel", id);
    ASSERT_EQ(LocalNotifications::All().size(), 1u);
    EXPECT_EQ(LocalNotifications::All()[0].Notification.Title, "new");
    EXPECT_EQ(LocalNotifications::All()[0].Notification.FireTime, now + 1440min);
}

TEST_F(LocalNotificationsTest, RefusedAndUnavailableCases) {
    EXPECT_EQ(LocalNotifications::SendNotification(Reminder(1min), "no_such_channel"), -1);
    EXPECT_TRUE(log.Contains("no channel \"no_such_channel\""));
    EXPECT_FALSE(LocalNotifications::OpenedWith(99));
    EXPECT_FALSE(LocalNotifications::GetLastNotificationIntent());
    LocalNotifications::Close();
    // After Close the answer is Unavailable, distinct from the Unknown an open schedule gives for
    // an id it does not have.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(1), NotificationStatus::Unavailable);
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsKeptAsideAndStartsEmpty) {
    LocalNotifications::Close();
    // Text cut off inside the array, as an interrupted write could leave it. The temporary stream
    // closes at the end of the statement, so Open reads all of it.
    std::ofstream(folder.Path() / "notifications.json") << "{\"next_id\": 3, \"notifications\": [";
    LocalNotifications::Open(folder.Path());
    EXPECT_TRUE(LocalNotifications::All().empty());
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notifications.json.damaged"));
    EXPECT_TRUE(log.Contains("is damaged"));
}

TEST_F(LocalNotificationsTest, TheRunningGameDeliversFromTheFrameLoop) {
    engine::Engine engine;
    LocalNotifications::Open(folder.Path()); // joins this engine's frame loop
    LocalNotifications::SendNotification(Reminder(1min), "default_channel");
    // Two times are at work: RunFor passes frames, while now decides what is due. Two seconds of
    // frames deliver nothing while now stands still; once it moves a minute, 1.5 seconds of frames
    // are enough for the loop to look again.
    engine.RunFor(2);
    EXPECT_TRUE(shown.Titles.empty());
    now += 1min;
    engine.RunFor(1.5);
    EXPECT_EQ(shown.Titles.size(), 1u);
}

} // namespace

namespace {

// Without a session bus the desktop presenter shows nothing, says so once, and never starts a bus.
TEST(DesktopNotificationPresenter, WithoutASessionBusNothingIsShownAndTheGameCarriesOn) {
    // Copied, because the pointers from getenv need not survive the unsetenv calls. Both variables
    // go, since a session bus can be found through either.
    std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    engine::LogCapture log;
    sdk::DesktopNotificationPresenter presenter;
    EXPECT_FALSE(sdk::DesktopNotificationPresenter::HasSessionBus());
    EXPECT_FALSE(presenter.Show({1, "Pairpath", "Come back", ""}));
    EXPECT_FALSE(presenter.Show({1, "Pairpath", "Come back", ""}));
    presenter.Close(3);
    EXPECT_EQ(log.Count("no desktop notification service"), 1);
    if (!bus.empty()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    }
    if (!runtime.empty()) {
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
}

} // namespace

namespace {

// The desktop presenter against a notification service on a private bus: what it shows, and a player's
// click, dismissal or the game's own closing coming back to it.
class DesktopPresenterTest : public ::testing::Test {
protected:
    void Start(bool actions) {
        // The service comes first: its constructor points the session bus address at the private
        // bus, which the presenter has to find.
        service = std::make_unique<sdk_testing::FakeNotificationService>(actions);
        if (!service->Available()) {
            GTEST_SKIP() << "no dbus-daemon to run a notification service on";
        }
        presenter = std::make_unique<sdk::DesktopNotificationPresenter>();
        presenter->SetClickHandler([this](int id) { clicks.push_back(id); });
    }
    void TearDown() override {
        presenter.reset();
        service.reset();
    }

    std::unique_ptr<sdk_testing::FakeNotificationService> service;
    std::unique_ptr<sdk::DesktopNotificationPresenter> presenter;
    std::vector<int> clicks;
    engine::LogCapture log;
};

TEST_F(DesktopPresenterTest, AClickOnTheReminderReachesTheGameOnceWithItsScheduleId) {
    Start(true);
    // 7 is the schedule's id and desktopId the service's; the click goes out with the second and
    // must come back as the first.
    auto desktopId = presenter->Show({7, "Pairpath", "Come back", ""});
    ASSERT_TRUE(desktopId);
    auto shown = service->Notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Summary, "Pairpath");
    EXPECT_EQ(shown[0].Actions, (std::vector<std::string>{"default", "Play"}));
    EXPECT_EQ(presenter->Clickable(), 1);

    service->Click(*desktopId);
    presenter->Wait(10s); // returns at the click
    EXPECT_EQ(clicks, std::vector<int>{7});
    EXPECT_EQ(presenter->Clickable(), 0);
    // The service signals a click even for an id already closed, so the presenter is the one that
    // has to drop it.
    service->Click(*desktopId);
    presenter->Wait(200ms);
    presenter->Pump();
    EXPECT_EQ(clicks, std::vector<int>{7});
}

TEST_F(DesktopPresenterTest, ADismissedOrClosedReminderCanNoLongerBeClickedAndNothingWaitsForIt) {
    Start(true);
    auto dismissed = presenter->Show({1, "Pairpath", "One", ""});
    auto closed = presenter->Show({2, "Pairpath", "Two", ""});
    ASSERT_TRUE(dismissed && closed);
    service->Dismiss(*dismissed);
    presenter->Close(*closed);
    EXPECT_EQ(service->ClosedByClient(), std::vector<std::uint32_t>{*closed});
    presenter->Wait(10s); // returns once the dismissal is in: nothing is left to click
    EXPECT_EQ(presenter->Clickable(), 0);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DesktopPresenterTest, AServiceWithoutActionsShowsTheReminderWithNothingToClick) {
    Start(false);
    ASSERT_TRUE(presenter->Show({1, "Pairpath", "Come back", ""}));
    ASSERT_EQ(service->Notifications().size(), 1u);
    // The presenter leaves the action out when the service does not offer actions, so no click can
    // come and Wait has nothing to wait for.
    EXPECT_TRUE(service->Notifications()[0].Actions.empty());
    EXPECT_EQ(presenter->Clickable(), 0);
    presenter->Wait(10s); // at once
    EXPECT_TRUE(clicks.empty());
}

} // namespace
