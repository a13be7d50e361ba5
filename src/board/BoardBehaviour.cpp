#include "board/BoardBehaviour.h"

#include "board/ArrangementTester.h"
#include "board/BoardLayout.h"
#include "board/BoardLineDrawer.h"
#include "board/NotImplementedException.h"
#include "board/StarBehaviour.h"
#include "engine/async/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"
#include "framework/ListExtensions.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>
#include <utility>

namespace pairpath {

using engine::Ref;
using engine::TweenShortcuts;

namespace {

std::vector<Ref<BoardSocket>> ToRefs(const std::vector<BoardSocket*>& path) {
    return {path.begin(), path.end()};
}

} // namespace

void BoardBehaviour::Configure(const Setup& setup) {
    _borderSocketTemplate = setup.BorderSocketTemplate;
    _elementsParent = setup.ElementsParent;
    _starAndLineParent = setup.StarAndLineParent;
    _starBehaviourTemplate = setup.StarBehaviourTemplate;
    _starTarget = setup.StarTarget;
    _boardDrawerTemplate = setup.BoardDrawerTemplate;
    _boardLineColor = setup.BoardLineColor;
    _stars = setup.Stars;
    _maxStars = setup.MaxStars;
}

engine::RectTransform& BoardBehaviour::SocketsParent() const {
    return *_elementsParent->transform();
}

void BoardBehaviour::OnDestroy() {
    _matchCancellation.Cancel();
    // The cells die with the scene; the model must not outlive them.
    _logic.reset();
    _elements.reset();
}

// ---- building ------------------------------------------------------------------------------------

int BoardBehaviour::PlayGame(int height, const TileFactory& getInstance) {
    _almostComplete = false;
    if (_stars != nullptr) {
        _stars->SetValue(0);
    }
    if (_maxStars != nullptr) {
        _maxStars->SetValue(0);
    }
    CleanBoard();
    const int width = SetupLayoutGroup(*_elementsParent, height, height + 2);
    _elements = CreateElements(width, height, _visualWidth, _visualHeight);
    _logic = std::make_unique<BoardLogic>(*_elements);
    CreateElementsChildrens(*_elements, getInstance);
    for (BoardItem* item : IterateItems()) {
        item->Clicked.Add(this, [this](BoardItem* element) { engine::Forget(ClickedOnSocket(element)); });
    }
    Reshuffle(false, true);
    GameStarted.Invoke();
    return width;
}

int BoardBehaviour::SetupLayoutGroup(engine::GridLayoutGroup& layoutGroup, int height, int visualheight) {
    auto& rect = *layoutGroup.transform();
    const double rw = rect.rect().width;
    const double rh = rect.rect().height;
    const double sx = layoutGroup.spacing.x;
    const double sy = layoutGroup.spacing.y;
    int columns = BoardLayout::Columns(rw, rh, sy, height);
    double cell = BoardLayout::CellSize(rh, sy, height);
    if (const auto fixed = SetupBoardWidth.Invoke()) {
        columns = *fixed;
        const double pw = rect.parentRect().width;
        if (cell + (cell + sx) * columns > pw) {
            cell = pw / (columns + 3);
        }
    }
    layoutGroup.cellSize = {static_cast<float>(cell), static_cast<float>(cell)};
    layoutGroup.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    layoutGroup.constraintCount = visualheight;
    return columns;
}

std::unique_ptr<BoardGrid> BoardBehaviour::CreateElements(int width, int height, int& visualWidth,
                                                          int& visualheight) {
    visualWidth = width + 2;
    visualheight = height + 2;
    auto grid = std::make_unique<BoardGrid>(visualWidth, visualheight);
    engine::GameObject* parent = _elementsParent->gameObject();
    // Row by row: the layout fills rows first from the top-left, so cell (x, y) shows at column x, row y.
    for (int y = 0; y < visualheight; ++y) {
        for (int x = 0; x < visualWidth; ++x) {
            auto* socket = engine::Instantiate<BoardSocket>(_borderSocketTemplate, parent);
            PAIRPATH_ASSERT(socket != nullptr, "The cell template has no BoardSocket");
            socket->transform()->localScale = engine::Vector3::One();
            socket->Point = {x, y};
            socket->IsMargin = x == 0 || y == 0 || x == visualWidth - 1 || y == visualheight - 1;
            grid->Set(x, y, socket);
        }
    }
    return grid;
}

void BoardBehaviour::CreateElementsChildrens(BoardGrid& elements, const TileFactory& getInstance) {
    std::vector<BoardSocket*> cells;
    for (int x = 0; x < elements.Width(); ++x) {
        for (int y = 0; y < elements.Height(); ++y) {
            if (!elements.At(x, y)->IsMargin) {
                cells.push_back(elements.At(x, y));
            }
        }
    }
    // The factory makes its bomb tiles first: the shuffle scatters them over the board.
    if (ShufflingAllowed()) {
        Framework::Utility::ListExtensions::Shuffle(cells);
    }
    for (BoardSocket* cell : cells) {
        BoardItem* tile = getInstance(cell->rectTransform());
        tile->transform()->SetLocalPosition(engine::Vector3::Zero());
        cell->SetChild(tile);
    }
}

bool BoardBehaviour::ShufflingAllowed() const {
    return DoTheShuffling.Invoke().value_or(true);
}

void BoardBehaviour::CleanBoard() {
    if (_elements) {
        for (int x = 0; x < _elements->Width(); ++x) {
            for (int y = 0; y < _elements->Height(); ++y) {
                if (BoardSocket* socket = _elements->At(x, y)) {
                    // Out of the layout at once: the old cells stay until the end of the frame, and a
                    // new grid laid out beside them would draw its first frame misplaced.
                    socket->gameObject()->SetActive(false);
                    engine::Destroy(socket->gameObject());
                }
            }
        }
        _logic.reset();
        _elements.reset();
    }
    _startSocket = nullptr;
    _stopSocket = nullptr;
    CancelMatches();
}

void BoardBehaviour::CancelMatches() {
    _matchCancellation.Cancel();
    _matchCancellation = {};
    _flightsInProgress = std::make_shared<int>(0);
    _canInteract = true;
    if (auto* parent = _starAndLineParent.Get()) {
        for (const auto& child : parent->gameObject()->children()) {
            engine::Destroy(child.get());
        }
    }
}

// ---- identifiers ---------------------------------------------------------------------------------

std::vector<BoardItem*> BoardBehaviour::LiveItems() const {
    std::vector<BoardItem*> items;
    for (BoardItem* item : IterateItems()) {
        if (!item->IsFree()) {
            items.push_back(item);
        }
    }
    return items;
}

void BoardBehaviour::SetSpriteOptions(const std::vector<engine::Sprite>& options, bool animate,
                                      bool delayAnimation, bool shuffle) {
    auto pictures = std::make_shared<std::vector<engine::Sprite>>(options);
    if (pictures->empty()) {
        throw std::invalid_argument("options");
    }
    if (shuffle) {
        Framework::Utility::ListExtensions::Shuffle(*pictures);
    }
    std::vector<BoardItem*> tiles = LiveItems();
    if (shuffle) {
        Framework::Utility::ListExtensions::Shuffle(tiles);
    }
    const std::size_t group = tiles.size() % 4 == 0 ? 4 : 2;
    const int pictureCount = static_cast<int>(pictures->size());
    auto updater = [pictures](int identifier) {
        if (identifier < 0 || static_cast<std::size_t>(identifier) >= pictures->size()) {
            engine::Debug::LogError(fmt::format("No picture for identifier {0}", identifier));
            return engine::Sprite{};
        }
        return (*pictures)[static_cast<std::size_t>(identifier)];
    };
    int k = 0;
    while (!tiles.empty()) {
        k = (k + 1) % pictureCount;
        for (std::size_t i = 0; i < group && !tiles.empty(); ++i) {
            BoardItem* tile = tiles.back();
            tile->SetIdentifier(SetupIdentifier.Invoke(k).value_or(k));
            tile->ImageUpdater = updater;
            tile->UpdateImageFromIdentifier(animate, delayAnimation);
            tiles.pop_back();
        }
    }
    if (!_logic->TryToGetMove()) {
        engine::Debug::Log("Reshuffle!");
        if (shuffle) {
            Reshuffle(true, delayAnimation);
        }
    }
}

// One random redistribution: every position in turn exchanges its identifier with a random one's. The
// draws come in one batch, the same numbers in the same order as one at a time.
void BoardBehaviour::SwapItems(std::vector<int>& identifiers, std::vector<int>& draws) {
    draws.resize(identifiers.size());
    engine::Random::Range(0, static_cast<int>(identifiers.size()), draws);
    for (std::size_t i = 0; i < identifiers.size(); ++i) {
        std::swap(identifiers[static_cast<std::size_t>(draws[i])], identifiers[i]);
    }
}

// Some arrangement of the live tiles has a move exactly when some identifier occurs twice among them.
// Only if: a move joins two equal identifiers. If: two live tiles can always be joined, so the repeated
// identifier can be dealt to them. Take a live tile A in the topmost row that holds one. Nothing live
// lies above A, so a line runs straight up from A into the margin ring. If that row holds a second live
// tile B, B does the same, and the margin row joins the two lines (two turns). Otherwise let B be a live
// tile in the next row down that holds any: every cell above B is free except, possibly, A itself. If A
// sits right above B in its column, the free cells between them join the two straight; if not, B also
// runs up into the margin and the margin row joins it to A's line. So a board without a repeated
// identifier fails at once instead of after every try.
BoardBehaviour::IdentifierNumbers BoardBehaviour::NumberIdentifiers(const std::vector<BoardItem*>& list) {
    // The search matches tiles whose identifiers compare equal, tiles still without one included.
    int low = std::numeric_limits<int>::max();
    int high = std::numeric_limits<int>::min();
    for (const BoardItem* item : list) {
        if (item->Identifier()) {
            low = std::min(low, *item->Identifier());
            high = std::max(high, *item->Identifier());
        }
    }
    const long long range = low <= high ? static_cast<long long>(high) - low + 1 : 0;
    IdentifierNumbers numbered;
    // Picture identifiers are small and dense: numbered through a table indexed by identifier (slot 0
    // for the absent one), in the order first met. Anything wider is numbered through a sort.
    if (range > 4 * static_cast<long long>(list.size()) + 64) {
        for (const BoardItem* item : list) {
            numbered.Values.push_back(item->Identifier());
        }
        std::sort(numbered.Values.begin(), numbered.Values.end());
        numbered.Values.erase(std::unique(numbered.Values.begin(), numbered.Values.end()),
                              numbered.Values.end());
        for (const BoardItem* item : list) {
            const auto at =
                std::lower_bound(numbered.Values.begin(), numbered.Values.end(), item->Identifier());
            numbered.Numbers.push_back(static_cast<int>(at - numbered.Values.begin()));
        }
        return numbered;
    }
    std::vector<int> numberOf(static_cast<std::size_t>(range) + 1, -1);
    for (const BoardItem* item : list) {
        const auto& identifier = item->Identifier();
        int& number = numberOf[identifier ? static_cast<std::size_t>(*identifier - low) + 1 : 0];
        if (number < 0) {
            number = static_cast<int>(numbered.Values.size());
            numbered.Values.push_back(identifier);
        }
        numbered.Numbers.push_back(number);
    }
    return numbered;
}

void BoardBehaviour::DealIdentifiers(const std::vector<BoardItem*>& list, const IdentifierNumbers& numbered) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->SetIdentifier(numbered.Values[static_cast<std::size_t>(numbered.Numbers[i])]);
    }
}

