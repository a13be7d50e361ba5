#pragma once
// The board model. It reads the grid the board controller builds and answers whether two cells can be
// joined by a line, which move is left (the first one, or the longest one) and whether the board is
// cleared. Every call answers for the grid as it is at that moment, since the controller frees and
// moves tiles between calls: the move searches work on a copy of the cells that follows the grid's
// changes (TrackedBoard), the other calls read the grid itself. The grid must outlive the model, hold a
// socket in every cell with Point equal to the cell's index, and keep the same sockets for the model's
// lifetime.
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
#include "board/TrackedBoard.h"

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
    // Fast answers through LineSearcher: a move search over the tracked copy of the cells, a single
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
    // ComputePath between the live tiles of two cells of the tracked copy.
    std::optional<Route> RouteBetween(int start, int stop) const;

    const BoardGrid* _elements;
    int _width;
    int _height;
    SearchMode _mode;
    LineSearcher _boardGraph;
    ReferenceLineSearcher _referenceGraph;
    TrackedBoard _cells;
};

} // namespace pairpath
