/*
 * Shows notifications through libnotify and turns the desktop's answers into click callbacks.
 * Show() keeps a handle in _shown only when the service takes actions, because only then can a
 * signal come back for it. Pump() and Wait() run the default GLib context; the signal handlers
 * called from there just queue ids in _clicks and _closed, and AfterDispatch() then releases
 * closed handles and raises the clicks. A failure recorded by Unavailable() turns later Show() and
 * Close() calls into no-ops.
 */
#include "sdk/notifications/DesktopNotificationPresenter.h"

#include "engine/core/Application.h"
#include "engine/log/Debug.h"

#include <cstdlib>
#include <filesystem>
#include <libnotify/notify.h>

namespace sdk {

DesktopNotificationPresenter::DesktopNotificationPresenter() = default;

// Handlers are disconnected before the reference is dropped, since they carry this object as user
// data and must not run on it once it is gone. notify_uninit() runs only if notify_init()
// succeeded.
DesktopNotificationPresenter::~DesktopNotificationPresenter() {
    for (auto& [desktopId, shown] : _shown) {
        g_signal_handlers_disconnect_by_data(shown.Handle, this);
        g_object_unref(shown.Handle);
    }
    if (_initialized) {
        notify_uninit();
    }
}

bool DesktopNotificationPresenter::HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
        return true;
    }
    // An empty variable counts as unset. With XDG_RUNTIME_DIR=/run/user/1000 the test is whether
    // /run/user/1000/bus exists; the error_code overload makes a failed lookup read as false
    // instead of throwing.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ignored);
}

