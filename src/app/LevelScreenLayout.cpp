#include "app/LevelScreenLayout.h"

#include "app/TutorialDressing.h"
#include "board/BoardLayout.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "levels/BoardArea.h"
#include "play/ShakeAnimation.h"
#include "play/TutorialHijack.h"
#include "ui/AnimateAnchoredPosition.h"

#include <utility>

namespace pairpath {

namespace {

using engine::RectTransform;
using engine::Vector2;
using Arrangement = LevelScreenArrangement;
using Box = Arrangement::Box;

// The point of the page (from its top-left corner, y down) that a part's anchor stands for: every part
// hangs from a single point of its page.
Vector2 AnchorOnPage(const RectTransform& rect) {
    return {rect.anchorMin.x * Arrangement::PageSize.x, (1 - rect.anchorMin.y) * Arrangement::PageSize.y};
}

Vector2 PivotOf(const RectTransform& rect, const Box& box) {
    return box.TopLeft + Vector2{rect.pivot.x * box.Size.x, (1 - rect.pivot.y) * box.Size.y};
}

// The anchored position that puts the part on `box` (window units, the page's top-left corner at `page`).
Vector2 AnchoredFor(const RectTransform& rect, const Box& box, Vector2 page) {
    const Vector2 offset = PivotOf(rect, box) - page - AnchorOnPage(rect);
    return {offset.x, -offset.y};
}

void Put(RectTransform& rect, const Box& box, Vector2 page) {
    rect.sizeDelta = box.Size;
    rect.SetAnchoredPosition(AnchoredFor(rect, box, page));
}

Box Around(Vector2 centre, Vector2 size) {
    return {centre - size * 0.5f, size};
}

// Where the part's top-left corner is on its page, as it stands.
Vector2 TopLeftOnPage(const RectTransform& rect) {
    const Vector2 at = rect.anchoredPosition();
    const Vector2 pivot = AnchorOnPage(rect) + Vector2{at.x, -at.y};
    return pivot - Vector2{rect.pivot.x * rect.sizeDelta.x, (1 - rect.pivot.y) * rect.sizeDelta.y};
}

} // namespace

void LevelScreenLayout::Configure(Setup setup) {
    _setup = std::move(setup);
    const Vector2 authoredTop = Arrangement::Portrait().TutorialTop;
    _tutorialOffsets.clear();
    for (const auto& part : _setup.TutorialParts) {
        _tutorialOffsets.push_back(part ? TopLeftOnPage(*part) - authoredTop : Vector2{});
    }
}

engine::Vector2 LevelScreenLayout::WindowSize() const {
    const auto* canvas = _setup.Canvas.Get();
    return canvas ? canvas->transform()->sizeDelta : Arrangement::PageSize;
}

bool LevelScreenLayout::InTutorial() const {
    const auto* tutorial = _setup.Tutorial.Get();
    return tutorial && tutorial->TutorialShown();
}

void LevelScreenLayout::LateUpdate() {
    // Fitted now, as the renderer fits it before drawing: the window may have changed since the last
    // frame, and the tutorial's hand needs the tiles' places in the new window.
    const Vector2 screen{static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height())};
    if (auto* canvas = _setup.Canvas.Get()) {
        canvas->FitToScreen(engine::Screen::width(), engine::Screen::height());
    }
    const bool tutorial = InTutorial();
    const Arrangement next = Arrangement::For(WindowSize(), tutorial);
    // A portrait page stays as it is in any portrait window: it is centred by its canvas.
    const bool portrait = next.Shape == Arrangement::Kind::Portrait;
    if (next.Shape != _current.Shape || tutorial != _currentTutorial ||
        (!portrait && next.Window != _current.Window)) {
        if (const auto* shake = _setup.BoardShake.Get(); shake && shake->IsPlaying()) {
            return;
        }
        Apply(next);
        _currentTutorial = tutorial;
    }
    _current = next;
    // Any new window size moves the tiles on the screen, if only by scaling the page.
    if (screen != _screen && tutorial) {
        PointTheHandAgain();
    }
    _screen = screen;
}

// The cells move in this frame's layout phase, the hand needs their new places now.
void LevelScreenLayout::PointTheHandAgain() {
    auto* hand = _setup.TutorialHand.Get();
    if (!hand) {
        return;
    }
    if (auto* grid = _setup.BoardArea.Get()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid->transform());
    }
    hand->PointHandAgain();
}

void LevelScreenLayout::Apply(const Arrangement& arrangement) {
    const Vector2 page = arrangement.PageOrigin();
    if (auto* bar = _setup.TopBar.Get()) {
        const Vector2 place = AnchoredFor(*bar, arrangement.TopBar, page);
        if (auto* slide = _setup.TopBarSlide.Get()) {
            slide->MoveRestingPlace(place);
        } else {
            bar->SetAnchoredPosition(place);
        }
    }
    PlaceBoard(arrangement);
    if (auto* message = _setup.Message.Get()) {
        Put(*message, Around(arrangement.BoardArea.Centre(), message->sizeDelta), page);
    }
    for (std::size_t i = 0; i < _setup.Aids.size(); ++i) {
        if (auto* aid = _setup.Aids[i].Get()) {
            Put(*aid, Around(arrangement.AidCentres[i], aid->sizeDelta), page);
        }
    }
    for (std::size_t i = 0; i < _setup.TutorialParts.size(); ++i) {
        if (auto* part = _setup.TutorialParts[i].Get()) {
            Put(*part, {arrangement.TutorialTop + _tutorialOffsets[i], part->sizeDelta}, page);
        }
    }
    if (auto* stack = _setup.MessageStack.Get()) {
        const Vector2 size = stack->sizeDelta;
        Put(*stack, {arrangement.MessageTop - Vector2{size.x / 2, 0}, size}, page);
    }
}

void LevelScreenLayout::PlaceBoard(const Arrangement& arrangement) {
    const Vector2 page = arrangement.PageOrigin();
    if (auto* panel = _setup.BoardPanel.Get()) {
        Put(*panel, arrangement.BoardPanel(), page);
    }
    auto* grid = _setup.BoardArea.Get();
    if (!grid) {
        return;
    }
    Put(*grid->transform(), arrangement.BoardArea, page);
    // The spacing grows with the area, so the board's rule gives the level the same columns.
    const float spacing = BoardArea::Spacing * arrangement.BoardScale;
    grid->spacing = {spacing, spacing};
    SizeCells();
}

// The cells of the board being played, by the board's own rule for the area as it is now.
void LevelScreenLayout::SizeCells() {
    auto* grid = _setup.BoardArea.Get();
    if (!grid || grid->constraint != engine::GridLayoutGroup::Constraint::FixedRowCount) {
        return; // nothing dealt yet: the first deal sizes them
    }
    const int rows = grid->constraintCount - 2; // the grid's rows include the margin ring
    const double cell = BoardLayout::CellSize(grid->transform()->rect().height, grid->spacing.y, rows);
    if (cell > 0) {
        grid->cellSize = {static_cast<float>(cell), static_cast<float>(cell)};
    }
}

} // namespace pairpath