// The tries hand plain numbers around over a tester that keeps what a reshuffle never changes (the live
// cells and which of them a line can join); the tiles get the identifiers of the last try, as when
// the numbers moved between the tiles themselves, with the same random draws.
void BoardBehaviour::Reshuffle(bool animate, bool delayAnimation) {
    if (!ShufflingAllowed()) {
        return;
    }
    if (!_elements) {
        throw NotImplementedException(); // a clean board has no tiles
    }
    ArrangementTester tester(*_elements);
    const std::vector<BoardItem*>& list = tester.Tiles();
    if (list.empty()) {
        throw NotImplementedException();
    }
    IdentifierNumbers numbered = NumberIdentifiers(list);
    if (numbered.Values.size() == list.size()) {
        throw std::runtime_error("Fail!"); // no arrangement of these tiles has a move: none is tried
    }
    std::vector<int> draws;
    SwapItems(numbered.Numbers, draws);
    for (int tested = 1; !tester.HasMove(numbered.Numbers); ++tested) {
        if (tested >= MaxShuffleAttempts) {
            DealIdentifiers(list, numbered);
            throw std::runtime_error("Fail!");
        }
        SwapItems(numbered.Numbers, draws);
    }
    DealIdentifiers(list, numbered);
    for (BoardItem* item : list) {
        item->UpdateImageFromIdentifier(animate, delayAnimation);
    }
}

