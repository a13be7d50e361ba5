#pragma once
// Where the level screen's parts go in a window of a given shape, in canvas units measured from the
// window's top-left corner, y growing down (as ScreenBuilder places things on the page).
//
// A portrait window shows the 1080 x 1920 page as the game scene authors it: the top bar, the board
// under it and the aid buttons under the board. A landscape or near-square window would show that page
// scaled to its height, the board a narrow column with most of the window empty, so there the board
// grows to what the window's height allows and the rest moves beside it:
// - BarAbove (near-square windows): the top bar stays above the board, the aid buttons stand in a
//   column at the board's right;
// - BarBeside (wide windows): the board takes the whole height, and a column at its right holds the top
//   bar at its top and the aid buttons in a row at its bottom.
// The board area keeps its authored shape (1040 x 1160) at every scale, so a level gets the same tile
// columns in every window. The side arrangements are used only where they show the board clearly larger
// than the portrait page does.
#include "engine/math/Vector2.h"

#include <array>

namespace pairpath {

struct LevelScreenArrangement {
    enum class Kind { Portrait, BarAbove, BarBeside };

    // A rectangle by its top-left corner and size, y growing down.
    struct Box {
        engine::Vector2 TopLeft;
        engine::Vector2 Size;

        engine::Vector2 Centre() const { return TopLeft + Size * 0.5f; }
        float Bottom() const { return TopLeft.y + Size.y; }
        float Right() const { return TopLeft.x + Size.x; }
    };

    // The authored page, which a portrait window shows at its middle.
    static constexpr engine::Vector2 PageSize{1080, 1920};
    static constexpr engine::Vector2 BarSize{1040, 200};
    static constexpr float AidSize = 220;
    static constexpr float PanelBorder = 10; // the dark panel round the board area
    // How much larger than on the portrait page a side arrangement must show the board to be used.
    static constexpr float SideGain = 1.15f;

    Kind Shape = Kind::Portrait;
    float BoardScale = 1; // the board area's size over its authored size
    engine::Vector2 Window = PageSize;
    Box TopBar;
    Box BoardArea;
    std::array<engine::Vector2, 3> AidCentres{}; // hint, shuffle, defuser
    // Where the tutorial's rules panel and end button hang from (the top centre of the space they
    // share): under the board on the portrait page.
    engine::Vector2 TutorialTop;
    // The top centre of the message stack: just inside the board's panel in a level, over the ring of
    // free cells under the tiles during the tutorial (the top of the board holds the tutorial's drawings).
    engine::Vector2 MessageTop;

    Box BoardPanel() const;
    // Where the portrait page's top-left corner is in the window: the page is centred on it.
    engine::Vector2 PageOrigin() const { return (Window - PageSize) * 0.5f; }

    // The arrangement for a window (canvas) of this size; the tutorial needs room for its rules panel and
    // end button, under the board or beside it.
    static LevelScreenArrangement For(engine::Vector2 window, bool tutorial);
    // The page as the game scene authors it, centred in a window of this size.
    static LevelScreenArrangement Portrait(engine::Vector2 window = PageSize, bool tutorial = false);

private:
    static LevelScreenArrangement BarAbove(engine::Vector2 window, bool tutorial);
    static LevelScreenArrangement BarBeside(engine::Vector2 window, bool tutorial);
};

} // namespace pairpath
