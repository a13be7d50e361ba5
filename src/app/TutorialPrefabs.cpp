/*
 * Builds what the scripted tutorial needs on the page and hands it to a TutorialHijack component.
 * AddTutorial is the way in: it runs Build for the panel, the end button and the hand, adds the
 * picture set and the drawings, copies the rest from the wiring and configures the component. The
 * three objects Build puts directly on the page start inactive. The drawings are prefabs keyed by
 * cell index, so that numbering must match the tutorial's grid.
 */
#include "app/TutorialPrefabs.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedTextNames.h"
#include "levels/ImageSet.h"

#include <string>

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using Names = Framework::Utility::LocalizedTextNames;

constexpr int Columns = TutorialHijack::WIDTH + 2; // the grid with its margin ring
constexpr int Checks = 12;
const Color Warning = Color::FromRgb(0xFF5C6C);

// Counts cells row by row, margin included: were WIDTH 4, Columns would be 6 and Cell(5, 1) would
// be 1 × 6 + 5 = 11.
int Cell(int x, int y) {
    return y * Columns + x;
}

engine::Prefab PathDot() {
    return {"Drawing", [](GameObject& root) {
                root.transform().Stretch();
                auto* dot = Stretched(&root, "Dot");
                // Anchors are fractions of the cell, so the dot fills the middle 24 percent of
                // each side at any cell size.
                dot->transform().anchorMin = {0.38f, 0.38f};
                dot->transform().anchorMax = {0.62f, 0.62f};
                AddImage(dot, Warning, engine::BuiltinSprites::Circle(), false);
            }};
}

// A larger disc over 70 percent of the cell's side, with the turn's number on it; it marks a
// corner of the path, PathDot a straight cell.
engine::Prefab Turn(int number) {
    return {"Drawing", [number](GameObject& root) {
                root.transform().Stretch();
                auto* ring = Stretched(&root, "Turn");
                ring->transform().anchorMin = {0.15f, 0.15f};
                ring->transform().anchorMax = {0.85f, 0.85f};
                AddImage(ring, Warning, engine::BuiltinSprites::Circle(), false);
                auto* label = AddLabel(Stretched(ring, "Number"), std::to_string(number), 44,
                                       TextAnchor::MiddleCenter, Palette::Ink);
                label->fontStyle = engine::Text::FontStyle::Bold;
            }};
}

} // namespace

const ImageSet& TutorialPrefabs::PictureSet() {
    // Built on the first call and kept until the program ends, so the pointer AddTutorial puts
    // into its setup stays valid.
    static const ImageSet set = [] {
        std::vector<std::string> pictures;
        for (int i = 0; i < 10; ++i) {
            // Gives fruit/00 to fruit/09; the fixed zero suits single digits only.
            pictures.push_back("fruit/0" + std::to_string(i));
        }
        return ImageSet(-1, "Tutorial", true, Color::FromRgb(0xF5E6C8), pictures);
    }();
    return set;
}

// Returns the drawings in step order, step 4 first. Only the cells the line crosses between the
// two tiles are listed, not the tiles themselves, and each path has three numbered corners.
std::vector<TutorialHijack::Decorations> TutorialPrefabs::Drawings() {
    // Step 4 joins the two tiles at (3, 1) and (4, 4): out of the top, round the right edge, back in.
    TutorialHijack::Decorations first{{{Cell(3, 0), Turn(1)},
                                       {Cell(4, 0), PathDot()},
                                       {Cell(5, 0), Turn(2)},
                                       {Cell(5, 1), PathDot()},
                                       {Cell(5, 2), PathDot()},
                                       {Cell(5, 3), PathDot()},
                                       {Cell(5, 4), Turn(3)}}};
    // Step 5 joins (2, 1) and (2, 5): down, left, down and right again.
    TutorialHijack::Decorations second{{{Cell(2, 2), PathDot()},
                                        {Cell(2, 3), Turn(1)},
                                        {Cell(1, 3), Turn(2)},
                                        {Cell(1, 4), PathDot()},
                                        {Cell(1, 5), Turn(3)}}};
    return {first, second};
}

