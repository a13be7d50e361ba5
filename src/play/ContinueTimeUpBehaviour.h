#pragma once
// The popup offered when the level time has run out: it tells the player how many extra seconds OK
// grants (half the level's time limit) and, on OK or on the granted reward, adds them and lets the level
// go on. The message and the grant come from one lookup, so the number shown is the number granted.
#include "framework/values/IObservableValue.h"
#include "play/ContinueOffer.h"

#include <optional>

namespace pairpath {

class ContinueTimeUpBehaviour : public ContinueOffer {
public:
    struct Setup {
        engine::Ref<engine::Text> Text;
        Framework::Utility::IObservableValue<int>* CurrentLevel = nullptr; // the level's catalogue position
        engine::Ref<RewardedOffer> WatchAd;
        engine::Ref<engine::Button> OkButton;
        engine::Ref<GamePlayer> Player;
        std::string Message; // one placeholder, {0}, for the seconds
    };

    // Before the object first wakes.
    void Configure(const Setup& setup);

    void WatchedAd() override;
    // The seconds OK grants; none when the level has no difficulty entry.
    std::optional<int> ExtraSeconds() const;

    void Awake() override;
    void OnEnable() override;

private:
    Framework::Utility::IObservableValue<int>* _currentLevel = nullptr;
};

} // namespace pairpath
