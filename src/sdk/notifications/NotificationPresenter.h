#pragma once
// Shows a due notification to the player, takes it away again, and tells of a click on it. The desktop
// one talks to the freedesktop notification service; tests record what would be shown. A click reaches
// the click handler only from Pump() or Wait(), on the thread that calls them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk {

struct PresentedNotification {
    int Id = 0; // the schedule's id, handed back on a click
    std::string Title;
    std::string Text;
    std::string IconPath; // a picture file, or empty for the desktop's default
};

class NotificationPresenter {
public:
    using ClickHandler = std::function<void(int notificationId)>;

    virtual ~NotificationPresenter() = default;
    // The id the desktop gave it, or nothing when it could not be shown.
    virtual std::optional<std::uint32_t> Show(const PresentedNotification& notification) = 0;
    virtual void Close(std::uint32_t desktopId) = 0;

    // Dispatches what the desktop reported since the last call; never blocks.
    virtual void Pump() {}
    // Waits up to maxWait for the desktop's reports and dispatches them; returns at the first click, or
    // at once when none of the notifications shown can still be clicked.
    virtual void Wait(std::chrono::milliseconds /*maxWait*/) {}
    // Shown notifications that a click can still reach.
    virtual int Clickable() const { return 0; }

    void SetClickHandler(ClickHandler handler) { _clicked = std::move(handler); }

protected:
    void RaiseClicked(int notificationId) const {
        if (_clicked) {
            _clicked(notificationId);
        }
    }

private:
    ClickHandler _clicked;
};

} // namespace sdk