void BoardBehaviour::ResetGame() {
    _startSocket = nullptr;
    _stopSocket = nullptr;
    // A match still drawing its line or flying its stars would shrink tiles that are live again, or
    // complete a full board.
    CancelMatches();
    _almostComplete = false;
    for (BoardItem* item : IterateItems()) {
        item->SetSelected(false);
        item->SetIsFree(false);
        item->SetUnFree();
    }
    Reshuffle(false, true);
}

// ---- taps and matches ----------------------------------------------------------------------------

BoardSocket* BoardBehaviour::SocketOf(BoardItem& element) const {
    if (auto* parent = element.gameObject()->parent()) {
        if (auto* socket = parent->GetComponent<BoardSocket>(); socket && socket->Child() == &element) {
            return socket;
        }
    }
    if (_elements) {
        for (int x = 0; x < _elements->Width(); ++x) {
            for (int y = 0; y < _elements->Height(); ++y) {
                if (_elements->At(x, y)->Child() == &element) {
                    return _elements->At(x, y);
                }
            }
        }
    }
    return nullptr;
}

engine::Task<> BoardBehaviour::ClickedOnSocket(BoardItem* element) {
    if (!_canInteract || element == nullptr || !_logic) {
        co_return;
    }
    BoardSocket* cell = SocketOf(*element);
    if (cell == nullptr) {
        co_return;
    }
    BoardSocket* start = _startSocket.Get();
    if (start == nullptr) {
        _startSocket = cell;
        element->SetSelected(true);
        co_return;
    }
    if (cell == start) {
        start->Child()->SetSelected(false);
        _startSocket = nullptr;
        co_return;
    }
    if (element->Identifier() != start->Child()->Identifier()) {
        start->Child()->SetSelected(false);
        _startSocket = nullptr;
        OnIncorrectConnection.Invoke();
        co_return;
    }
    _stopSocket = cell;
    element->SetSelected(true);
    PathResult result = _logic->ComputePath(*start, *cell);
    if (!result.Path || result.Count > 4) {
        start->Child()->SetSelected(false);
        element->SetSelected(false);
        _startSocket = nullptr;
        _stopSocket = nullptr;
        OnIncorrectConnection.Invoke();
        co_return;
    }

    const auto longest = _logic->TryGetLongestMove();
    const int best = longest ? static_cast<int>(longest->Path.size()) : 0;
    if (_maxStars != nullptr) {
        _maxStars->SetValue(_maxStars->Value() + best);
    }
    engine::Debug::Log(fmt::format("Best path {0}, current path {1}", best, result.Path->size()));
    start->Child()->SetIsFree(true);
    element->SetIsFree(true);
    _startSocket = nullptr;
    _stopSocket = nullptr;

    _canInteract = false;
    const bool gameIsDone = CheckIfGameIsDone();
    if (gameIsDone) {
        _almostComplete = true;
    }

    // The task goes with the board, so nothing below asks whether the board still exists. The token is
    // cancelled when the board is reset or rebuilt: the match then ends without a word.
    const engine::CancellationToken board = _matchCancellation.Token();
    // Tasks are named before they are awaited: temporaries inside a co_await expression are not safe
    // with every compiler the game is built with.
    auto line = DrawLineAsync(ToRefs(*result.Path), _boardLineColor);
    std::vector<Ref<StarBehaviour>> stars = co_await line;
    if (board.IsCancellationRequested()) {
        co_return;
    }
    _canInteract = true;
    OnCorrectConnection.Invoke();
    auto flights = MoveStarsAsync(std::move(stars), board);
    co_await flights;
    if (board.IsCancellationRequested()) {
        co_return;
    }
    if (gameIsDone) {
        // Stars of earlier matches may still be flying: the result is read from the final count.
        auto allLanded = WaitForStarsAsync(board);
        co_await allLanded;
        RaiseGameCompleted();
    }
}