void DesktopNotificationPresenter::Unavailable(const std::string& why) {
    if (!_failed) {
        engine::Debug::LogWarning("Notifications: no desktop notification service (" + why +
                                  "); reminders are kept but not shown");
    }
    // Nothing sets this back, so one refused notification ends showing for the life of the
    // presenter. Pump() and Wait() test _initialized instead and go on serving handles already
    // shown.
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

// A service without actions shows the reminder all the same; it just can't open the game.
bool DesktopNotificationPresenter::TakesActions() {
    if (!_actions) {
        // Asked once and cached in _actions, as the question goes to the service over D-Bus. If
        // the query fails the list is null, the loop is skipped and the cached answer is no. The
        // list and its strings belong to the caller, hence the full free.
        GList* capabilities = notify_get_server_caps();
        bool actions = false;
        for (GList* entry = capabilities; entry != nullptr; entry = entry->next) {
            actions = actions || std::string_view(static_cast<const char*>(entry->data)) == "actions";
        }
        g_list_free_full(capabilities, g_free);
        _actions = actions;
    }
    return *_actions;
}

std::optional<std::uint32_t> DesktopNotificationPresenter::Show(const PresentedNotification& notification) {
    if (!Ready()) {
        return std::nullopt;
    }
    NotifyNotification* shown =
        notify_notification_new(notification.Title.c_str(), notification.Text.c_str(),
                                notification.IconPath.empty() ? nullptr : notification.IconPath.c_str());
    const bool clickable = TakesActions();
    if (clickable) {
        // "default" is the action key that the desktop notification standard ties to a click on
        // the notification itself.
        notify_notification_add_action(shown, "default", "Play", &DesktopNotificationPresenter::OnAction,
                                       this, nullptr);
        g_signal_connect(shown, "closed", G_CALLBACK(&DesktopNotificationPresenter::OnClosed), this);
    }
    GError* error = nullptr;
    std::optional<std::uint32_t> id;
    if (notify_notification_show(shown, &error)) {
        gint desktopId = 0;
        // The service assigns the id during the show call, so it can be read only after that
        // succeeded.
        g_object_get(shown, "id", &desktopId, nullptr);
        id = static_cast<std::uint32_t>(desktopId);
    } else {
        Unavailable(error ? error->message : "the service refused it");
        g_clear_error(&error);
    }
    // Only a clickable notification needs a live handle to receive signals. Letting go of the
    // others leaves them on the desktop, and Close() can still reach them through the returned id.
    if (id && clickable) {
        _shown[*id] = Shown{shown, notification.Id, false};
    } else {
        g_signal_handlers_disconnect_by_data(shown, this);
        g_object_unref(shown);
    }
    return id;
}

void DesktopNotificationPresenter::Close(std::uint32_t desktopId) {
    // Zero stands for a notification that got no desktop id.
    if (desktopId == 0 || !Ready()) {
        return;
    }
    GError* error = nullptr;
    if (auto found = _shown.find(desktopId); found != _shown.end()) {
        if (!notify_notification_close(found->second.Handle, &error)) {
            g_clear_error(&error);
        }
        // The handle is dropped even if the close call failed. This erases the entry that found
        // points to, so found must not be used afterwards.
        Forget(desktopId);
        return;
    }
    // The service closes by id, so a notification shown by an earlier run (or by the reminder timer) can be
    // taken away too.
    NotifyNotification* handle = notify_notification_new("", nullptr, nullptr);
    g_object_set(handle, "id", static_cast<gint>(desktopId), nullptr);
    if (!notify_notification_close(handle, &error)) {
        g_clear_error(&error); // already gone from the tray: nothing to do
    }
    g_object_unref(handle);
}

int DesktopNotificationPresenter::Clickable() const {
    int count = 0;
    for (const auto& [desktopId, shown] : _shown) {
        // A clicked entry stays in the map until it is closed but no longer counts: with three
        // shown and one of them clicked the result is 2.
        count += shown.Clicked ? 0 : 1;
    }
    return count;
}

DesktopNotificationPresenter::Shown* DesktopNotificationPresenter::Find(NotifyNotification* handle) {
    // Signals bring only the handle while the map is keyed by desktop id, hence the linear search.
    for (auto& [desktopId, shown] : _shown) {
        if (shown.Handle == handle) {
            return &shown;
        }
    }
    return nullptr;
}

void DesktopNotificationPresenter::OnAction(NotifyNotification* handle, char* /*action*/, void* self) {
    auto& presenter = *static_cast<DesktopNotificationPresenter*>(self);
    Shown* shown = presenter.Find(handle);
    // The service may report a second click before it closes the notification: one opening is enough.
    if (shown == nullptr || shown->Clicked) {
        return;
    }
    shown->Clicked = true;
    // Queues the scheduler's notification id, whereas OnClosed() queues the desktop id that keys
    // _shown.
    presenter._clicks.push_back(shown->Id);
}

// Its handle is let go only after the dispatch that brought this signal has returned.
void DesktopNotificationPresenter::OnClosed(NotifyNotification* handle, void* self) {
    auto& presenter = *static_cast<DesktopNotificationPresenter*>(self);
    for (const auto& [desktopId, shown] : presenter._shown) {
        if (shown.Handle == handle) {
            presenter._closed.push_back(desktopId);
        }
    }
}

void DesktopNotificationPresenter::Forget(std::uint32_t desktopId) {
    auto found = _shown.find(desktopId);
    if (found == _shown.end()) {
        return;
    }
    g_signal_handlers_disconnect_by_data(found->second.Handle, this);
    g_object_unref(found->second.Handle);
    _shown.erase(found);
}

void DesktopNotificationPresenter::AfterDispatch() {
    // Both lists are moved to locals before use, so a click handler that calls back into the
    // presenter cannot alter the list being walked. Closed handles go first without losing a
    // click: if notification 5, shown as desktop id 42, was clicked and closed in one dispatch,
    // entry 42 is erased and RaiseClicked(5) still runs.
    auto closed = std::move(_closed);
    _closed.clear();
    for (auto desktopId : closed) {
        Forget(desktopId);
    }
    auto clicks = std::move(_clicks);
    _clicks.clear();
    for (int id : clicks) {
        RaiseClicked(id);
    }
}

void DesktopNotificationPresenter::Pump() {
    if (!_initialized) {
        return;
    }
    // FALSE means do not block: the loop handles what is already pending and ends when nothing is
    // left.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    AfterDispatch();
}

void DesktopNotificationPresenter::Wait(std::chrono::milliseconds maxWait) {
    if (!_initialized) {
        return;
    }
    // The steady clock keeps the limit right when the wall clock is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + maxWait;
    bool clicked = false;
    while (!clicked && Clickable() > 0) {
        // Recomputed each round, because an iteration may end for something other than a click.
        // With a limit of 10000 ms and a close report after 4000 ms, the next timer gets at most
        // 6000 ms. A rest below one millisecond truncates to 0 and ends the wait.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) {
            break;
        }
        // A timer of our own bounds the blocking iteration; it is gone again whether it fired or not.
        GSource* timer = g_timeout_source_new(static_cast<guint>(left.count()));
        g_source_set_callback(
            timer, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(timer, nullptr);
        g_main_context_iteration(nullptr, TRUE);
        g_source_destroy(timer);
        g_source_unref(timer);
        // Must be read before AfterDispatch(), which empties _clicks.
        clicked = !_clicks.empty();
        AfterDispatch();
    }
}

} // namespace sdk
