#include "board/BoardKeyboardCursor.h"

#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardSocket.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "sdk/ui/PopupRegistry.h"

#include <algorithm>

namespace pairpath {

using engine::Input;
using engine::KeyCode;

void BoardKeyboardCursor::Start() {
    Show(false);
}

// Made again when it is gone: the layer it is drawn on may be cleared with the board's lines and stars.
engine::Image* BoardKeyboardCursor::Frame() {
    if (auto* frame = _frame.Get()) {
        return frame;
    }
    auto* layer = Layer ? Layer.Get() : transform();
    auto* frame = engine::GameObject::Create("KeyboardCursor", layer->gameObject());
    auto* image = frame->AddComponent<engine::Image>();
    image->sprite = engine::BuiltinSprites::RoundedPanel();
    image->type = engine::Image::Type::Sliced;
    image->fillCenter = false;
    image->pixelsPerUnitMultiplier = 3; // a thin frame: the tile stays visible inside it
    image->color = engine::CanvasRenderer::FocusColor;
    image->raycastTarget = false;
    frame->SetActive(_shown);
    _frame = image;
    return image;
}

void BoardKeyboardCursor::OnDisable() {
    Show(false);
    // Update stops running once the component is disabled, so the claim on the keys has to be
    // dropped here.
    if (auto* events = engine::EventSystem::current(); events && events->keyOwner == this) {
        events->keyOwner = nullptr;
    }
}

bool BoardKeyboardCursor::KeysAreMine() const {
    const auto* board = Board.Get();
    return board && board->Elements() && !sdk::PopupRegistry::AnyShown();
}

bool BoardKeyboardCursor::Visible() const {
    return _shown;
}

void BoardKeyboardCursor::Update() {
    auto* events = engine::EventSystem::current();
    const bool mine = KeysAreMine();
    if (events) {
        // The board takes the arrows and Enter while it has them; the UI keeps Tab and Escape.
        if (mine) {
            events->keyOwner = this;
        } else if (events->keyOwner == this) {
            events->keyOwner = nullptr;
        }
    }
    if (!mine) {
        Show(false);
        return;
    }
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) {
        Show(false);
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        Move(-1, 0);
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        Move(1, 0);
    } else if (Input::GetKeyDown(KeyCode::UpArrow)) {
        Move(0, -1);
    } else if (Input::GetKeyDown(KeyCode::DownArrow)) {
        Move(0, 1);
    } else if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) &&
               !(events && events->focusVisible())) { // a button walked to with Tab took the press
        if (_shown) {
            Tap();
        } else {
            Show(true);
        }
    }
    if (_shown) {
        Place(); // the board may have shifted or been rebuilt under the cursor
    }
}

void BoardKeyboardCursor::Move(int dx, int dy) {
    const auto* grid = Board ? Board->Elements() : nullptr;
    if (!grid) {
        return;
    }
    // The margin ring takes two columns and two rows. Adding the size before % keeps the dividend
    // from going negative on a step back: with width 8, left from X 1 gives (0 - 1 + 8) % 8 + 1 =
    // 8, and right from 8 gives 16 % 8 + 1 = 1.
    const int width = grid->Width() - 2, height = grid->Height() - 2;
    if (!_shown) {
        Show(true); // the first key shows where the cursor is
    } else {
        // Rows count from the top of the board (y 1 is the first row).
        _cursor.X = (_cursor.X - 1 + dx + width) % width + 1;
        _cursor.Y = (_cursor.Y - 1 + dy + height) % height + 1;
    }
    Place();
}

BoardItem* BoardKeyboardCursor::TappableAt(GridPoint cell) const {
    const auto* grid = Board ? Board->Elements() : nullptr;
    auto* socket = grid ? grid->At(cell) : nullptr;
    auto* item = socket ? socket->Child() : nullptr;
    return item && !item->IsFree() && item->enabled() ? item : nullptr;
}

// Where it shows, the cursor stands on a tile that can be tapped: in the tutorial, where only the step's
// pair can be, the first key puts it on that pair instead of a dimmed tile in the corner.
void BoardKeyboardCursor::GoToTappable() {
    const auto* grid = Board ? Board->Elements() : nullptr;
    if (!grid || TappableAt(_cursor)) {
        return;
    }
    for (int y = 1; y + 1 < grid->Height(); ++y) {
        for (int x = 1; x + 1 < grid->Width(); ++x) {
            if (TappableAt({x, y})) {
                _cursor = {x, y};
                return;
            }
        }
    }
}

bool BoardKeyboardCursor::Tap() {
    BoardItem* item = TappableAt(_cursor);
    if (!item) {
        return false;
    }
    engine::PointerEventData tap;
    item->OnPointerDown(tap);
    return true;
}

void BoardKeyboardCursor::Place() {
    const auto* grid = Board ? Board->Elements() : nullptr;
    auto* frame = _shown ? Frame() : _frame.Get();
    if (!grid || !frame) {
        return;
    }
    const int width = grid->Width() - 2, height = grid->Height() - 2;
    _cursor.X = std::clamp(_cursor.X, 1, std::max(1, width));
    _cursor.Y = std::clamp(_cursor.Y, 1, std::max(1, height));
    auto* socket = grid->At(_cursor);
    if (!socket) {
        return;
    }
    auto& cell = *socket->transform();
    auto& rt = *frame->transform();
    rt.SetAsLastSibling();
    rt.sizeDelta = cell.size() * 1.08f;
    rt.SetPosition(engine::Vector3(cell.TransformPoint(cell.rect().center())));
}

void BoardKeyboardCursor::Show(bool shown) {
    if (shown && !_shown) {
        GoToTappable();
    }
    _shown = shown;
    if (auto* frame = shown ? Frame() : _frame.Get()) {
        frame->gameObject()->SetActive(shown);
    }
}

} // namespace pairpath
