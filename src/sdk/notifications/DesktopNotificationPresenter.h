#pragma once
// Due notifications as freedesktop notifications (libnotify over D-Bus). Without a session bus or a
// notification service the first failure is logged once and the game carries on: nothing is shown and
// the notification still counts as delivered. It never starts a bus of its own.
#include "sdk/notifications/NotificationPresenter.h"

namespace sdk {

class DesktopNotificationPresenter : public NotificationPresenter {
public:
    DesktopNotificationPresenter();
    ~DesktopNotificationPresenter() override;
    DesktopNotificationPresenter(const DesktopNotificationPresenter&) = delete;
    DesktopNotificationPresenter& operator=(const DesktopNotificationPresenter&) = delete;

    std::optional<std::uint32_t> Show(const PresentedNotification& notification) override;
    void Close(std::uint32_t desktopId) override;

    // A session bus is there to ask: $DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus.
    static bool HasSessionBus();

private:
    bool Ready();
    void Unavailable(const std::string& why);

    bool _initialized = false;
    bool _failed = false;
};

} // namespace sdk
