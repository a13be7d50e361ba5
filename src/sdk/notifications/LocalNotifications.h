#pragma once
// The local notifications package: channels, and notifications scheduled for a wall-clock time, kept in
// <data>/notifications.json so the schedule outlives the run. A notification whose time has passed is
// delivered: shown through the presenter (the desktop's notification service), raised on
// OnNotificationReceived, and from then on reported as Delivered until it is cancelled. Delivery happens
// while the game runs (checked once a second from the frame loop) and whenever the schedule is looked at,
// so `pairpath --deliver-reminders` from a user timer delivers what fell due while the game was closed.
// A click on a shown notification raises OnNotificationClicked: while the game runs it also brings the
// game's window to the front (the desktop's reports are read every frame); the reminder deliverer waits
// for clicks with WaitForClick and opens the game itself. Ids are positive and never reused within a data
// folder. Main thread only; before Open() nothing is kept and every status is Unavailable.
#include "engine/core/Event.h"
#include "sdk/notifications/AndroidNotification.h"
#include "sdk/notifications/NotificationPresenter.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class LocalNotifications {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Reads the schedule of <folder>/notifications.json. A damaged file is moved aside (".damaged") with
    // a logged error and the schedule starts empty.
    static void Open(const std::filesystem::path& folder);
    static void Close();
    static bool IsOpen();
    // The wall clock (tests pass a fake one; empty restores the system clock).
    static void SetClock(Clock clock);
    static std::chrono::system_clock::time_point Now();
    // Who shows due notifications; the desktop presenter unless replaced.
    static void SetPresenter(std::unique_ptr<NotificationPresenter> presenter);

    static void RegisterNotificationChannel(const AndroidNotificationChannel& channel);
    static std::optional<AndroidNotificationChannel> GetNotificationChannel(const std::string& id);
    // Schedules on a registered channel; the new id, or -1 (logged) when not open or the channel is unknown.
    static int SendNotification(const AndroidNotification& notification, const std::string& channel);
    // Schedules under the given id, replacing whatever had it (scheduled or shown).
    static void SendNotificationWithExplicitID(const AndroidNotification& notification,
                                               const std::string& channel, int id);
    static NotificationStatus CheckScheduledNotificationStatus(int id);
    // Removes a scheduled notification, or takes a shown one out of the tray.
    static void CancelNotification(int id);
    static void CancelAllNotifications();
    // Delivers every notification whose time has come; how many were delivered.
    static int DeliverDue();

    static engine::Event<const AndroidNotificationIntentData&>& OnNotificationReceived();
    // The player clicked a shown notification; raised once per notification, with what it was scheduled as.
    static engine::Event<const AndroidNotificationIntentData&>& OnNotificationClicked();
    // Waits up to maxWait for a click on a notification shown by this process, and returns at the first
    // one; at once when nothing shown can be clicked (no notification service, or one without actions).
    static void WaitForClick(std::chrono::milliseconds maxWait);
    // Shown notifications of this process that a click can still reach.
    static int Clickable();
    // The game was opened from notification `id` (pairpath --notification ID). False (logged) when the
    // schedule knows no such notification.
    static bool OpenedWith(int id);
    static std::optional<AndroidNotificationIntentData> GetLastNotificationIntent();
    // Everything the schedule holds, delivered or not, by id.
    static std::vector<AndroidNotificationIntentData> All();
};

} // namespace sdk
