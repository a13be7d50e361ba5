/*
 * Builds the first page of the paged "widgets" view from fixed positions, so every run shows the
 * same arrangement of drawn pieces. The builder makes the canvas, the background and the paged
 * view, then hands one page to the card functions, which each add a titled card and place their
 * pieces from its top left corner. The cards share no state, but their tops and heights have to
 * agree: 150 + 330 ends at 480 and the next starts at 510, and the last ends at 1890 of 1920.
 * Moving or growing one card means shifting those below it.
 */
#include "app/WidgetsScene.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "app/WidgetsPages.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"
#include "engine/ui/UIParticleSystem.h"

#include <string>
#include <vector>

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

// The text is centred in a box 40 high, so passing a piece's own left edge and width centres the
// caption under it.
GameObject* Caption(GameObject* parent, const char* content, Vector2 topLeft, float width) {
    auto* o = Place(parent, "Caption", topLeft, {width, 40});
    AddLabel(o, content, 28, TextAnchor::UpperCenter, Palette::Muted);
    return o;
}

void ImagesCard(GameObject* page) {
    auto* card = AddCard(page, "Images", 150, 330);
    auto* simple = AddImage(Place(card, "Simple", {40, 90}, {160, 160}), Color::White(),
                            engine::Sprite::Load("animals/00"));
    // Keeps the picture's proportions inside the 160 × 160 square instead of stretching it to fit.
    simple->preserveAspect = true;
    Caption(card, "Simple", {40, 260}, 160);

    AddPanel(Place(card, "Sliced", {230, 100}, {240, 140}), Palette::Teal, 1.5f);
    Caption(card, "Sliced", {230, 260}, 240);

    // The track has the same rectangle as the bar and is added first, so it shows where the bar is
    // not filled: at 0.5, the remaining 115 of 230 units.
    AddPanel(Place(card, "BarTrack", {500, 150}, {230, 44}), Palette::PanelLight, 2);
    auto* bar = AddImage(Place(card, "Bar", {500, 150}, {230, 44}), Palette::Gold);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.5f;
    Caption(card, "Filled 0.5", {500, 260}, 230);

    AddImage(Place(card, "RadialTrack", {790, 90}, {160, 160}), Palette::PanelLight,
             engine::BuiltinSprites::Ring());
    auto* radial =
        AddImage(Place(card, "Radial", {790, 90}, {160, 160}), Palette::Pink, engine::BuiltinSprites::Ring());
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    // The origin is stored as a plain int, read according to the fill method, so this value
    // belongs with Radial360. From the top, 0.7 covers 252 of 360 degrees.
    radial->fillOrigin = static_cast<int>(Image::Origin360::Top);
    radial->fillAmount = 0.7f;
    Caption(card, "Radial 0.7", {790, 260}, 160);
}

void SpritesCard(GameObject* page) {
    auto* card = AddCard(page, "Procedural sprites", 510, 260);
    const char* names[] = {"panel", "circle", "ring", "star", "check", "hand", "bomb"};
    const Color tints[] = {
        Palette::Teal,  Palette::Pink, Palette::Teal, Palette::Gold, Color::FromRgb(0x7BE495),
        Color::White(), Color::White()};
    // Each name serves as object name, sprite key and caption. The count 7 must match both arrays.
    // Captions are 130 wide against 110 for the sprite, hence the start 10 further left to stay
    // centred.
    for (int i = 0; i < 7; ++i) {
        float x = 40 + i * 135.0f;
        AddImage(Place(card, names[i], {x, 90}, {110, 110}), tints[i], engine::BuiltinSprites::Get(names[i]));
        Caption(card, names[i], {x - 10, 205}, 130);
    }
}

void LabelsCard(GameObject* page) {
    auto* card = AddCard(page, "Labels", 800, 420);
    AddLabel(
        Place(card, "Rich", {40, 85}, {920, 70}),
        "<color=#FFC94A>Gold</color>, <b>bold</b>, <size=56>big</size> and <color=#4FD1C5>teal</color> runs",
        40, TextAnchor::UpperLeft, Palette::Ink);
    AddLabel(Place(card, "Wrapped", {40, 165}, {420, 230}),
             "A longer label wraps at word boundaries to the width of its rectangle, line after line.", 32,
             TextAnchor::UpperLeft, Palette::Ink);
    // The nine alignments in a grid of outlined cells.
    const char* names[] = {"UL", "UC", "UR", "ML", "MC", "MR", "LL", "LC", "LR"};
    for (int i = 0; i < 9; ++i) {
        // Column is i % 3 and row i / 3: "MR" is i = 5, so column 2, row 1, at x = 810, y = 245.
        // The cast below relies on TextAnchor numbering its values in the order of the names.
        float x = 500 + (i % 3) * 155.0f, y = 170 + (i / 3) * 75.0f;
        auto* cell = Place(card, names[i], {x, y}, {145, 65});
        AddImage(cell, Palette::PanelLight);
        AddLabel(cell, names[i], 28, static_cast<TextAnchor>(i), Palette::Gold);
    }
}