engine::Task<> BoardBehaviour::WaitForStarsAsync(engine::CancellationToken token) {
    std::shared_ptr<const int> flying = _flightsInProgress;
    auto landed = engine::WaitUntil([flying] { return *flying == 0; }, token);
    co_await landed;
}

void BoardBehaviour::RaiseGameCompleted() {
    if (TriggerGameCompleted.Invoke().value_or(true)) {
        GameCompleted.Invoke();
    }
}

bool BoardBehaviour::CheckIfGameIsDone() {
    if (_logic->IsGameComplete()) {
        return true;
    }
    if (!_logic->TryToGetMove()) {
        engine::Debug::Log("Reshuffle!");
        Reshuffle(true, true);
    }
    return false;
}

engine::Task<std::vector<Ref<StarBehaviour>>>
BoardBehaviour::DrawLineAsync(std::vector<Ref<BoardSocket>> elements, engine::Color color) {
    auto stars = std::make_shared<std::vector<Ref<StarBehaviour>>>();
    auto* line = engine::Instantiate<BoardLineDrawer>(_boardDrawerTemplate, _starAndLineParent->gameObject());
    PAIRPATH_ASSERT(line != nullptr, "The line template has no BoardLineDrawer");
    line->transform()->localScale = engine::Vector3::One();
    // The line is not the board's: it may outlive the board and report cells after it is gone.
    Ref<BoardBehaviour> self(this);
    const engine::CancellationToken match = _matchCancellation.Token();
    auto drawing = line->DrawPathAsync(std::move(elements), color, [self, stars, match](BoardSocket& cell) {
        auto* board = self.Get();
        // A reset brings the tiles back: a line of the board as it was shrinks nothing of it.
        if (board == nullptr || match.IsCancellationRequested()) {
            return;
        }
        if (auto* tile = cell.Child()) {
            tile->SetFree();
        }
        stars->push_back(board->CreateStar(cell));
    });
    co_await drawing;
    std::vector<Ref<StarBehaviour>> created = *stars;
    co_return created;
}

