#pragma once
// The popup in which the player rates the game with one to five stars. The level end awaits its answer:
// the chosen number of stars, or nothing when the player declined. For ratings the caller picks (the low
// ones) it thanks the player before it closes. Whatever the ending, the exchange closes it: inside a
// registry popup it hides that popup (and starts afresh at the next request), on its own it destroys its
// object.
// Invariant: submit is operable only once a star is chosen, so a submitted rating is always 1 or more.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/IRatePopup.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace pairpath {

class RateAplicationPopup : public engine::Component, public IRatePopup {
public:
    struct StarEntry {
        engine::Ref<engine::Button> Button;
        // The filled look, shown while the star is part of the chosen rating.
        engine::Ref<engine::GameObject> AspectObject;
    };
    struct Setup {
        std::vector<StarEntry> Stars; // from one star upwards
        engine::Ref<engine::Button> NotNowButton;
        engine::Ref<engine::Button> SubmitNowButton;
        engine::Ref<engine::Text> Text;
        std::string ThankYouText;
    };
    void Configure(Setup setup);

    // Chooses the rating index + 1; an index outside the stars is logged and changes nothing.
    void EnableStars(int index);
    int SelectedStar() const { return _selectedStar; }

    engine::Task<std::optional<int>> RateAsync(std::function<bool(int)> showThankYou,
                                               engine::CancellationToken token) override;

    void Awake() override;

private:
    static engine::Task<std::optional<int>> AnswerAsync(engine::Ref<RateAplicationPopup> self,
                                                        std::function<bool(int)> showThankYou,
                                                        engine::CancellationToken token);
    static engine::Task<> ThankAsync(engine::Ref<RateAplicationPopup> self, engine::CancellationToken token);
    void SetStarsInteractable(bool interactable);
    // No star chosen, the question shown again.
    void Reset();
    // Hides the registry popup holding it, else destroys its own object.
    void Close();

    std::vector<StarEntry> _stars;
    engine::Ref<engine::Button> _notNowButton;
    engine::Ref<engine::Button> _submitNowButton;
    engine::Ref<engine::Text> _text;
    std::string _thankYouText;
    std::string _message;
    int _selectedStar = -1;
};

} // namespace pairpath
