#pragma once
// What follows the level-end show: at the listed level numbers it asks the player to rate the game (once
// per install on Android and on the desktop, which count as the Android build; on iOS the platform's own
// review request decides), and it tells the services facade that the player moves on to the next level.
// A rating of 4 or 5 opens the game's store page; any rating records "RateAppShown", so the request does
// not come again. Declining records nothing, so the request comes again at the next listed level.
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"

#include <string>
#include <vector>

namespace pairpath {

class DisplayRewardBehaviour;

class EndScreenPopups : public engine::Component {
public:
    static constexpr const char* RateAppShownKey = "RateAppShown";

    struct Setup {
        engine::Ref<DisplayRewardBehaviour> Display;
        Framework::Utility::IObservableValue<int>* SelectedLevelIndex = nullptr;
        std::string RateAppPopupName;
        std::vector<int> RateUsLevels{2, 7}; // level numbers, from 1
    };
    void Configure(Setup setup);

    // Listener of the level-end show's Animated.
    void Animated();
    // True when a popup was opened.
    bool HandlePopups();
    bool CanShowRate() const;
    // The store page of this build: "market://details?id=" and the application identifier.
    static std::string StoreAddress();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> RateApp();
    engine::Task<> AndroidPopup();

    engine::Ref<DisplayRewardBehaviour> _displayRewardBehaviour;
    Framework::Utility::IObservableValue<int>* _selectedLevelIndex = nullptr;
    std::string _rateAppPopupName;
    std::vector<int> _rateUsLevels;
};

} // namespace pairpath
