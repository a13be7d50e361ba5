/*
 * Assembles the menus around the levels as trees of objects under a given parent. Both full
 * screens begin with MakeScreen and both smaller popups with GamePrefabs::MakePopup, and the
 * builders then add controls to the content or card they got back. What a button does comes from
 * the caller's functions or, for back, close and stay, is hiding its own popup. The builders
 * return the popup, along with the parts the caller still has to fill where there are some.
 * Nothing here shows a popup.
 */
#include "app/StartPrefabs.h"

#include "app/GamePrefabs.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Gradient.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/localization/LocalizedTextNames.h"
#include "levels/ImageSetElement.h"
#include "levels/ImageSetPanel.h"
#include "sdk/ui/Popup.h"
#include "ui/UISimpleParticleSystem.h"

#include <utility>

namespace pairpath {

namespace {

using engine::BuiltinSprites;
using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using Names = Framework::Utility::LocalizedTextNames;

// A row is 92 high and a preview 74, which leaves 9 above and below; the strip's offset in
// PictureSetRow relies on it.
constexpr float PictureRowHeight = 92;
constexpr float PreviewSide = 74;

struct ScreenParts {
    sdk::Popup* Popup = nullptr;
    GameObject* Content = nullptr;
};

// A full-screen popup: the content fades, the backdrop takes every tap meant for the level below.
ScreenParts MakeScreen(GameObject* parent, const char* name) {
    auto* root = Stretched(parent, std::string(name) + "Screen");
    auto* content = Stretched(root, "Content");
    auto* fade = content->AddComponent<engine::CanvasGroup>();
    auto* backdrop = Stretched(content, "Backdrop");
    // The corners are pushed out in opposite directions, so the backdrop is 2 × OverlayReach wider
    // and taller than the content.
    backdrop->transform().SetOffsetMin({-GamePrefabs::OverlayReach, -GamePrefabs::OverlayReach});
    backdrop->transform().SetOffsetMax({GamePrefabs::OverlayReach, GamePrefabs::OverlayReach});
    AddImage(backdrop, Palette::Background);
    auto* popup = root->AddComponent<sdk::Popup>();
    popup->Configure({name, content, fade, nullptr});
    // Only the content is switched off; the root that carries the Popup is left active.
    content->SetActive(false);
    return {popup, content};
}

// One star of 26 × 26; its image takes no rays, so a star drifting over a button can't catch its
// tap.
engine::Prefab Glitter() {
    return {"Glitter", [](GameObject& root) {
                root.transform().sizeDelta = {26, 26};
                AddImage(&root, Color::White(), BuiltinSprites::Star(), false);
            }};
}

// Stars drifting up behind the start screen, across the page and the window beyond it.
void AddGlitter(GameObject* content) {
    // The page's middle is (540, 960), and a width of 2800 reaches 1400 to either side: 860 past
    // each edge of the 1080 page. The height is the page's own.
    auto* area = Centre(content, "Glitter", {540, 960}, {2800, 1920});
    auto* particles = area->AddComponent<UISimpleParticleSystem>();
    particles->spawnImage = Glitter();
    particles->spawnPause = 4;
    particles->spawnAmount = 72;
    particles->randomLife = {5, 9};
    particles->randomGravity = {160, 420};
    particles->randomColor =
        engine::Gradient({{Palette::Gold, 0}, {Palette::Teal, 0.5f}, {Palette::Pink, 1}}, {{1, 0}, {1, 1}});
    // A star starts at 0.55 opacity and has faded to nothing at the end of its life, so it doesn't
    // vanish abruptly.
    particles->alphaCurve = engine::AnimationCurve::EaseInOut(0, 0.55f, 1, 0);
}

engine::Button* MenuButton(GameObject* parent, const char* name, std::string_view text, float top, Color face,
                           Color ink, const std::function<void()>& pressed) {
    auto* o = PlaceTopCentre(parent, name, top, {640, 140});
    return AddTextButton(o, text, face, ink, 54, pressed);
}

void AddTitle(GameObject* content) {
    AddImage(PlaceTopCentre(content, "Mark", 250, {230, 230}), Palette::Gold, BuiltinSprites::Star(), false);
    auto* title = AddLabel(PlaceTopCentre(content, "Title", 500, {1000, 190}), "Pairpath", 170,
                           TextAnchor::MiddleCenter, Palette::Ink);
    title->fontStyle = engine::Text::FontStyle::Bold;
}

} // namespace

StartPrefabs::StartParts StartPrefabs::StartScreen(GameObject* parent, const StartScreenWiring& wiring) {
    auto screen = MakeScreen(parent, StartScreenName);
    // Added before the title and the buttons, so that it comes right after the backdrop among the
    // content's children and is drawn behind them.
    AddGlitter(screen.Content);
    AddTitle(screen.Content);

    StartParts parts;
    parts.Popup = screen.Popup;
    // The play button names the level it plays.
    auto* play = PlaceTopCentre(screen.Content, "Play", 800, {720, 200});
    AddPanel(play, Palette::Gold, 1.4f);
    auto* button = play->AddComponent<engine::Button>();
    button->onClick.Add(wiring.Play);
    auto* caption = AddLocalizedLabel(Place(play, "Caption", {0, 18}, {720, 110}), Names::Play, 78,
                                      TextAnchor::MiddleCenter, Palette::Dark);
    caption->fontStyle = engine::Text::FontStyle::Bold;
    // Left empty here; the caller writes the level through parts.PlayLevel, and has to renew the
    // text when the level changes.
    parts.PlayLevel =
        AddLabel(Place(play, "Level", {0, 118}, {720, 60}), "", 40, TextAnchor::MiddleCenter, Palette::Dark);

    // The four tops are 170 apart and a button is 140 high, so 30 stays free between them; the
    // last ends at 1580 + 140 = 1720 of 1920.
    MenuButton(screen.Content, "Levels", Names::Levels, 1070, Palette::Teal, Palette::Dark, wiring.Levels);
    MenuButton(screen.Content, "Pictures", Names::Pictures, 1240, Palette::Pink, Palette::Dark,
               wiring.Pictures);
    MenuButton(screen.Content, "Settings", Names::Settings, 1410, Palette::PanelLight, Palette::Ink,
               wiring.Settings);
    MenuButton(screen.Content, "Quit", Names::Quit, 1580, Palette::Panel, Palette::Muted, wiring.Quit);
    return parts;
}

StartPrefabs::LevelsParts StartPrefabs::LevelsScreen(GameObject* parent) {
    auto screen = MakeScreen(parent, LevelsScreenName);
    screen.Popup->HideOnBackButton = true; // back goes to the start screen below
    LevelsParts parts;
    parts.Popup = screen.Popup;
    // An empty holder, made before the back arrow so that the arrow comes later among the children
    // and stays over the pages.
    parts.Pages = Stretched(screen.Content, "Pages");
    // Beside the title, above the pages.
    auto* back = Centre(screen.Content, "Back", {110, 135}, {130, 130});
    auto* disc = AddImage(back, Palette::PanelLight, BuiltinSprites::Circle());
    parts.Back = back->AddComponent<engine::Button>();
    parts.Back->targetGraphic = disc;
    auto* glyph = AddLabel(Stretched(back, "Glyph"), "<", 72, TextAnchor::MiddleCenter, Palette::Gold);
    glyph->fontStyle = engine::Text::FontStyle::Bold;
    // The click handler keeps a Ref and looks the popup up on each click, so it does nothing once
    // the popup is gone.
    engine::Ref<sdk::Popup> popup = screen.Popup;
    parts.Back->onClick.Add(screen.Popup, [popup] {
        if (auto* p = popup.Get()) {
            p->Hide();
        }
    });
    return parts;
}

engine::Prefab StartPrefabs::PictureSetRow() {
    // The outer tint is 74 wide and the picture is inset by 6 on each side, which leaves 62 for
    // the picture and a coloured border round it. The size is a preferred one because the strip's
    // layout group places the previews.
    engine::Prefab preview{"Preview", [](GameObject& root) {
                               auto* size = root.AddComponent<engine::LayoutElement>();
                               size->SetPreferredWidth(PreviewSide);
                               size->SetPreferredHeight(PreviewSide);
                               auto* tint = Stretched(&root, "Background");
                               AddPanel(tint, Color::White(), 2.5f, false);
                               auto* picture = Stretched(tint, "Picture");
                               picture->transform().SetOffsetMin({6, 6});
                               picture->transform().SetOffsetMax({-6, -6});
                               AddImage(picture, Color::White(), {}, false);
                           }};
    return {"PictureSet", [preview](GameObject& root) {
                root.AddComponent<engine::LayoutElement>()->SetPreferredHeight(PictureRowHeight);
                auto* face = AddPanel(&root, Palette::PanelLight, 2); // the whole row takes the tap
                auto* element = root.AddComponent<ImageSetElement>();
                // Exclusive sets wear a gold rim.
                auto* rim = Stretched(&root, "Exclusive");
                auto* rimImage = AddPanel(rim, Palette::Gold.WithAlpha(0.35f), 2, false);
                element->bgExclusive = rimImage;
                rim->SetActive(false);

                // Centred vertically by its numbers: 11 + 70 + 11 is the row's 92, and the mark
                // inside takes 10 + 50 + 10 of the box's 70.
                auto* box = Place(&root, "Box", {14, 11}, {70, 70});
                AddPanel(box, Palette::Dark, 2, false);
                auto* mark = AddImage(Place(box, "Mark", {10, 10}, {50, 50}), Palette::Teal,
                                      BuiltinSprites::CheckMark(), false);
                auto* toggle = root.AddComponent<engine::Toggle>();
                toggle->targetGraphic = face;
                toggle->graphic = mark;
                element->tglEnable = toggle;

                auto* name = AddLabel(Place(&root, "Name", {100, 0}, {235, PictureRowHeight}), "", 32,
                                      TextAnchor::MiddleLeft, Palette::Ink);
                element->nameLabel = name;
                // Starts right of the name, which ends at 335, and ends at 770, within the 780 of
                // the popup's column.
                auto* strip = Place(&root, "Previews", {340, 9}, {430, PreviewSide});
                auto* row = strip->AddComponent<engine::HorizontalLayoutGroup>();
                row->spacing = ImageSetElement::PreviewGap;
                row->childForceExpandWidth = false;
                row->childForceExpandHeight = false;
                row->childAlignment = TextAnchor::MiddleLeft;
                element->previewParent = &strip->transform();
                element->previewTemplate = preview;
            }};
}

sdk::Popup* StartPrefabs::PicturesPopup(GameObject* parent, ImageSetDatabase* sets) {
    auto parts = GamePrefabs::MakePopup(parent, PicturesPopupName, LocalizedText(Names::Pictures), 1800);
    parts.Popup->HideOnBackButton = true;
    parts.Popup->HideOnClickOverlay = true;
    parts.Message->text = LocalizedText(Names::PicturesHint);
    // The column ends at 230 + 1360 = 1590, 30 above the close button. Thirteen rows fit at their
    // preferred height, 13 × 92 + 12 × 8 = 1292; a fourteenth would need 1392.
    auto* rows = PlaceTopCentre(parts.Card, "Sets", 230, {780, 1360});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 8;
    column->childForceExpandHeight = false;
    auto* panel = parts.Card->AddComponent<ImageSetPanel>();
    panel->setParent = rows;
    panel->setTemplate = PictureSetRow();
    panel->ImageSetDatabase = sets;
    engine::Ref<sdk::Popup> popup = parts.Popup;
    auto* close = GamePrefabs::MenuButton(parts.Card, "Close", LocalizedText(Names::Ok), 1620, Palette::Gold);
    close->onClick.Add(parts.Popup, [popup] {
        if (auto* p = popup.Get()) {
            p->Hide();
        }
    });
    return parts.Popup;
}

sdk::Popup* StartPrefabs::QuitPopup(GameObject* parent, std::function<void()> quit) {
    auto parts = GamePrefabs::MakePopup(parent, QuitPopupName, LocalizedText(Names::Quit), 640);
    parts.Popup->HideOnBackButton = true; // a second back press stays
    parts.Popup->HideOnClickOverlay = true;
    parts.Message->text = LocalizedText(Names::QuitQuestion);
    engine::Ref<sdk::Popup> popup = parts.Popup;
    auto* stay = GamePrefabs::MenuButton(parts.Card, "Stay", LocalizedText(Names::Stay), 300, Palette::Teal);
    stay->onClick.Add(parts.Popup, [popup] {
        if (auto* p = popup.Get()) {
            p->Hide();
        }
    });
    auto* leave = GamePrefabs::MenuButton(parts.Card, "Quit", LocalizedText(Names::Quit), 460, Palette::Pink);
    // The handler runs only the caller's function and doesn't hide the popup itself; `quit` is
    // moved, so it can't be used after this line.
    leave->onClick.Add(parts.Popup, std::move(quit));
    return parts.Popup;
}

} // namespace pairpath
