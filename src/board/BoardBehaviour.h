#pragma once
// The board controller: one scene component that owns the visible board of a level. It builds the grid
// of cells and tiles in a grid layout group, hands out picture identifiers two or four at a time,
// reshuffles until a move exists, turns taps into selections and matches (line, stars, counters), shifts
// the tiles after a match, and offers a hint and an automatic play-through.
//
// Invariants: while a board exists every inner cell holds one tile for the whole level (a matched tile
// only turns free; shifting swaps tiles between cells); margin cells never hold one. Taps are accepted
// only while _canInteract is set, which is cleared while a match's line grows and while a shift slides.
// The model changes at once; pictures, lines and stars catch up over the following frames.
//
// The asynchronous operations resume on the main thread in later frames; each checks after every wait
// that the controller still exists. A reset or a rebuild cancels the matches in progress (their lines
// and stars go, and they raise nothing), and GameCompleted waits until every star of the board's matches
// has landed, so the star count is final when it is raised.
#include "board/BoardDirection.h"
#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardLogic.h"
#include "board/BoardSocket.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Hook.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "framework/values/IObservableValue.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {
class GridLayoutGroup;
class RectTransform;
} // namespace engine

namespace pairpath {

class StarBehaviour;

class BoardBehaviour : public engine::Component {
public:
    using Direction = BoardDirection;
    // Makes a tile under a cell's rectangle.
    using TileFactory = std::function<BoardItem*(engine::RectTransform& cell)>;
    using IntValue = Framework::Utility::IObservableValue<int>;

    // What the scene wires up.
    struct Setup {
        engine::Prefab BorderSocketTemplate;                 // one cell, with a BoardSocket at its root
        engine::Ref<engine::GridLayoutGroup> ElementsParent; // lays the cells out
        engine::Ref<engine::RectTransform> StarAndLineParent;
        engine::Prefab StarBehaviourTemplate; // a StarBehaviour at its root
        engine::Ref<engine::RectTransform> StarTarget;
        engine::Prefab BoardDrawerTemplate; // a BoardLineDrawer at its root
        engine::Color BoardLineColor = engine::Color::White();
        IntValue* Stars = nullptr;
        IntValue* MaxStars = nullptr;
    };

    // Seconds one shift slides the tiles.
    static constexpr float AnimateMoveDuration = 0.3f;
    // Arrangements a reshuffle tries before it gives up.
    static constexpr int MaxShuffleAttempts = 10000;

    engine::Event<> GameCompleted;
    engine::Event<> OnCorrectConnection;
    engine::Event<> OnIncorrectConnection;
    engine::Event<> GameStarted;
    // Maps a generated picture number to the identifier a tile gets.
    engine::Hook<int(int)> SetupIdentifier;
    // Answering false: cells are filled in order and the board is never reshuffled.
    engine::Hook<bool()> DoTheShuffling;
    // Answering false: an emptied board does not raise GameCompleted.
    engine::Hook<bool()> TriggerGameCompleted;
    // Shared by all boards: when attached, fixes the number of tile columns.
    static inline engine::Hook<int()> SetupBoardWidth;

    void Configure(const Setup& setup);

    // Set from the match of a level's last pair until the next level starts.
    bool AlmostComplete() const { return _almostComplete; }
    engine::RectTransform& SocketsParent() const;

    // Cleans the board and builds a grid of `height` tile rows; returns the number of tile columns.
    int PlayGame(int height, const TileFactory& getInstance);
    // Destroys the cells with their tiles, and every line and star.
    void CleanBoard();
    // Gives every live tile an identifier and its picture, in groups of 4 (or 2) per picture.
    void SetSpriteOptions(const std::vector<engine::Sprite>& options, bool animate, bool delayAnimation,
                          bool shuffle);
    // Redistributes the live tiles' identifiers until a move exists; throws std::runtime_error "Fail!"
    // after MaxShuffleAttempts arrangements without one, NotImplementedException without live tiles.
    void Reshuffle(bool animate, bool delayAnimation);
    // Brings every tile back, unselected, and reshuffles.
    void ResetGame();

    // Every tile of a grid (free or not), x outer, y inner, found lazily as the walk goes.
    class ItemSequence {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = BoardItem*;
            using difference_type = std::ptrdiff_t;
            using reference = BoardItem*;
            using pointer = void;
            Iterator() = default;
            Iterator(const BoardGrid* grid, int index) : _grid(grid), _index(index) { SkipEmpty(); }
            BoardItem* operator*() const { return Cell()->Child(); }
            Iterator& operator++() {
                ++_index;
                SkipEmpty();
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const Iterator& other) const { return _index == other._index; }

        private:
            BoardSocket* Cell() const {
                return _grid->At(_index / _grid->Height(), _index % _grid->Height());
            }
            int End() const { return _grid ? _grid->Width() * _grid->Height() : 0; }
            void SkipEmpty() {
                while (_index < End() && !Cell()->Child()) {
                    ++_index;
                }
            }
            const BoardGrid* _grid = nullptr;
            int _index = 0;
        };

        explicit ItemSequence(const BoardGrid* grid) : _grid(grid) {}
        Iterator begin() const { return {_grid, 0}; }
        Iterator end() const { return {_grid, _grid ? _grid->Width() * _grid->Height() : 0}; }

    private:
        const BoardGrid* _grid;
    };

    // Whole numbers from one end to the other, both included.
    class IntSequence {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = int;
            using difference_type = std::ptrdiff_t;
            using reference = int;
            using pointer = void;
            Iterator() = default;
            Iterator(int value, int step) : _value(value), _step(step) {}
            int operator*() const { return _value; }
            Iterator& operator++() {
                _value += _step;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++*this;
                return before;
            }
            bool operator==(const Iterator& other) const { return _value == other._value; }

