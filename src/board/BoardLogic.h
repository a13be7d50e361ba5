#pragma once
// The board model. It reads the grid the board controller builds and answers whether two cells can be
// joined by a line, which move is left (the first one, or the longest one) and whether the board is
// cleared. It keeps no board state: every call reads the grid as it is at that moment, since the
// controller frees and moves tiles between calls. The grid must outlive the model, hold a socket in
// every cell with Point equal to the cell's index, and keep the same sockets for the model's lifetime.
//
// Scan order everywhere is x outer, y inner, both from 0. Calls share scratch buffers, so one call at a
// time runs on a model.
#include "board/BoardGrid.h"
#include "board/FreeCellMap.h"
#include "board/GridPoint.h"
#include "board/LineSearcher.h"
#include "board/Move.h"
#include "board/PathResult.h"
#include "board/ReferenceLineSearcher.h"
#include "board/StraightReach.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace pairpath {

class BoardItem;
class BoardSocket;

class BoardLogic {
public:
    // Fast answers through LineSearcher: a move search over one free-cell snapshot per call, a single
    // connection over the grid's runs read directly; Reference runs the plain
    // depth-first walk for every ordered pair, to check and measure the fast mode. Results are identical.
    enum class SearchMode { Fast, Reference };

    // Throws std::invalid_argument ("elements") when a cell has no socket or a socket's Point is not
    // its index.
    explicit BoardLogic(const BoardGrid& elements, SearchMode mode = SearchMode::Fast);

    // Grid columns and rows, margin included.
    int Width() const { return _width; }
    int Height() const { return _height; }
    SearchMode Mode() const { return _mode; }

    // True when every cell is free.
    bool IsGameComplete() const;
    // The first pair of matching live tiles, in scan order of the first tile and then of the second,
    // that a line joins.
    std::optional<Move> TryToGetMove();
    // The pair whose line has the most cells; among equally long ones the first in that scan order.
    std::optional<Move> TryGetLongestMove();
    // The line joining the two cells, if any. Does not compare the tiles' identifiers.
    std::optional<std::vector<BoardSocket*>> CanConnectPath(BoardSocket& start, BoardSocket& stop);
    // Adjacent cells always connect in two cells; a cell walled in on all four sides connects to nothing
    // else; otherwise the best line through free cells with at most two turns.
    PathResult ComputePath(BoardSocket& start, BoardSocket& stop);

    // (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), without bounds.
    static std::array<GridPoint, 4> GetNeighbors(GridPoint point);

private:
    struct LiveTile {
        BoardSocket* Socket;
        const BoardItem* Item;
        StraightReach Reach;
    };

    static bool IsLive(const BoardSocket* socket);
    static bool Match(const BoardItem& a, const BoardItem& b);
    static bool AreNeighbors(GridPoint a, GridPoint b) {
        return std::abs(a.X - b.X) + std::abs(a.Y - b.Y) == 1;
    }
    bool IsValid(GridPoint point) const;
    bool HaveValidNeighbors(GridPoint point) const;
    BoardSocket* GetElement(GridPoint pos) const { return _elements->At(pos); }
    std::vector<BoardSocket*> ToSockets(std::span<const GridPoint> points) const;

    template <class Visit> void ForEachComputedPair(Visit visit);
    std::optional<Move> ReferenceTryToGetMove();
    std::optional<Move> ReferenceTryGetLongestMove();
    std::optional<Move> FastTryToGetMove();
    std::optional<Move> FastTryGetLongestMove();
    // Snapshot for a move search: free cells, live tiles in scan order with their straight reaches, each
    // linked to its next match.
    void PrepareMoveSearch();
    void LinkMatches();
    // ComputePath between two live tiles over the snapshot.
    std::optional<Route> RouteBetween(const LiveTile& start, const LiveTile& stop) const;
    // Calls visit(a, b) for every pair of matching live tiles with a before b in scan order, in scan
    // order of a then b, until it returns false. The later-first pairs can be left out: a line joins
    // b to a exactly when one joins a to b, and it has the same length, so a later-first pair never
    // comes first nor is strictly longer than its earlier twin.
    template <class Visit> void VisitPairs(Visit&& visit) const;

    const BoardGrid* _elements;
    int _width;
    int _height;
    SearchMode _mode;
    LineSearcher _boardGraph;
    ReferenceLineSearcher _referenceGraph;
    FreeCellMap _freeCells;
    std::vector<LiveTile> _liveTiles; // scan order
    // For each live tile, the index of the next live tile in scan order with the same identifier, or -1.
    std::vector<int> _nextMatch;
    std::vector<int> _lastWithIdentifier;                // scratch of LinkMatches, by identifier
    std::vector<std::pair<long long, int>> _sortedTiles; // scratch of LinkMatches, for wide identifiers
};

} // namespace pairpath
