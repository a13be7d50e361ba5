/*
 * Assembles popups and buttons from plain game objects and returns the parts that callers still
 * have to wire. A popup has a root that carries sdk::Popup and stays active, and below it a
 * content object with the overlay and the card, which is switched off at the end. Buttons come
 * without actions or sounds: callers add the actions, and AddClickSounds goes over the finished
 * tree once for the sounds.
 */
#include "app/GamePrefabs.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupClickArea.h"
#include "ui/AudioButton.h"
#include "ui/OnShowFX.h"

#include <functional>

namespace pairpath {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// Dark ink reads on the bright accent faces, light ink on the slate ones (the pause popup's settings).
engine::Color InkFor(engine::Color face) {
    // The weights follow the eye's sensitivity and add up to 1, so white gives 1.0 and gets dark
    // ink. A slate of 0.2, 0.25, 0.35 gives about 0.25 and gets light ink, as does a face at
    // exactly 0.5.
    const float brightness = 0.299f * face.r + 0.587f * face.g + 0.114f * face.b;
    return brightness > 0.5f ? Palette::Dark : Palette::Ink;
}

} // namespace

GamePrefabs::PopupParts GamePrefabs::MakePopup(GameObject* parent, const std::string& name,
                                               const std::string& title, float cardHeight) {
    PopupParts parts;
    // The object is called name + "Popup" while the registry knows the plain name. Code that
    // searches the page, as GameNavigation does for its first game popup, needs the longer one.
    auto* root = Stretched(parent, name + "Popup");
    auto* content = Stretched(root, "Content");
    auto* fade = content->AddComponent<engine::CanvasGroup>();

    // The overlay takes every tap meant for what lies under the popup, and dims the whole window: it
    // reaches far beyond the page, which a landscape window shows only part of.
    auto* overlay = Stretched(content, "Overlay");
    // On a page 1080 wide the overlay becomes 21080 wide, 10000 more on each side.
    overlay->transform().SetOffsetMin({-OverlayReach, -OverlayReach});
    overlay->transform().SetOffsetMax({OverlayReach, OverlayReach});
    AddImage(overlay, Overlay);

    // Centred on the page, so it grows out of its middle when shown.
    auto* card = GameObject::Create("Card", content);
    auto& rect = card->transform();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {860, cardHeight};
    AddPanel(card, Palette::Panel);
    AddLabel(PlaceTopCentre(card, "Title", 50, {780, 90}), title, 64, TextAnchor::MiddleCenter,
             Palette::Gold);
    auto* message = AddLabel(PlaceTopCentre(card, "Message", 160, {760, 200}), "", 40,
                             TextAnchor::UpperCenter, Palette::Ink);
    message->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;

    // The card's growth is its own show effect, not the popup's.
    AddOpenEffect(card);
    auto* popup = root->AddComponent<sdk::Popup>();
    popup->Configure({name, content, fade, nullptr});
    for (auto [object, area] :
         {std::pair{overlay, sdk::Popup::Area::Overlay}, std::pair{card, sdk::Popup::Area::Container}}) {
        // Both areas report to the same popup, and Kind tells a tap beside the card from a tap on
        // it. A popup can so close on the first without closing on the second.
        auto* click = object->AddComponent<sdk::PopupClickArea>();
        click->Owner = popup;
        click->Kind = area;
    }
    // Only the content is switched off. The root stays active, so the Popup component can wake and
    // register while nothing is shown.
    content->SetActive(false);
    parts.Popup = popup;
    parts.Content = content;
    parts.Card = card;
    parts.Message = message;
    return parts;
}

void GamePrefabs::AddOpenEffect(GameObject* card) {
    OnShowFX::Module grow;
    grow.mode = OnShowFX::Mode::Scale;
    grow.duration = OpenSeconds;
    grow.ease = engine::Ease::OutBack;
    grow.useStartValue = true;
    grow.startValue = {0.85f, 0.85f, 1};
    grow.endValue = {1, 1, 1};
    // Remembered so that a card which was inactive before stays inactive afterwards.
    const bool active = card->activeSelf();
    card->SetActive(false); // the effect wakes with its module
    card->AddComponent<OnShowFX>()->modules = {grow};
    card->SetActive(active);
}

engine::Button* GamePrefabs::MenuButton(GameObject* card, const std::string& name, const std::string& label,
                                        float top, engine::Color color) {
    auto* object = PlaceTopCentre(card, name, top, {620, 130});
    auto* face = AddPanel(object, color);
    auto* button = object->AddComponent<engine::Button>();
    button->targetGraphic = face;
    AddLabel(Stretched(object, "Label"), label, 52, TextAnchor::MiddleCenter, InkFor(color));
    return button;
}

GamePrefabs::AidParts GamePrefabs::AidButton(GameObject* page, const std::string& name,
                                             const std::string& label, engine::Vector2 centre,
                                             engine::Color color) {
    AidParts parts;
    auto* root = Centre(page, name, centre, {220, 220});
    // Positions count from the parent's top-left corner: the disc spans 25 to 195 across and 5 to
    // 175 down in the 220 square.
    auto* disc = Centre(root, "Disc", {110, 90}, {170, 170});
    auto* face = AddImage(disc, color, engine::BuiltinSprites::Circle());
    parts.Button = disc->AddComponent<engine::Button>();
    parts.Button->targetGraphic = face;
    AddLabel(Stretched(disc, "Label"), label, 34, TextAnchor::MiddleCenter, Palette::Dark);

    // On the disc, so it hides with the button.
    parts.Badge = Centre(disc, "Badge", {155, 15}, {70, 70});
    AddImage(parts.Badge, Palette::Pink, engine::BuiltinSprites::Circle(), false);
    parts.Count = AddLabel(Stretched(parts.Badge, "Count"), "0", 36, TextAnchor::MiddleCenter, Palette::Dark);
    return parts;
}

// Walks the tree without testing the active state, so buttons in hidden popups are reached too.
// Buttons that already have the sound are skipped, so a second run adds nothing; buttons made
// after the run get none.
void GamePrefabs::AddClickSounds(GameObject* root) {
    std::function<void(GameObject&)> visit = [&visit](GameObject& object) {
        if (object.GetComponent<engine::Button>() != nullptr &&
            object.GetComponent<AudioButton>() == nullptr) {
            object.AddComponent<AudioButton>();
        }
        for (const auto& child : object.children()) {
            visit(*child);
        }
    };
    visit(*root);
}

} // namespace pairpath