        private:
            int _value = 0;
            int _step = 1;
        };

        IntSequence(int from, int to) : _from(from), _step(to >= from ? 1 : -1), _end(to + _step) {}
        Iterator begin() const { return {_from, _step}; }
        Iterator end() const { return {_end, _step}; }

    private:
        int _from;
        int _step;
        int _end;
    };

    // Every tile in the grid (free or not), x outer, y inner; lazy, over the grid as it is when iterated.
    ItemSequence IterateItems() const { return ItemSequence(_elements.get()); }

    // Makes the two tiles of the longest move pulse; false (nothing animated) when there is no move.
    engine::Task<bool> ShowHintAsync();
    // Plays the board to the end by itself, longest move first.
    engine::Task<> TestAsync(engine::CancellationToken token);
    // Packs the live tiles towards a side and slides them there; reshuffles when no move is left.
    engine::Task<> MoveDirectionAsync(Direction direction);

    // from, from ± 1, ..., to (both included), counting down when to < from.
    static IntSequence Iterate(int from, int to) { return {from, to}; }

    // The current grid (none while the board is clean) and its model.
    const BoardGrid* Elements() const { return _elements.get(); }
    BoardLogic* Logic() const { return _logic.get(); }
    BoardSocket* StartSocket() const { return _startSocket.Get(); }
    bool CanInteract() const { return _canInteract; }
    int VisualWidth() const { return _visualWidth; }
    int VisualHeight() const { return _visualHeight; }

    void OnDestroy() override;

private:
    static int SetupLayoutGroup(engine::GridLayoutGroup& layoutGroup, int height, int visualheight);
    std::unique_ptr<BoardGrid> CreateElements(int width, int height, int& visualWidth, int& visualheight);
    void CreateElementsChildrens(BoardGrid& elements, const TileFactory& getInstance);
    static void SwapItems(std::vector<int>& identifiers, std::vector<int>& draws);
    bool ShufflingAllowed() const;
    std::vector<BoardItem*> LiveItems() const;

    engine::Task<> ClickedOnSocket(BoardItem* element);
    BoardSocket* SocketOf(BoardItem& element) const;
    bool CheckIfGameIsDone();
    engine::Task<std::vector<engine::Ref<StarBehaviour>>>
    DrawLineAsync(std::vector<engine::Ref<BoardSocket>> elements, engine::Color color);
    engine::Ref<StarBehaviour> CreateStar(BoardSocket& cell);
    engine::Task<> MoveStarsAsync(std::vector<engine::Ref<StarBehaviour>> starList,
                                  engine::CancellationToken token);
    void RaiseGameCompleted();
    // Ends the matches, lines and stars of the board as it stands; input is accepted again.
    void CancelMatches();
    // Completes once no star of this board's matches is still on its way to the counter.
    engine::Task<> WaitForStarsAsync(engine::CancellationToken token);

    // The live tiles' identifiers as plain numbers: Values holds each distinct identifier once and
    // Numbers[i] is the position in Values of tile i's identifier.
    struct IdentifierNumbers {
        std::vector<std::optional<int>> Values;
        std::vector<int> Numbers;
    };
    static IdentifierNumbers NumberIdentifiers(const std::vector<BoardItem*>& list);
    static void DealIdentifiers(const std::vector<BoardItem*>& list, const IdentifierNumbers& numbered);

    // Holds taps off while it lives (a match's line grows, a shift slides) and lets them in again when it
    // goes, also when the task holding it fails or is torn down with the board.
    class InteractionPause {
    public:
        explicit InteractionPause(BoardBehaviour& board) : _board(board) { _board._canInteract = false; }
        ~InteractionPause() { _board._canInteract = true; }
        InteractionPause(const InteractionPause&) = delete;
        InteractionPause& operator=(const InteractionPause&) = delete;

    private:
        BoardBehaviour& _board;
    };

    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    enum class Axis { Rows, Columns };
    void Compact(Axis axis, bool towardsEnd);
    static void SwapBehaviours(BoardSocket& a, BoardSocket& b);
    bool IsLiveTile(int x, int y) const;
    bool IsFreeTile(int x, int y) const;

    engine::Prefab _borderSocketTemplate;
    engine::Ref<engine::GridLayoutGroup> _elementsParent;
    engine::Ref<engine::RectTransform> _starAndLineParent;
    engine::Prefab _starBehaviourTemplate;
    engine::Ref<engine::RectTransform> _starTarget;
    engine::Prefab _boardDrawerTemplate;
    engine::Color _boardLineColor = engine::Color::White();
    IntValue* _stars = nullptr;
    IntValue* _maxStars = nullptr;
    bool _canInteract = true;
    std::unique_ptr<BoardGrid> _elements;
    std::unique_ptr<BoardLogic> _logic;
    engine::Ref<BoardSocket> _startSocket;
    engine::Ref<BoardSocket> _stopSocket;
    int _visualHeight = 0;
    int _visualWidth = 0;
    bool _almostComplete = false;
    // Cancelled (and replaced) by a reset, a rebuild or the controller's end: the matches of the board as
    // it was stop at their next step.
    engine::CancellationTokenSource _matchCancellation;
    // Star flights of this board's matches that have not ended; shared with the flights so that one
    // outliving the controller or a reset still has its own counter to count down.
    std::shared_ptr<int> _flightsInProgress = std::make_shared<int>(0);
};

} // namespace pairpath
