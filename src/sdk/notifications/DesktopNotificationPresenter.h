#pragma once
// Due notifications as freedesktop notifications (libnotify over D-Bus). Where the notification service
// takes actions, each one carries a default action ("Play"), which a click on it invokes; the click comes
// back through the GLib main context that Pump() and Wait() run, and reaches the click handler once. Without
// a session bus or a notification service the first failure is logged once and the game carries on: nothing
// is shown and the notification still counts as delivered. It never starts a bus of its own.
#include "sdk/notifications/NotificationPresenter.h"

#include <map>
#include <vector>

typedef struct _NotifyNotification NotifyNotification;

namespace sdk {

class DesktopNotificationPresenter : public NotificationPresenter {
public:
    DesktopNotificationPresenter();
    ~DesktopNotificationPresenter() override;
    DesktopNotificationPresenter(const DesktopNotificationPresenter&) = delete;
    DesktopNotificationPresenter& operator=(const DesktopNotificationPresenter&) = delete;

    std::optional<std::uint32_t> Show(const PresentedNotification& notification) override;
    void Close(std::uint32_t desktopId) override;
    void Pump() override;
    void Wait(std::chrono::milliseconds maxWait) override;
    int Clickable() const override;

    // A session bus is there to ask: $DBUS_SESSION_BUS_ADDRESS or $XDG_RUNTIME_DIR/bus.
    static bool HasSessionBus();

private:
    // One notification shown with actions, kept until the desktop closes it or it is clicked.
    struct Shown {
        NotifyNotification* Handle = nullptr;
        int Id = 0;
        bool Clicked = false;
    };

    bool Ready();
    void Unavailable(const std::string& why);
    bool TakesActions();
    void Forget(std::uint32_t desktopId);
    void AfterDispatch();
    Shown* Find(NotifyNotification* handle);
    static void OnAction(NotifyNotification* handle, char* action, void* self);
    static void OnClosed(NotifyNotification* handle, void* self);

    bool _initialized = false;
    bool _failed = false;
    std::optional<bool> _actions;
    std::map<std::uint32_t, Shown> _shown; // by desktop id
    // Reported during a dispatch, acted on after it: a click handler may close the very notification.
    std::vector<std::uint32_t> _closed;
    std::vector<int> _clicks;
};

} // namespace sdk
