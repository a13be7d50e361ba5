/*
 * Scheduled notifications are kept in a folder and handed to a presenter when their time comes,
 * and these tests drive that with a clock they move by hand. The fixture installs the clock and a
 * recording presenter, opens the schedule and registers a channel; each test then sends reminders,
 * advances the time and looks at the recorded titles. Delivery happens when it is asked for, when
 * a status is queried, or from the engine's frame loop. All of it is static state, so the fixture
 * undoes it after each test.
 */
#include "sdk/notifications/LocalNotifications.h"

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
        // The clock reads the member at each call, so adding to it moves time for the whole
        // schedule. Clock and presenter are in place before Open, so opening already works with
        // them.
        LocalNotifications::SetClock([this] { return now; });
        LocalNotifications::SetPresenter(std::make_unique<testing_support::RecordingPresenter>(&shown));
        LocalNotifications::Open(folder.Path());
        LocalNotifications::RegisterNotificationChannel({.Id = "default_channel", .Name = "Default Channel"});
    }
    void TearDown() override {
        // The schedule is closed first, while its clock and presenter still exist. Both refer to
        // members of this fixture and must be removed before it is destroyed.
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
    engine::LogCapture log;
};

TEST_F(LocalNotificationsTest, TheScheduleOutlivesTheRunAndIdsAreNotReused) {
    int id = LocalNotifications::SendNotification(Reminder(1440min), "default_channel");
    EXPECT_GT(id, 0);
    LocalNotifications::Close();
    LocalNotifications::Open(folder.Path());
    // The status comes from the file, since the schedule was closed in between. The channel, by
    // contrast, is not registered again, and the later send still finds it.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    ASSERT_EQ(LocalNotifications::All().size(), 1u);
    EXPECT_EQ(LocalNotifications::All()[0].Notification.FireTime, now + 1440min);
    LocalNotifications::CancelNotification(id);
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    // The schedule is empty again after the cancel, yet the new id is higher: numbering continues
    // instead of starting from the ids in use.
    EXPECT_GT(LocalNotifications::SendNotification(Reminder(10min), "default_channel"), id);
}

TEST_F(LocalNotificationsTest, ADueNotificationIsDeliveredOnceAndShownUntilCancelled) {
    int id = LocalNotifications::SendNotification(Reminder(10min), "default_channel");
    std::vector<int> received;
    LocalNotifications::OnNotificationReceived().Add(
        [&](const sdk::AndroidNotificationIntentData& d) { received.push_back(d.Id); });
    now += 9min;
    EXPECT_EQ(LocalNotifications::DeliverDue(), 0);
    now += 1min;
    // The due time is reached exactly at 10 minutes, and equality counts as due. Querying the
    // status performs the delivery, which is why DeliverDue then finds nothing more to do.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
    EXPECT_EQ(LocalNotifications::DeliverDue(), 0);
    EXPECT_EQ(shown.Titles, std::vector<std::string>{"Come back"});
    EXPECT_EQ(received, std::vector<int>{id});
    LocalNotifications::CancelAllNotifications();
    EXPECT_EQ(shown.Closed, std::vector<std::uint32_t>{1});
}

TEST_F(LocalNotificationsTest, AnExplicitIdReplacesTheNotificationAndItsTime) {
    int id = LocalNotifications::SendNotification(Reminder(1440min, "old"), "default_channel");
    // Moving the clock between the two sends makes the fire times differ by ten minutes, so the
    // check shows that the time was replaced along with the title.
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
    // A closed schedule answers Unavailable, which is distinct from the Unknown given for an id
    // that an open one does not hold.
    EXPECT_EQ(LocalNotifications::CheckScheduledNotificationStatus(1), NotificationStatus::Unavailable);
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsKeptAsideAndStartsEmpty) {
    // The schedule is closed before its file is overwritten, so the broken text is what the next
    // Open reads.
    LocalNotifications::Close();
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
    // Engine time and the notification clock are separate: two seconds of frames pass, but the
    // clock stands still and nothing falls due. Once it moves, 1.5 seconds of frames are enough
    // for the loop to notice.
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
    // The values are copied into strings because the pointers from getenv may not survive
    // unsetenv. An unset variable is saved as empty and stays unset at the end.
    std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    engine::LogCapture log;
    sdk::DesktopNotificationPresenter presenter;
    // The checks use EXPECT, not ASSERT, so a failure does not skip restoring the environment
    // below.
    EXPECT_FALSE(sdk::DesktopNotificationPresenter::HasSessionBus());
    EXPECT_FALSE(presenter.Show({"Pairpath", "Come back", ""}));
    EXPECT_FALSE(presenter.Show({"Pairpath", "Come back", ""}));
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
