/*
 * Plays one board after another with the pictures, bombs and movement rule given in its options.
 * Awake() gathers the sprites and subscribes to the board, and Start() deals the first one through
 * NewBoard(), which a cleared board, an explosion or the R key leads back to. The board calls back
 * for its tiles and reports each correct connection, which may set the tiles moving. The board and
 * labels are held by Ref and looked up again before use.
 */
#include "app/BoardSandbox.h"

#include "app/BoardPrefabs.h"
#include "board/BombBoardItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "levels/ImageSetManifest.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace pairpath {

namespace {

// Casts the character code straight to a key code, so pass lower-case letters as Update() does.
engine::KeyCode Letter(char letter) {
    return static_cast<engine::KeyCode>(letter);
}

} // namespace

// Only stores its arguments. It has to run before Awake(), which subscribes to the board just
// once.
void BoardSandbox::Configure(const Options& options, engine::Ref<BoardBehaviour> board,
                             engine::Ref<engine::Text> counter, engine::Ref<engine::Text> message,
                             engine::Ref<engine::RectTransform> panel) {
    _options = options;
    _panel = panel;
    _board = board;
    _counter = counter;
    _message = message;
}

void BoardSandbox::Awake() {
    LoadPictures();
    Stars.ValueChanged.Add(this, [this](auto&) { ShowCounter(); });
    MaxStars.ValueChanged.Add(this, [this](auto&) { ShowCounter(); });
    if (auto* board = _board.Get()) {
        board->OnCorrectConnection.Add(this, &BoardSandbox::Matched);
        board->GameCompleted.Add(this, &BoardSandbox::Completed);
    }
}

// Drops the subscriptions if the board still exists, and cancels an auto-play that may still be
// running.
void BoardSandbox::OnDestroy() {
    if (auto* board = _board.Get()) {
        board->OnCorrectConnection.RemoveAll(this);
        board->GameCompleted.RemoveAll(this);
    }
    if (_autoPlay) {
        _autoPlay->Cancel();
    }
}

void BoardSandbox::LoadPictures() {
    try {
        const auto sets = ImageSetManifest::LoadPackaged();
        for (const auto& set : sets) {
            if (set->Index == _options.PictureSet) {
                _pictures = set->Sprites();
                _setColor = set->color;
            }
        }
        // Also reached when the requested set exists but has no sprites. If the first set is empty
        // too, or loading threw before any pictures were stored, the built-in shapes below take
        // over.
        if (_pictures.empty() && !sets.empty()) {
            engine::Debug::LogError(
                fmt::format("No picture set {0}; playing set {1}", _options.PictureSet, sets.front()->Index));
            _pictures = sets.front()->Sprites();
            _setColor = sets.front()->color;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(
            fmt::format("Picture sets unavailable ({0}); playing with plain shapes", e.what()));
    }
    if (_pictures.empty()) {
        for (const char* name : {"circle", "ring", "star", "check", "hand", "bomb", "panel"}) {
            _pictures.push_back(engine::BuiltinSprites::Get(name));
        }
        _setColor = engine::Color::FromRgb(0x8FA3C8);
    }
}

void BoardSandbox::Start() {
    NewBoard();
}

void BoardSandbox::NewBoard() {
    auto* board = _board.Get();
    if (board == nullptr) {
        return;
    }
    // Cancels the old board's auto-play before play restarts; the reset lets T start another.
    if (_autoPlay) {
        _autoPlay->Cancel();
        _autoPlay.reset();
    }
    // Drops a restart still waiting from Completed() or Exploded(). Without this, pressing R one
    // second after a win would have the new board replaced two seconds later.
    CancelInvoke("NewBoard");
    _tilesMade = 0;
    board->PlayGame(_options.Height, [this](engine::RectTransform& cell) { return MakeTile(cell); });
    board->SetSpriteOptions(_pictures, false, true, true);
    _direction = BoardRotateLogic::GetRotateLogic(_options.Movement);
    ShowCounter();
    FramePanel();
}

void BoardSandbox::FramePanel() {
    auto* panel = _panel.Get();
    auto* board = _board.Get();
    if (panel == nullptr || board == nullptr) {
        return;
    }
    const auto* layout = board->SocketsParent().gameObject()->GetComponent<engine::GridLayoutGroup>();
    const float cell = layout->cellSize.x;
    const engine::Vector2 spacing = layout->spacing;
    const float padding = 14;
    const float pageWidth = 1080 - 8; // a wide grid's panel stops just short of the page's sides
    const auto columns = static_cast<float>(board->VisualWidth());
    const auto rows = static_cast<float>(board->VisualHeight());
    // A row of n cells has n - 1 gaps, hence the one spacing taken off. Ten 80-unit cells with
    // gaps of 4 give 840 - 4 + 28 = 864. Only the width is capped, at 1072, and the cell's width
    // also serves as its height.
    panel->sizeDelta = {std::min(columns * (cell + spacing.x) - spacing.x + 2 * padding, pageWidth),
                        rows * (cell + spacing.y) - spacing.y + 2 * padding};
}

BoardItem* BoardSandbox::MakeTile(engine::RectTransform& cell) {
    // The first tiles made are the bombs; the board scatters them.
    if (_tilesMade++ < _options.Bombs) {
        auto* bomb = engine::Instantiate<BombBoardItem>(BoardPrefabs::BombTile(_setColor), cell.gameObject());
        bomb->Exploded.Add(this, &BoardSandbox::Exploded);
        return bomb;
    }
    return engine::Instantiate<BoardItem>(BoardPrefabs::Tile(_setColor), cell.gameObject());
}

void BoardSandbox::Update() {
    auto* board = _board.Get();
    if (board == nullptr) {
        return;
    }
    if (engine::Input::GetKeyDown(Letter('h'))) {
        engine::Forget(board->ShowHintAsync());
    }
    // The source stays set until NewBoard() resets it, so T starts at most one auto-play per
    // board.
    if (engine::Input::GetKeyDown(Letter('t')) && !_autoPlay) {
        _autoPlay = std::make_unique<engine::CancellationTokenSource>();
        engine::Forget(board->TestAsync(_autoPlay->Token()));
        Say("Playing by itself");
    }
    if (engine::Input::GetKeyDown(Letter('r'))) {
        NewBoard();
        Say("New board");
    }
}

void BoardSandbox::Matched() {
    if (!_direction) {
        return;
    }
    // An empty result means no movement for this match.
    if (const auto direction = _direction(); direction && _board) {
        engine::Forget(_board->MoveDirectionAsync(*direction));
    }
}

void BoardSandbox::Completed() {
    Say("Board cleared!", 2.5f);
    // The name must match the one NewBoard() cancels. The message goes after 2.5 seconds, half a
    // second before the new board.
    Invoke("NewBoard", 3.0f, [this] { NewBoard(); });
}

void BoardSandbox::Exploded() {
    Say("A bomb went off!", 2.5f);
    Invoke("NewBoard", 3.0f, [this] { NewBoard(); });
}

void BoardSandbox::ShowCounter() {
    if (auto* counter = _counter.Get()) {
        counter->text = fmt::format("<b>{0}</b> / {1}", Stars.Value(), MaxStars.Value());
    }
}

void BoardSandbox::Say(const std::string& text, float seconds) {
    if (auto* message = _message.Get()) {
        message->text = text;
        // Stops the previous message's timer from wiping this one early.
        CancelInvoke("Quiet");
        Invoke("Quiet", seconds, [this] {
            if (auto* m = _message.Get()) {
                m->text.clear();
            }
        });
    }
}

} // namespace pairpath
