#include "app/LevelScreenArrangement.h"

#include "levels/BoardArea.h"

#include <algorithm>
#include <optional>

namespace pairpath {

namespace {

using engine::Vector2;
using Arrangement = LevelScreenArrangement;

constexpr Vector2 AreaSize{BoardArea::Width, BoardArea::Height};
constexpr float Margin = 40;    // from the window's edges, in the side arrangements
constexpr float Gap = 40;       // between the board's panel and what stands beside it
constexpr float AidStep = 250;  // from one aid button's centre to the next
constexpr float BarTop = 20;    // the top bar's distance from the top, where it stays above the board
constexpr float BoardTop = 250; // the board area's top under that bar
// The tutorial's rules panel and end button hang this far under their top point, with a little room.
constexpr float TutorialDepth = 440;
// The messages of the tutorial start this far above the board's bottom (on the portrait page).
constexpr float TutorialMessageRise = 230;

// The message stack follows the board in every arrangement.
void PlaceMessages(Arrangement& a, bool tutorial) {
    const auto& area = a.BoardArea;
    const float x = area.Centre().x;
    a.MessageTop = tutorial ? Vector2{x, area.Bottom() - TutorialMessageRise * a.BoardScale}
                            : Vector2{x, area.TopLeft.y + 12};
}

// An arrangement's board area, as large as `room` (what the window leaves for the area itself) allows,
// centred across the window together with its panel and a column `column` wide at its right; without a
// `top` it is centred down the window too.
Arrangement Fitted(Arrangement::Kind shape, Vector2 window, Vector2 room, float column,
                   std::optional<float> top) {
    Arrangement a;
    a.Shape = shape;
    a.Window = window;
    a.BoardScale = std::min(room.x / AreaSize.x, room.y / AreaSize.y);
    const Vector2 size = AreaSize * a.BoardScale;
    const float width = size.x + 2 * Arrangement::PanelBorder + Gap + column;
    a.BoardArea = Arrangement::Box{
        {(a.Window.x - width) / 2 + Arrangement::PanelBorder, top.value_or((a.Window.y - size.y) / 2)}, size};
    return a;
}

} // namespace

Arrangement::Box Arrangement::BoardPanel() const {
    return {BoardArea.TopLeft - Vector2{PanelBorder, PanelBorder},
            BoardArea.Size + Vector2{2 * PanelBorder, 2 * PanelBorder}};
}

Arrangement Arrangement::Portrait(Vector2 window, bool tutorial) {
    Arrangement a;
    a.Window = window;
    const Vector2 page = a.PageOrigin();
    a.TopBar = {page + Vector2{20, BarTop}, BarSize};
    a.BoardArea = {page + Vector2{20, BoardTop}, AreaSize};
    const float aidY = a.BoardArea.Bottom() + 150;
    a.AidCentres = {Vector2{page.x + 300, aidY}, Vector2{page.x + 540, aidY}, Vector2{page.x + 780, aidY}};
    a.TutorialTop = {a.BoardArea.Centre().x, a.BoardArea.Bottom()};
    PlaceMessages(a, tutorial);
    return a;
}

// The bar above the board as on the page, the board as tall as the rest of the window allows (the
// tutorial's panels under it) and the aid buttons in a column at its right.
Arrangement Arrangement::BarAbove(Vector2 window, bool tutorial) {
    const float under = tutorial ? TutorialDepth : 0;
    const Vector2 room{window.x - 2 * Margin - 2 * PanelBorder - Gap - AidSize,
                       window.y - BoardTop - PanelBorder - 20 - under};
    Arrangement a = Fitted(Kind::BarAbove, window, room, AidSize, BoardTop);
    const Vector2 centre = a.BoardArea.Centre();
    a.TopBar = {{centre.x - BarSize.x / 2, BarTop}, BarSize};
    const float aidX = a.BoardArea.Right() + PanelBorder + Gap + AidSize / 2;
    a.AidCentres = {Vector2{aidX, centre.y - AidStep}, Vector2{aidX, centre.y},
                    Vector2{aidX, centre.y + AidStep}};
    a.TutorialTop = {centre.x, a.BoardArea.Bottom()};
    PlaceMessages(a, tutorial);
    return a;
}

// The board the window's full height, and at its right a column with the top bar at its top, the aid
// buttons in a row at its bottom, and the tutorial's panels under the bar.
Arrangement Arrangement::BarBeside(Vector2 window, bool tutorial) {
    const Vector2 room =
        window - Vector2{2 * Margin + 2 * PanelBorder + Gap + BarSize.x, 2 * Margin + 2 * PanelBorder};
    Arrangement a = Fitted(Kind::BarBeside, window, room, BarSize.x, std::nullopt);
    const float column = a.BoardArea.Right() + PanelBorder + Gap;
    a.TopBar = {{column, a.BoardPanel().TopLeft.y}, BarSize};
    const float aidY = a.BoardPanel().Bottom() - AidSize / 2; // in reach of a thumb, as on the page
    a.AidCentres = {Vector2{column + 280, aidY}, Vector2{column + 520, aidY}, Vector2{column + 760, aidY}};
    a.TutorialTop = {column + BarSize.x / 2, a.TopBar.Bottom()};
    PlaceMessages(a, tutorial);
    return a;
}

Arrangement Arrangement::For(Vector2 window, bool tutorial) {
    // The shape is chosen for a level's needs, so the tutorial's end changes the board's size at most.
    const Arrangement above = BarAbove(window, false), beside = BarBeside(window, false);
    const Arrangement& best = beside.BoardScale >= above.BoardScale ? beside : above;
    if (best.BoardScale < SideGain) {
        return Portrait(window, tutorial);
    }
    if (!tutorial) {
        return best;
    }
    return best.Shape == Kind::BarBeside ? BarBeside(window, true) : BarAbove(window, true);
}

} // namespace pairpath
