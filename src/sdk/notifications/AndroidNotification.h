#pragma once
// The records of the local notifications package: a channel, a notification, the status of a scheduled
// one and the data of a notification that reached the game. Times are wall-clock times: a reminder is
// due at a moment of the player's day, not after so many frames.
#include <chrono>
#include <cstdint>
#include <string>

namespace sdk {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

struct AndroidNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    sdk::Importance Importance = sdk::Importance::Default;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
};

struct AndroidNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::chrono::system_clock::time_point FireTime;
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

struct AndroidNotificationIntentData {
    int Id = 0;
    std::string Channel;
    AndroidNotification Notification;
};

} // namespace sdk