Ref<StarBehaviour> BoardBehaviour::CreateStar(BoardSocket& cell) {
    auto* parent = _starAndLineParent.Get();
    if (parent == nullptr) {
        return nullptr;
    }
    auto* star = engine::Instantiate<StarBehaviour>(_starBehaviourTemplate, parent->gameObject());
    PAIRPATH_ASSERT(star != nullptr, "The star template has no StarBehaviour");
    auto& rect = star->rectTransform();
    rect.localScale = engine::Vector3::One();
    rect.SetPosition(cell.rectTransform().position());
    const engine::Vector2 cellSize = _elementsParent ? _elementsParent->cellSize : engine::Vector2{100, 100};
    rect.sizeDelta = cellSize * 0.5f;
    return star;
}

engine::Task<> BoardBehaviour::MoveStarsAsync(std::vector<Ref<StarBehaviour>> starList,
                                              engine::CancellationToken token) {
    // Counted until the last of these stars has landed (or the flight ends otherwise).
    struct FlightCount {
        explicit FlightCount(std::shared_ptr<int> count) : Count(std::move(count)) { ++*Count; }
        FlightCount(const FlightCount&) = delete;
        FlightCount& operator=(const FlightCount&) = delete;
        ~FlightCount() { --*Count; }
        std::shared_ptr<int> Count;
    };
    const FlightCount counted(_flightsInProgress);
    for (const auto& star : starList) {
        if (auto* s = star.Get()) {
            auto popIn = s->CompleteAnimationAsync(token);
            co_await popIn;
        }
    }
    std::vector<engine::Task<>> flights;
    for (const auto& star : starList) {
        if (auto* s = star.Get()) {
            flights.push_back(s->CompleteAsync(_starTarget, token));
        }
        co_await engine::Delay(100, token);
    }
    auto landed = engine::WhenAll(std::move(flights));
    co_await landed;
}

engine::Task<bool> BoardBehaviour::ShowHintAsync() {
    if (!_logic) {
        co_return false;
    }
    const auto move = _logic->TryGetLongestMove();
    if (!move) {
        co_return false;
    }
    move->Start->Child()->ShowHint();
    move->Stop->Child()->ShowHint();
    co_return true;
}

engine::Task<> BoardBehaviour::TestAsync(engine::CancellationToken token) {
    // A reset or a rebuild ends the play-through of the board as it was.
    const engine::CancellationToken board = _matchCancellation.Token();
    while (_logic && !board.IsCancellationRequested()) {
        auto move = _logic->TryGetLongestMove();
        if (!move) {
            if (CheckIfGameIsDone()) {
                engine::Debug::Log("Game completed!");
                auto allLanded = WaitForStarsAsync(board);
                co_await allLanded;
                RaiseGameCompleted();
                co_return;
            }
            // Stuck in the middle of the board: the check has reshuffled it, and play goes on unless the
            // board may not be reshuffled.
            if (!_logic->TryToGetMove()) {
                co_return;
            }
            continue;
        }
        token.ThrowIfCancellationRequested();
        for (BoardSocket* end : {move->Start, move->Stop}) {
            BoardItem* tile = end->Child();
            tile->SetIsFree(true);
            if (auto* image = tile->GetComponent<engine::Image>()) {
                TweenShortcuts::FadeTo(*image, 0.0f, 2.0f);
            }
        }
        auto line = DrawLineAsync(ToRefs(move->Path), _boardLineColor);
        std::vector<Ref<StarBehaviour>> stars = co_await line;
        if (board.IsCancellationRequested()) {
            co_return;
        }
        engine::Forget(MoveStarsAsync(std::move(stars), board));
        OnCorrectConnection.Invoke();
        co_await engine::Delay(100, token);
    }
}