TutorialParts TutorialPrefabs::Build(GameObject* page, float boardBottom) {
    TutorialParts parts;
    // Under the board, where the aid buttons are in a level: the top bar stays visible, and so does the
    // ring of free cells round the tutorial's tiles, which the drawings of step 4 use.
    auto* top = PlaceTopCentre(page, "TutorialTop", boardBottom + 30, {1000, 215});
    AddPanel(top, Palette::Panel, 1.4f, false);
    parts.TopUI = top->AddComponent<engine::CanvasGroup>();
    // Transparent and open to taps besides being inactive, so switching the object on doesn't by
    // itself make the panel visible.
    parts.TopUI->alpha = 0;
    parts.TopUI->blocksRaycasts = false;
    AddLocalizedLabel(PlaceTopCentre(top, "Connect", 20, {960, 60}), Names::TutorialConnect, 40,
                      TextAnchor::MiddleCenter, Palette::Ink);
    AddLocalizedLabel(PlaceTopCentre(top, "Rule", 80, {960, 60}), Names::TutorialRule, 36,
                      TextAnchor::MiddleCenter, Palette::Muted);
    for (int i = 0; i < Checks; ++i) {
        // Centres the row on the panel's middle line: (12 - 1) / 2 = 5.5, so the first slot lies
        // at 72 × -5.5 = -396 and the last at 396. Slots are 56 wide, which leaves 16 between
        // them.
        const float x = 72.0f * (static_cast<float>(i) - (Checks - 1) / 2.0f);
        auto* slot = PlaceTopCentre(top, "Slot" + std::to_string(i), 150, {56, 56}, x);
        AddImage(slot, Palette::PanelLight, engine::BuiltinSprites::Circle(), false);
        // Only the check is hidden; its slot shows whenever the panel does.
        auto* check = Stretched(slot, "Check");
        AddImage(check, Palette::Teal, engine::BuiltinSprites::CheckMark(), false);
        check->SetActive(false);
        parts.Checkers.push_back(check);
    }
    top->SetActive(false);

    // The panel above ends 245 below the board, so this one starts 25 further down.
    auto* endPanel = PlaceTopCentre(page, "TutorialEnd", boardBottom + 270, {520, 150});
    // No callback is given here; the button goes to TutorialHijack through the setup.
    parts.EndTutorial = AddTextButton(Stretched(endPanel, "Button"), Names::TutorialEnd, Palette::Gold,
                                      Palette::Dark, 48, {});
    endPanel->SetActive(false);

    auto* hand = GameObject::Create("Hand", page);
    hand->transform().sizeDelta = {150, 150};
    hand->transform().pivot = {0.5f, 1}; // the fingertip touches the tile's centre
    AddImage(hand, Palette::Ink, engine::BuiltinSprites::PointingHand(), false);
    hand->SetActive(false);
    parts.Hand = &hand->transform();
    return parts;
}

TutorialHijack* TutorialPrefabs::AddTutorial(GameObject* host, const TutorialWiring& wiring) {
    const TutorialParts parts = Build(wiring.Page, wiring.BoardBottom);
    TutorialHijack::Setup setup;
    setup.Entry = wiring.Entry;
    setup.Board = wiring.Board;
    setup.Player = wiring.Player;
    setup.TimerEnabled = wiring.TimerEnabled;
    setup.SelectedLevel = wiring.SelectedLevel;
    setup.PictureSet = &PictureSet();
    setup.ItemTemplate = wiring.ItemTemplate;
    setup.DisableComponents = wiring.DisableComponents;
    setup.TopUI = parts.TopUI;
    for (auto* check : parts.Checkers) {
        setup.Checkers.emplace_back(check);
    }
    setup.EndTutorial = parts.EndTutorial;
    setup.Hand = parts.Hand;
    setup.HandScaleMinMax = {1, 0.8f}; // a visible press
    setup.HandMoveDuration = 0.8f;
    setup.HandScaleDuration = 0.35f;
    setup.Drawings = Drawings();
    auto* tutorial = host->AddComponent<TutorialHijack>();
    tutorial->Configure(std::move(setup));
    return tutorial;
}

} // namespace pairpath
