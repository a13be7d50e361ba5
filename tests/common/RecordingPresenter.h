#pragma once
// Stands in for the desktop's notification service: records the titles it is asked to show (giving
// them desktop ids 1, 2, ...) and the ids it is asked to close. Header only: it is used by the test
// programs that link the notifications package.
#include "sdk/notifications/NotificationPresenter.h"

#include <string>
#include <vector>

namespace testing_support {

struct ShownNotifications {
    std::vector<std::string> Titles;
    std::vector<std::uint32_t> Closed;
};

class RecordingPresenter : public sdk::NotificationPresenter {
public:
    explicit RecordingPresenter(ShownNotifications* shown) : _shown(shown) {}
    std::optional<std::uint32_t> Show(const sdk::PresentedNotification& notification) override {
        _shown->Titles.push_back(notification.Title);
        return static_cast<std::uint32_t>(_shown->Titles.size());
    }
    void Close(std::uint32_t desktopId) override { _shown->Closed.push_back(desktopId); }

private:
    ShownNotifications* _shown;
};

} // namespace testing_support
