/*
 * Keeps one reminder scheduled by choosing the next step from the stored identifier and the status
 * the notification library reports for it. Start, pause and quit all lead to the same scheduling
 * call, which reads the facade's settings afresh. A notification that opened the game or was
 * clicked while it runs leads to one coroutine, which waits for the backend and then logs the
 * event. The listeners live from Start to OnDestroy.
 */
#include "services/MobileNotificationManager.h"

#include "engine/async/Await.h"
#include "engine/async/Time.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "sdk/notifications/LocalNotifications.h"
#include "services/BackendSystem.h"
#include "services/GameInterface.h"
#include "services/GameName.h"

namespace RizuvEzarez {

using sdk::LocalNotifications;
using sdk::NotificationStatus;

void MobileNotificationManager::RegisterChannel() {
    defaultNotificationChannel = sdk::AndroidNotificationChannel{};
    defaultNotificationChannel.Id = ChannelId;
    defaultNotificationChannel.Name = "Default Channel";
    defaultNotificationChannel.Description = "For Generic notifications";
    defaultNotificationChannel.Importance = sdk::Importance::Default;
    LocalNotifications::RegisterNotificationChannel(defaultNotificationChannel);
}

// Needs a live facade; ScheduleNotification has already returned when there is none.
sdk::AndroidNotification MobileNotificationManager::BuildReminder() const {
    const auto* facade = GameInterface::Instance();
    sdk::AndroidNotification reminder;
    reminder.Title = GameName::Replace(facade->mainNotificationTitle);
    reminder.Text = GameName::Replace(facade->mainNotificationMessage);
    reminder.SmallIcon = "icon_small";
    reminder.LargeIcon = "icon_large";
    // The due time counts from the moment of building: with notificationTimeMinutes at 60, a
    // reminder built at 14:00 is due at 15:00, and one rebuilt at 14:20 is due at 15:20.
    reminder.FireTime = LocalNotifications::Now() + std::chrono::minutes(facade->notificationTimeMinutes);
    return reminder;
}

void MobileNotificationManager::ScheduleNotification() {
    const auto* facade = GameInterface::Instance();
    if (!facade) {
        engine::Debug::LogWarning(
            "MobileNotificationManager: no GameInterface; the reminder is not scheduled");
        return;
    }
    if (facade->disableNotifications) {
        return;
    }
    // -1 means this object has not sent a reminder yet. The channel is registered first because
    // the reminder is sent to it by id.
    if (identifier == -1) {
        RegisterChannel();
        identifier = LocalNotifications::SendNotification(BuildReminder(), ChannelId);
        return;
    }
    if (LocalNotifications::CheckScheduledNotificationStatus(identifier) == NotificationStatus::Scheduled) {
        // Reusing the identifier replaces the pending reminder, so its due time moves on and no
        // second one is added.
        LocalNotifications::SendNotificationWithExplicitID(BuildReminder(), ChannelId, identifier);
    } else if (LocalNotifications::CheckScheduledNotificationStatus(identifier) ==
               NotificationStatus::Delivered) {
        LocalNotifications::CancelNotification(identifier);
    } else if (LocalNotifications::CheckScheduledNotificationStatus(identifier) ==
               NotificationStatus::Unknown) {
        identifier = LocalNotifications::SendNotification(BuildReminder(), ChannelId);
    }
}

void MobileNotificationManager::OnNotificationReceived(const sdk::AndroidNotificationIntentData& data) {
    engine::Debug::Log("Notification received: " + std::to_string(data.Id) + " [" + data.Notification.Title +
                       "] [" + data.Notification.Text + "] [" + data.Channel + "]");
}

void MobileNotificationManager::OnNotificationClicked(const sdk::AndroidNotificationIntentData& data) {
    engine::Debug::Log("App was opened with notification " + std::to_string(data.Id));
    if (BackendSystem::Instance()) {
        engine::Forget(ReportOpenedFromNotification());
    }
}

void MobileNotificationManager::Start() {
    // The copy on a duplicate services object (a reloaded first scene) is on its way out: it must not
    // report the opening notification a second time or clear the reminder of the live one.
    auto* own = GetComponent<GameInterface>();
    if (own && own != GameInterface::Instance()) {
        return;
    }
    ScheduleNotification();
    _receivedListener = LocalNotifications::OnNotificationReceived().Add(
        this, [this](const sdk::AndroidNotificationIntentData& data) { OnNotificationReceived(data); });
    _clickedListener = LocalNotifications::OnNotificationClicked().Add(
        this, [this](const sdk::AndroidNotificationIntentData& data) { OnNotificationClicked(data); });
    if (LocalNotifications::GetLastNotificationIntent()) {
        engine::Debug::Log("App was opened with notification");
        if (BackendSystem::Instance()) {
            engine::Forget(ReportOpenedFromNotification());
        }
    }
    // Comes after the launch intent has been read. An identifier set above keeps its value, so the
    // next ScheduleNotification call goes by its status and does not register the channel again.
    LocalNotifications::CancelAllNotifications();
}

// The backend finishes its dependency check a few frames after start; an event sent before that would
// only reach the log, and the opening would never be counted.
engine::Task<void> MobileNotificationManager::ReportOpenedFromNotification() {
    // The wait can outlast this component, so the condition holds a Ref to it and not a bare
    // pointer.
    engine::Ref<MobileNotificationManager> self(this);
    double giveUp = engine::Time::unscaledTime() + 30;
    co_await engine::WaitUntil([self, giveUp] {
        auto* backend = BackendSystem::Instance();
        // Besides an initialized backend, three things end the wait: this component gone, the
        // backend gone, or 30 seconds passed on the unscaled clock, which a time scale of zero
        // does not stop.
        return !self || !backend || backend->IsInitialized() || engine::Time::unscaledTime() > giveUp;
    });
    // Both are checked again because the wait may have ended by one of them going away; after a
    // timeout the event is still sent.
    if (auto* backend = BackendSystem::Instance(); self && backend) {
        backend->AnalyticsLogEvent("notification_clicked");
    }
}

void MobileNotificationManager::OnApplicationPause(bool /*paused*/) {
    ScheduleNotification();
}

void MobileNotificationManager::OnApplicationQuit() {
    ScheduleNotification();
}

void MobileNotificationManager::OnDestroy() {
    LocalNotifications::OnNotificationReceived().Remove(_receivedListener);
    LocalNotifications::OnNotificationClicked().Remove(_clickedListener);
}

} // namespace RizuvEzarez