// ---- shifting ------------------------------------------------------------------------------------

bool BoardBehaviour::IsLiveTile(int x, int y) const {
    const BoardSocket* socket = _elements->At(x, y);
    const BoardItem* child = socket->Child();
    return !socket->IsMargin && child != nullptr && !child->IsFree();
}

bool BoardBehaviour::IsFreeTile(int x, int y) const {
    const BoardSocket* socket = _elements->At(x, y);
    const BoardItem* child = socket->Child();
    return !socket->IsMargin && child != nullptr && child->IsFree();
}

// Each line is walked from the target side and every live tile goes to the free cell nearest that side,
// so the live tiles end up packed against it in their previous order.

void BoardBehaviour::MoveLeft() {
    Compact(Axis::Rows, false);
}
void BoardBehaviour::MoveRight() {
    Compact(Axis::Rows, true);
}
void BoardBehaviour::MoveUp() {
    Compact(Axis::Columns, false);
}
void BoardBehaviour::MoveDown() {
    Compact(Axis::Columns, true);
}

// Slides every live tile of each row (or column) as far towards one end as the free cells allow: the
// cells are visited from that end on, and each live tile swaps with the first free cell between the end
// and itself.
void BoardBehaviour::Compact(Axis axis, bool towardsEnd) {
    const bool rows = axis == Axis::Rows;
    const int lines = rows ? _visualHeight : _visualWidth;
    const int length = rows ? _visualWidth : _visualHeight;
    const int first = towardsEnd ? length - 1 : 0;
    const int last = towardsEnd ? 0 : length - 1;
    const int step = towardsEnd ? -1 : 1;
    auto cell = [rows](int line, int at) { return rows ? GridPoint{at, line} : GridPoint{line, at}; };
    for (int line = 0; line < lines; ++line) {
        for (int at : Iterate(first, last)) {
            const GridPoint from = cell(line, at);
            if (!IsLiveTile(from.X, from.Y)) {
                continue;
            }
            for (int to : Iterate(first, at - step)) {
                const GridPoint target = cell(line, to);
                const bool before = towardsEnd ? to > at : to < at;
                if (before && IsFreeTile(target.X, target.Y)) {
                    SwapBehaviours(*_elements->At(from.X, from.Y), *_elements->At(target.X, target.Y));
                    break;
                }
            }
        }
    }
}

void BoardBehaviour::SwapBehaviours(BoardSocket& a, BoardSocket& b) {
    BoardSocket::SwapChildren(a, b);
    for (BoardSocket* socket : {&a, &b}) {
        if (auto* tile = socket->Child()) {
            tile->transform()->SetParent(&socket->rectTransform(), true);
        }
    }
}

engine::Task<> BoardBehaviour::MoveDirectionAsync(Direction direction) {
    InteractionPause pause(*this); // also when the shift fails or the board goes away meanwhile
    switch (direction) {
    case Direction::Right:
        MoveRight();
        break;
    case Direction::Down:
        MoveDown();
        break;
    case Direction::Left:
        MoveLeft();
        break;
    case Direction::Up:
        MoveUp();
        break;
    default:
        throw NotImplementedException();
    }
    for (BoardItem* item : IterateItems()) {
        auto& t = *item->transform();
        if (!(t.EffectiveLocalPosition() == engine::Vector3::Zero())) {
            TweenShortcuts::LocalMoveTo(t, engine::Vector3::Zero(), AnimateMoveDuration)
                .SetEase(engine::Ease::InQuad)
                .SetSnapping(true);
        }
    }
    co_await engine::Delay(static_cast<int>(AnimateMoveDuration * 1000));
    // A shift after the last match leaves a cleared board, which has nothing to reshuffle.
    if (_logic && !_logic->IsGameComplete() && !_logic->TryToGetMove()) {
        Reshuffle(true, true);
    }
}

} // namespace pairpath
