#pragma once
// Shows a due notification to the player and takes it away again. The desktop one talks to the
// freedesktop notification service; tests record what would be shown.
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

struct PresentedNotification {
    std::string Title;
    std::string Text;
    std::string IconPath; // a picture file, or empty for the desktop's default
};

class NotificationPresenter {
public:
    virtual ~NotificationPresenter() = default;
    // The id the desktop gave it, or nothing when it could not be shown.
    virtual std::optional<std::uint32_t> Show(const PresentedNotification& notification) = 0;
    virtual void Close(std::uint32_t desktopId) = 0;
};

} // namespace sdk
