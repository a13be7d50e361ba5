#pragma once
// Stands in for the desktop's notification service: records the titles it is asked to show (giving
// them desktop ids 1, 2, ...) and the ids it is asked to close, and plays a player's click on one. Header
// only: it is used by the test programs that link the notifications package.
#include "sdk/notifications/NotificationPresenter.h"

#include <string>
#include <vector>

namespace testing_support {

struct ShownNotifications {
    std::vector<std::string> Titles;
    std::vector<int> Ids; // the schedule's, by desktop id - 1
    std::vector<std::uint32_t> Closed;
};

class RecordingPresenter : public sdk::NotificationPresenter {
public:
    explicit RecordingPresenter(ShownNotifications* shown) : _shown(shown) {}
    std::optional<std::uint32_t> Show(const sdk::PresentedNotification& notification) override {
        _shown->Titles.push_back(notification.Title);
        _shown->Ids.push_back(notification.Id);
        return static_cast<std::uint32_t>(_shown->Titles.size());
    }
    void Close(std::uint32_t desktopId) override { _shown->Closed.push_back(desktopId); }
    // The player clicks what was shown under this desktop id.
    void Click(std::uint32_t desktopId) const { RaiseClicked(_shown->Ids.at(desktopId - 1)); }

private:
    ShownNotifications* _shown;
};

} // namespace testing_support
