#pragma once
// Keyboard play on the board: the arrow keys move a gold frame over the board's tiles and Enter or Space
// taps the tile under it, exactly as a click would. The cursor shows from the first arrow and hides
// again when the mouse or a finger is used, so mouse, touch and keys can be mixed. Tab walks the UI's
// focus over the buttons beside the board: Enter then presses the focused button, and the next arrow
// brings the keys back to the cursor. While a popup is shown the keys belong to the popup: the cursor
// hides and the arrows move the popup's focus instead.
// Invariant: Cursor() is always an inner cell of the current board (1..W, 1..H) once a board exists.
#include "board/BoardBehaviour.h"
#include "board/GridPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace pairpath {

class BoardKeyboardCursor : public engine::Component {
public:
    engine::Ref<BoardBehaviour> Board;
    engine::Ref<engine::RectTransform> Layer; // where the frame is drawn: above the tiles

    void Start() override;
    void Update() override;
    void OnDisable() override;

    GridPoint Cursor() const { return _cursor; }
    bool Visible() const;
    // Moves the cursor one cell (wrapping round the board's edges), shows it.
    void Move(int dx, int dy);
    // Taps the tile under the cursor; false when there is none to tap.
    bool Tap();

private:
    bool KeysAreMine() const;
    BoardItem* TappableAt(GridPoint cell) const;
    void GoToTappable();
    void Place();
    void Show(bool shown);
    engine::Image* Frame();

    GridPoint _cursor{1, 1};
    engine::Ref<engine::Image> _frame;
    bool _shown = false;
};

} // namespace pairpath