void GroupCard(GameObject* page) {
    auto* card = AddCard(page, "Canvas group, animator, placeholder", 1250, 230);
    auto* group = Place(card, "HalfAlpha", {40, 90}, {280, 110});
    // One alpha on the group fades the panel and the label together, without touching their
    // colours.
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddPanel(group, Palette::Pink);
    AddLabel(group, "<b>alpha 0.5</b>", 36, TextAnchor::MiddleCenter, Color::White());

    auto* shown = Place(card, "Animated", {360, 90}, {280, 110});
    AddPanel(shown, Palette::Teal);
    AddLabel(shown, "<b>Show = true</b>", 34, TextAnchor::MiddleCenter, Palette::Dark);
    auto* animator = shown->AddComponent<engine::Animator>();
    // Set before "Show" is switched on, so the change already runs with this duration. The index
    // needs the animator to have a state as soon as it is added.
    animator->states[0].Duration = 0.4f;
    animator->SetBool("Show", true);

    AddImage(Place(card, "Missing", {700, 90}, {110, 110}), Color::White(),
             engine::Sprite::Load("missing/picture"));
    Caption(card, "placeholder", {655, 200}, 200);
}

void LineCard(GameObject* page) {
    auto* card = AddCard(page, "Polyline and particles (clipped to the card)", 1510, 380);
    // Sparks fly sideways and fall past the card's lower edge; the mask cuts them off there
    // instead of letting them cover the rest of the page.
    card->AddComponent<engine::RectMask2D>();
    // A small board of cells with a path of two turns drawn through cell centres.
    auto* board = Place(card, "Board", {40, 90}, {500, 260});
    constexpr int kColumns = 5, kRows = 3;
    std::vector<GameObject*> cells;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            auto* cell = Place(board, "Cell", {x * 100.0f + 5, y * 86.0f + 3}, {90, 80});
            AddPanel(cell, Palette::PanelLight, 2.5f);
            // Stored row by row, so a cell's index is y * 5 + x. The path below depends on it: 0,
            // 2, 12 and 14 are (0, 0), (2, 0), (2, 2) and (4, 2).
            cells.push_back(cell);
        }
    }
    auto* lineObject = Place(card, "Line", {0, 0}, {1000, 380});
    auto* line = lineObject->AddComponent<engine::UILineRenderer>();
    line->lineThickness = 18;
    line->color = Palette::Gold;
    auto& lineRect = lineObject->transform();
    for (int index : {0, 2, 12, 14}) { // along the top, down, along the bottom
        // The cells are children of the board, which is offset within the card, so their centres
        // are converted to the line's own space. This happens once: moving a cell later would not
        // move the line.
        line->points.push_back(
            engine::RectTransformUtility::RectCenterIn(cells[index]->transform(), lineRect));
    }
    lineRect.SetAsLastSibling();

    auto* fxObject = Place(card, "Sparks", {775, 315}, {10, 10});
    auto* fx = fxObject->AddComponent<engine::UIParticleSystem>();
    fx->sprite = engine::BuiltinSprites::Star();
    // At 25 a second and a mean lifetime of 1.6, about 40 stars are alive at a time; the burst of
    // 20 keeps the start from looking empty.
    fx->emissionRate = 25;
    fx->bursts = {{0, 20}};
    fx->startLifetime = {1.2f, 2.0f};
    fx->startSpeed = {380, 560};
    fx->startSize = {18, 34};
    fx->gravity = {0, -520};
    fx->direction = 90;
    fx->spread = 70;
    fx->startColor = Palette::Gold;
    fx->endColor = Palette::Pink.WithAlpha(0.2f);
    fx->endSizeMultiplier = 0.4f;
    Caption(card, "particles", {680, 330}, 200);
}

// Order matters here: the background comes first to lie behind everything, and the drawn page is
// created before the interactive ones because the paged view's children are its pages.
void BuildWidgets(engine::Scene&) {
    auto* canvasObject = CreateExpandingCanvas();
    AddImage(Stretched(canvasObject, "Background"), Palette::Dark, {}, false);

    // The page is a fixed 1080 × 1920 column centred on the canvas, so wider windows keep its layout; it
    // is the first of the paged view's pages (the interactive ones follow, see WidgetsPages).
    auto* pages = AddPagedColumn(canvasObject);
    auto* page = GameObject::Create("Page", pages);
    page->transform().sizeDelta = {1080, 1920};
    auto* title = Place(page, "Title", {40, 40}, {1000, 90});
    AddLabel(title, "<b>Pairpath</b> widgets", 64, TextAnchor::MiddleLeft, Palette::Ink);

    ImagesCard(page);
    SpritesCard(page);
    LabelsCard(page);
    GroupCard(page);
    LineCard(page);
    AddInteractivePages(canvasObject, pages);
}

} // namespace

// Only ties the name to the builder; nothing is created until the scene is loaded. It has to run
// before the requested scene's name is looked up.
void RegisterWidgetsScene(engine::Engine& engine) {
    engine.RegisterScene("widgets", BuildWidgets);
}

} // namespace pairpath
