#pragma once
// Keeps one reminder pending on the device: an invitation to come back, due notificationTimeMinutes
// after the last level start, home-screen entry, or leaving or returning to the game; each of those
// pushes it back (replacing it under the same id). At start it reports a game opened from a notification
// ("notification_clicked", once) and clears every notification of the game, so the reminder of the last
// run never fires while the player is here. A reminder clicked while the game runs brings the game up
// and is reported the same way, once per click. Texts and timing are the facade's settings, read each
// time.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/notifications/AndroidNotification.h"

namespace RizuvEzarez {

class MobileNotificationManager : public engine::Component {
public:
    static constexpr const char* ChannelId = "default_channel";

    void ScheduleNotification();
    int Identifier() const { return identifier; }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    // Closing the game's window is how a desktop player leaves it: the reminder is pushed back as for a
    // pause.
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    sdk::AndroidNotification BuildReminder() const;
    void RegisterChannel();
    engine::Task<void> ReportOpenedFromNotification();
    void OnNotificationReceived(const sdk::AndroidNotificationIntentData& data);
    void OnNotificationClicked(const sdk::AndroidNotificationIntentData& data);

    sdk::AndroidNotificationChannel defaultNotificationChannel;
    int identifier = -1;
    engine::ListenerId _receivedListener;
    engine::ListenerId _clickedListener;
};

} // namespace RizuvEzarez
