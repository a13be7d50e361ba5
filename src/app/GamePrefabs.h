#pragma once
// The game scene's templates, as an editor would author them on the 1080 x 1920 page: a popup (a dimmed
// overlay and a rounded card with a title, a message and a column of buttons), a menu button with its
// click sound, an aid button (a round button with its name and a badge counting what the player holds),
// and the top bar's pieces.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace sdk {
class Popup;
}

namespace pairpath {

struct GamePrefabs {
    static constexpr engine::Color Overlay{0.02f, 0.03f, 0.07f, 0.72f};
    // How far a popup's overlay and a screen's backdrop reach beyond the page, in page units: more than
    // any window shape the canvas allows.
    static constexpr float OverlayReach = 10000;

    // A popup under `parent`, hidden, registered under `name` once the scene wakes; its card holds the
    // title and the message. The returned card gets the buttons.
    struct PopupParts {
        sdk::Popup* Popup = nullptr;
        engine::GameObject* Content = nullptr;
        engine::GameObject* Card = nullptr;
        engine::Text* Message = nullptr;
    };
    static PopupParts MakePopup(engine::GameObject* parent, const std::string& name, const std::string& title,
                                float cardHeight);

    // The opening of every popup: its card grows into place with a little overshoot each time it is shown
    // (the popup fades its content in meanwhile).
    static constexpr float OpenSeconds = 0.3f;
    static void AddOpenEffect(engine::GameObject* card);

    // A wide button on a card, `top` units below the card's top edge; its label is its first child.
    static engine::Button* MenuButton(engine::GameObject* card, const std::string& name,
                                      const std::string& label, float top, engine::Color color);

    // A round aid button centred at `centre` of the page, with its name below the disc and a count badge
    // (the returned badge object) at the disc's upper right.
    struct AidParts {
        engine::Button* Button = nullptr;
        engine::GameObject* Badge = nullptr;
        engine::Text* Count = nullptr;
    };
    static AidParts AidButton(engine::GameObject* page, const std::string& name, const std::string& label,
                              engine::Vector2 centre, engine::Color color);

    // Gives every button under the object the click sound.
    static void AddClickSounds(engine::GameObject* root);
};

} // namespace pairpath
