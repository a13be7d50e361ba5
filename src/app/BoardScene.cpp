/*
 * Registers a scene builder that lays out the sandbox's page in code and wires the board to it.
 * The builder goes from back to front: the background, the page with its counter, message, board
 * panel and board area, then the effects layer. A last object carries the board, the sandbox and
 * the keyboard cursor. The board gets the grid layout for its elements, the effects layer for
 * lines and stars, and the star values that the sandbox owns. Whatever the setup points to must
 * exist before the board is configured, and both Configure calls come before the board object is
 * activated.
 */
#include "app/BoardScene.h"

#include "app/BoardPrefabs.h"
#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "board/BoardKeyboardCursor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "levels/BoardArea.h"

namespace pairpath {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;

// The board sandbox's own darker shades.
const Color Background = Color::FromRgb(0x161B29);
const Color Panel = Color::FromRgb(0x232A3D);
const Color Muted = Color::FromRgb(0x8E97AD);

void BuildBoardScene(const BoardSandbox::Options& options) {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvasObject = CreateExpandingCanvas();
    AddImage(Stretched(canvasObject, "Background"), Background, {}, false);

    // Everything sits on a fixed 1080 x 1920 page, so the board area keeps its size in every window.
    auto* page = GameObject::Create("Page", canvasObject);
    page->transform().sizeDelta = {1080, 1920};

    // The star counter: stars fly to the icon.
    auto* icon = PlaceTopCentre(page, "StarIcon", 70, {96, 96}, -90);
    AddImage(icon, BoardPrefabs::StarColor, engine::BuiltinSprites::Star(), false);
    auto* counter = AddLabel(PlaceTopCentre(page, "Counter", 70, {300, 96}, 110), "0 / 0", 64,
                             TextAnchor::MiddleLeft, Palette::Ink);
    auto* message =
        AddLabel(PlaceTopCentre(page, "Message", 182, {1000, 50}), "", 38, TextAnchor::MiddleCenter, Muted);

    // The board area with a panel a little larger behind it.
    const float top = 250;
    // Centred on the board area; the sandbox sizes it to each grid.
    auto* panel = PlaceTopCentre(page, "BoardPanel", top + BoardArea::Height / 2,
                                 {BoardArea::Width, BoardArea::Height});
    // With the pivot in the middle, the offset of top + Height / 2 marks the panel's centre, so a
    // new size grows or shrinks it evenly around the middle of the board area.
    panel->transform().pivot = {0.5f, 0.5f};
    AddPanel(panel, Panel, 1, false);
    auto* area = PlaceTopCentre(page, "BoardArea", top, {BoardArea::Width, BoardArea::Height});
    auto* layout = area->AddComponent<engine::GridLayoutGroup>();
    layout->spacing = {BoardArea::Spacing, BoardArea::Spacing};
    layout->startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    layout->startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    layout->childAlignment = TextAnchor::MiddleCenter;

    AddLabel(PlaceTopCentre(page, "Keys", top + BoardArea::Height + 60, {1000, 100}),
             "Tap two equal tiles joined by a line with at most two turns\nArrows and Enter play by keys   H "
             "hint   T "
             "play by itself   R new board",
             32, TextAnchor::MiddleCenter, Muted)
        ->lineSpacing = 1.3f;

    // Lines and stars above everything else.
    auto* effects = Stretched(canvasObject, "Effects");

    auto* boardObject = GameObject::Create("Board", canvasObject);
    boardObject->SetActive(false); // wired before it wakes, as a scene is loaded
    auto* board = boardObject->AddComponent<BoardBehaviour>();
    auto* sandbox = boardObject->AddComponent<BoardSandbox>();
    BoardBehaviour::Setup setup;
    setup.BorderSocketTemplate = BoardPrefabs::Cell();
    setup.ElementsParent = layout;
    setup.StarAndLineParent = &effects->transform();
    // The star template and the two counters below point into the sandbox component, so the
    // sandbox has to be added before the setup is filled and must live as long as the board uses
    // them.
    setup.StarBehaviourTemplate = BoardPrefabs::Star(&sandbox->Stars, &sandbox->CurrentLevel);
    setup.StarTarget = &icon->transform();
    setup.BoardDrawerTemplate = BoardPrefabs::Line();
    setup.BoardLineColor = BoardPrefabs::LineColor;
    setup.Stars = &sandbox->Stars;
    setup.MaxStars = &sandbox->MaxStars;
    board->Configure(setup);
    sandbox->Configure(options, board, counter, message, &panel->transform());
    auto* cursor = boardObject->AddComponent<BoardKeyboardCursor>();
    cursor->Board = board;
    cursor->Layer = &effects->transform();
    // Activated last, so that the three components wake with their references set. A component
    // added after this line would wake before its fields could be filled.
    boardObject->SetActive(true);
}

} // namespace

void RegisterBoardScene(engine::Engine& engine, const BoardSandbox::Options& options) {
    // The options are captured by copy, because the builder runs when the scene is opened and the
    // caller's object may be gone by then.
    engine.RegisterScene("board", [options](engine::Scene&) { BuildBoardScene(options); });
}

} // namespace pairpath
