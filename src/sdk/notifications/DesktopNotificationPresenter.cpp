/*
 * Shows and closes desktop notifications through libnotify, which is started on the first call
 * that needs it. Show and Close both pass through Ready, and a failure to start or to show sets a
 * flag that turns later calls into no-ops for the life of the object. Show returns the id the
 * service gave, which the caller keeps for Close.
 */
#include "sdk/notifications/DesktopNotificationPresenter.h"

#include "engine/core/Application.h"
#include "engine/log/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <libnotify/notify.h>

namespace sdk {

DesktopNotificationPresenter::DesktopNotificationPresenter() = default;

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
    // Only a library this object started is shut down.
    if (_initialized) {
        notify_uninit();
    }
}

bool DesktopNotificationPresenter::HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

void DesktopNotificationPresenter::Unavailable(const std::string& why) {
    if (!_failed) {
        engine::Debug::LogWarning("Notifications: no desktop notification service (" + why +
                                  "); reminders are kept but not shown");
    }
    // Set for good: there is no retry, which also keeps the warning to one.
    _failed = true;
}

bool DesktopNotificationPresenter::Ready() {
    if (_failed) {
        return false;
    }
    if (!_initialized) {
        // Without a bus libnotify would try to start one through X11; a game must not spawn daemons.
        if (!HasSessionBus()) {
            Unavailable("no session bus");
            return false;
        }
        std::string name(engine::Application::ProductName());
        if (!notify_init(name.c_str())) {
            Unavailable("libnotify did not start");
            return false;
        }
        _initialized = true;
    }
    return true;
}

std::optional<std::uint32_t> DesktopNotificationPresenter::Show(const PresentedNotification& notification) {
    if (!Ready()) {
        return std::nullopt;
    }
    NotifyNotification* shown =
        notify_notification_new(notification.Title.c_str(), notification.Text.c_str(),
                                notification.IconPath.empty() ? nullptr : notification.IconPath.c_str());
    // GLib requires the error pointer to start as null; it is filled only on failure.
    GError* error = nullptr;
    std::optional<std::uint32_t> id;
    if (notify_notification_show(shown, &error)) {
        gint desktopId = 0;
        // The service assigns the id during the show call, so it is read afterwards.
        g_object_get(shown, "id", &desktopId, nullptr);
        id = static_cast<std::uint32_t>(desktopId);
    } else {
        Unavailable(error ? error->message : "the service refused it");
        g_clear_error(&error);
    }
    // Frees the local object only; the notification stays on the desktop.
    g_object_unref(shown);
    return id;
}

void DesktopNotificationPresenter::Close(std::uint32_t desktopId) {
    // Id 0 means nothing was shown, and testing it first avoids starting libnotify for nothing.
    if (desktopId == 0 || !Ready()) {
        return;
    }
    // The service closes by id, so a notification shown by an earlier run (or by the reminder timer) can be
    // taken away too.
    NotifyNotification* handle = notify_notification_new("", nullptr, nullptr);
    // Setting the id makes this empty notification stand for the one already on the desktop.
    g_object_set(handle, "id", static_cast<gint>(desktopId), nullptr);
    GError* error = nullptr;
    if (!notify_notification_close(handle, &error)) {
        g_clear_error(&error); // already gone from the tray: nothing to do
    }
    g_object_unref(handle);
}

} // namespace sdk
