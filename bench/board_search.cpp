// Speed of the board's connection search: the fast route search against the plain depth-first walk,
// for single connections and for the two move searches (the longest one also right after a match), on
// full and half-cleared boards of the two common shapes, and on boards without any move (what a
// reshuffle tests up to 10 000 times in a frame). Ends with a summary of reference / fast per case.
// ComputePath also runs on 30 x 30 boards, and the reshuffle's worst case, 10 000 tries that all fail, runs
// on a full 16 x 10 board with one repeated identifier.
#include "board/ArrangementTester.h"
#include "board/BoardGrid.h"
#include "board/BoardItem.h"
#include "board/BoardLogic.h"
#include "board/BoardSocket.h"
#include "board/TextBoard.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using pairpath::BoardGrid;
using pairpath::BoardItem;
using pairpath::BoardLogic;
using pairpath::BoardSocket;
using Mode = BoardLogic::SearchMode;

// As a reshuffle hands identifiers around.
void SwapIdentifiers(BoardItem& a, BoardItem& b) {
    const std::optional<int> held = a.Identifier();
    a.SetIdentifier(b.Identifier());
    b.SetIdentifier(held);
}

// The tests' text board, filled with tiles whose identifiers come in groups of four, scattered.
class BenchBoard {
public:
    BenchBoard(int columns, int rows, unsigned seed) : _board(columns, rows), _random(seed) {
        std::vector<int> identifiers;
        for (int i = 0; i < columns * rows; ++i) {
            identifiers.push_back(i / 4);
        }
        std::shuffle(identifiers.begin(), identifiers.end(), _random);
        std::size_t next = 0;
        for (int x = 1; x <= columns; ++x) {
            for (int y = 1; y <= rows; ++y) {
                _items.push_back(&_board.PlaceTile(x, y, identifiers[next++]));
            }
        }
    }

    const BoardGrid& Grid() { return _board.Grid(); }

    // Flips the free flag of a unique tile kept in the margin's top-left corner. No line between two
    // tiles ever passes that corner, so no answer changes, but every search sees a changed grid, as
    // it does after a match (a reshuffle, in contrast, keeps the free cells as they are). The tile has
    // no partner and no live tile shares its row or column, so the move searches' copy of the cells
    // reads that one cell again and keeps the rest; TogglePair writes cells that matter.
    void TouchCorner() {
        if (_corner == nullptr) {
            _corner = &_board.PlaceTile(0, 0, -1, true);
        }
        _corner->SetIsFree(!_corner->IsFree());
    }

    // Frees the first matching pair of live tiles, or brings it back: what the grid sees between two
    // searches in the game, where a match frees two tiles that have partners.
    void TogglePair() {
        if (_pair.first == nullptr) {
            const auto live = LiveTiles();
            for (std::size_t i = 0; i < live.size() && _pair.first == nullptr; ++i) {
                for (std::size_t j = i + 1; j < live.size(); ++j) {
                    if (live[i]->Identifier() == live[j]->Identifier()) {
                        _pair = {live[i], live[j]};
                        break;
                    }
                }
            }
        }
        _pair.first->SetIsFree(!_pair.first->IsFree());
        _pair.second->SetIsFree(!_pair.second->IsFree());
    }

    std::vector<BoardItem*> LiveTiles() const {
        std::vector<BoardItem*> live;
        for (BoardItem* item : _items) {
            if (!item->IsFree()) {
                live.push_back(item);
            }
        }
        return live;
    }

    // Frees random matching pairs until half of the tiles are matched.
    void ClearHalf() {
        for (std::size_t freed = 0; freed * 2 < _items.size(); freed += 2) {
            const auto live = LiveTiles();
            BoardItem* first = live[std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(_random)];
            std::vector<BoardItem*> partners;
            for (BoardItem* item : live) {
                if (item != first && item->Identifier() == first->Identifier()) {
                    partners.push_back(item);
                }
            }
            BoardItem* second =
                partners[std::uniform_int_distribution<std::size_t>(0, partners.size() - 1)(_random)];
            first->SetIsFree(true);
            second->SetIsFree(true);
        }
    }

    // Exchanges identifiers of live tiles, as a reshuffle does, keeping exchanges that do not add
    // connectable pairs, until no move is left. Returns false when it gives up.
    bool RemoveEveryMove() {
        BoardLogic logic(_board.Grid());
        auto live = LiveTiles();
        int moves = CountMoves(logic);
        for (int step = 0; step < 200000 && moves > 0; ++step) {
            std::uniform_int_distribution<std::size_t> pick(0, live.size() - 1);
            BoardItem* a = live[pick(_random)];
            BoardItem* b = live[pick(_random)];
            SwapIdentifiers(*a, *b);
            const int now = CountMoves(logic);
            if (now <= moves) {
                moves = now;
            } else {
                SwapIdentifiers(*a, *b);
            }
        }
        return moves == 0;
    }

private:
    int CountMoves(BoardLogic& logic) {
        const BoardGrid& grid = _board.Grid();
        std::vector<BoardSocket*> cells;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                BoardSocket* cell = grid.At(x, y);
                if (cell->Child() != nullptr && !cell->Child()->IsFree()) {
                    cells.push_back(cell);
                }
            }
        }
        int moves = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            for (std::size_t j = i + 1; j < cells.size(); ++j) {
                if (cells[i]->Child()->Identifier() == cells[j]->Child()->Identifier() &&
                    logic.CanConnectPath(*cells[i], *cells[j])) {
                    ++moves;
                }
            }
        }
        return moves;
    }

    pairpath::testing::TextBoard _board;
    std::vector<BoardItem*> _items; // the board's tiles, the corner's excluded
    std::mt19937 _random;
    BoardItem* _corner = nullptr;
    std::pair<BoardItem*, BoardItem*> _pair{};
};

struct NamedBoard {
    std::string Name;
    std::unique_ptr<BenchBoard> Board;
};

std::vector<NamedBoard> MakeBoards() {
    std::vector<NamedBoard> boards;
    boards.push_back({"Full8x12", std::make_unique<BenchBoard>(8, 12, 812)});
    boards.push_back({"Full16x10", std::make_unique<BenchBoard>(16, 10, 1610)});
    boards.push_back({"Half8x12", std::make_unique<BenchBoard>(8, 12, 812)});
    boards.back().Board->ClearHalf();
    boards.push_back({"Half16x10", std::make_unique<BenchBoard>(16, 10, 1610)});
    boards.back().Board->ClearHalf();
    return boards;
}

// Large boards, for the single connection only (the reference move searches would take seconds).
std::vector<NamedBoard> MakeLargeBoards() {
    std::vector<NamedBoard> boards;
    boards.push_back({"Full30x30", std::make_unique<BenchBoard>(30, 30, 3030)});
    boards.push_back({"Half30x30", std::make_unique<BenchBoard>(30, 30, 3030)});
    boards.back().Board->ClearHalf();
    return boards;
}

std::vector<NamedBoard> MakeBoardsWithoutMove() {
    std::vector<NamedBoard> boards;
    for (auto [name, columns, rows, half] : {std::tuple{"NoMoveFull8x12", 8, 12, false},
                                             {"NoMoveFull16x10", 16, 10, false},
                                             {"NoMoveHalf8x12", 8, 12, true},
                                             {"NoMoveHalf16x10", 16, 10, true}}) {
        auto board = std::make_unique<BenchBoard>(columns, rows, 4242);
        if (half) {
            board->ClearHalf();
        }
        if (board->RemoveEveryMove()) {
            boards.push_back({name, std::move(board)});
        } else {
            std::printf("no arrangement without a move found for %s\n", name);
        }
    }
    return boards;
}

// Every ordered pair of matching live tiles: the pairs the move searches ask about.
std::vector<std::pair<BoardSocket*, BoardSocket*>> MatchingPairs(const BoardGrid& grid) {
    std::vector<BoardSocket*> live;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            BoardSocket* socket = grid.At(x, y);
            if (socket->Child() != nullptr && !socket->Child()->IsFree()) {
                live.push_back(socket);
            }
        }
    }
    std::vector<std::pair<BoardSocket*, BoardSocket*>> pairs;
    for (BoardSocket* a : live) {
        for (BoardSocket* b : live) {
            if (a != b && a->Child()->Identifier() == b->Child()->Identifier()) {
                pairs.emplace_back(a, b);
            }
        }
    }
    return pairs;
}

const char* ModeName(Mode mode) {
    return mode == Mode::Fast ? "Fast" : "Reference";
}

void RegisterComputePath(BenchBoard* board, const std::string& name, Mode mode) {
    benchmark::RegisterBenchmark(("ComputePath/" + name + "/" + ModeName(mode)).c_str(),
                                 [board, mode](benchmark::State& state) {
                                     BoardLogic logic(board->Grid(), mode);
                                     const auto pairs = MatchingPairs(board->Grid());
                                     std::size_t next = 0;
                                     for (auto _ : state) {
                                         board->TouchCorner();
                                         const auto& [a, b] = pairs[next];
                                         benchmark::DoNotOptimize(logic.ComputePath(*a, *b));
                                         next = next + 1 == pairs.size() ? 0 : next + 1;
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond);
}

// Each search follows a write to the grid; both writes undo themselves when made again, so the board
// is left as it was for the benchmarks that follow.
void RegisterLongestMove(BenchBoard* board, const std::string& name, Mode mode, void (BenchBoard::*write)()) {
    benchmark::RegisterBenchmark(name.c_str(), [board, mode, write](benchmark::State& state) {
        BoardLogic logic(board->Grid(), mode);
        for (auto _ : state) {
            (board->*write)();
            benchmark::DoNotOptimize(logic.TryGetLongestMove());
        }
        if (state.iterations() % 2 != 0) {
            (board->*write)();
        }
    })->Unit(benchmark::kMicrosecond);
}

void RegisterAll(const std::vector<NamedBoard>& boards, const std::vector<NamedBoard>& large,
                 const std::vector<NamedBoard>& withoutMove) {
    for (const auto& named : large) {
        for (Mode mode : {Mode::Reference, Mode::Fast}) {
            RegisterComputePath(named.Board.get(), named.Name, mode);
        }
    }
    for (const auto& named : boards) {
        for (Mode mode : {Mode::Reference, Mode::Fast}) {
            BenchBoard* board = named.Board.get();
            const std::string suffix = "/" + named.Name + "/" + ModeName(mode);
            RegisterComputePath(board, named.Name, mode);
            benchmark::RegisterBenchmark(("TryToGetMove" + suffix).c_str(), [board,
                                                                             mode](benchmark::State& state) {
                BoardLogic logic(board->Grid(), mode);
                for (auto _ : state) {
                    board->TouchCorner();
                    benchmark::DoNotOptimize(logic.TryToGetMove());
                }
            })->Unit(benchmark::kMicrosecond);
            RegisterLongestMove(board, "TryGetLongestMove" + suffix, mode, &BenchBoard::TouchCorner);
            RegisterLongestMove(board, "TryGetLongestMoveAfterMatch" + suffix, mode, &BenchBoard::TogglePair);
        }
    }
    // The same arrangement again and again: what every failed arrangement of a reshuffle costs.
    for (const auto& named : withoutMove) {
        for (Mode mode : {Mode::Reference, Mode::Fast}) {
            const BoardGrid* grid = &named.Board->Grid();
            benchmark::RegisterBenchmark(("TryToGetMove/" + named.Name + "/" + ModeName(mode)).c_str(),
                                         [grid, mode](benchmark::State& state) {
                                             BoardLogic logic(*grid, mode);
                                             for (auto _ : state) {
                                                 benchmark::DoNotOptimize(logic.TryToGetMove());
                                             }
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
}

// A full 16 x 10 board whose identifiers are all different but for one pair, placed apart: nearly every
// arrangement a reshuffle tries has no move. One iteration is a reshuffle that gives up: 10 000 tries,
// each exchanging every live tile's identifier with a random one's and looking for a move. TilesAndSearch
// is the way a reshuffle went before: identifiers exchanged on the tiles, a whole move search per try;
// Arrangements is the way it goes now: plain numbers over a tester made once, with the same draws.
struct ReshuffleBoard {
    ReshuffleBoard() : Board(16, 10) {
        for (int x = 1; x <= 16; ++x) {
            for (int y = 1; y <= 10; ++y) {
                Items.push_back(&Board.PlaceTile(x, y, static_cast<int>(Items.size())));
            }
        }
        Items.back()->SetIdentifier(0);
    }
    pairpath::testing::TextBoard Board;
    std::vector<BoardItem*> Items;
};

template <class Swap> void SwapAll(int count, Swap&& swap) {
    for (int i = 0; i < count; ++i) {
        swap(static_cast<std::size_t>(i), static_cast<std::size_t>(engine::Random::Range(0, count)));
    }
}

void CountMovesPerTry(benchmark::State& state, int found) {
    state.counters["moves_per_try"] =
        static_cast<double>(found) / 10000.0 /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void RegisterReshuffleTries() {
    benchmark::RegisterBenchmark("ReshuffleTries10000/Full16x10/TilesAndSearch", [](benchmark::State& state) {
        engine::Random::InitState(5);
        ReshuffleBoard board;
        BoardLogic logic(board.Board.Grid());
        int found = 0;
        for (auto _ : state) {
            for (int tried = 0; tried < 10000; ++tried) {
                SwapAll(static_cast<int>(board.Items.size()), [&](std::size_t i, std::size_t j) {
                    SwapIdentifiers(*board.Items[i], *board.Items[j]);
                });
                found += logic.TryToGetMove() ? 1 : 0;
            }
        }
        CountMovesPerTry(state, found);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReshuffleTries10000/Full16x10/Arrangements", [](benchmark::State& state) {
        engine::Random::InitState(5);
        ReshuffleBoard board;
        int found = 0;
        std::vector<int> draws;
        for (auto _ : state) {
            pairpath::ArrangementTester tester(board.Board.Grid());
            std::vector<int> numbers;
            for (const BoardItem* item : tester.Tiles()) {
                numbers.push_back(*item->Identifier());
            }
            for (int tried = 0; tried < 10000; ++tried) {
                draws.resize(numbers.size());
                engine::Random::Range(0, static_cast<int>(numbers.size()), draws);
                for (std::size_t i = 0; i < numbers.size(); ++i) {
                    std::swap(numbers[i], numbers[static_cast<std::size_t>(draws[i])]);
                }
                found += tester.HasMove(numbers) ? 1 : 0;
            }
        }
        CountMovesPerTry(state, found);
    })->Unit(benchmark::kMillisecond);
}

// Keeps the time per iteration of every run, for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                _microseconds[run.benchmark_name()] =
                    run.real_accumulated_time * 1e6 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintSummary() const {
        std::printf("\n%-36s %14s %12s %10s\n", "reference / fast", "reference us", "fast us", "ratio");
        for (const auto& [name, fast] : _microseconds) {
            const auto slash = name.rfind("/Fast");
            if (slash == std::string::npos || slash + 5 != name.size()) {
                continue;
            }
            const std::string stem = name.substr(0, slash);
            const auto reference = _microseconds.find(stem + "/Reference");
            if (reference == _microseconds.end()) {
                continue;
            }
            std::printf("%-36s %14.2f %12.3f %9.1fx\n", stem.c_str(), reference->second, fast,
                        reference->second / fast);
        }
        PrintRatio("ReshuffleTries10000/Full16x10/TilesAndSearch",
                   "ReshuffleTries10000/Full16x10/Arrangements");
        const auto fast = _microseconds.find("TryGetLongestMove/Half16x10/Fast");
        const auto reference = _microseconds.find("TryGetLongestMove/Half16x10/Reference");
        if (fast != _microseconds.end() && reference != _microseconds.end()) {
            const double ratio = reference->second / fast->second;
            const bool met = ratio >= 50.0 && fast->second < 100.0;
            std::printf("goal TryGetLongestMove/Half16x10: >= 50x and < 100 us: %s (%.0fx, %.2f us)\n",
                        met ? "met" : "NOT met", ratio, fast->second);
        }
    }

private:
    void PrintRatio(const std::string& before, const std::string& after) const {
        const auto old = _microseconds.find(before);
        const auto now = _microseconds.find(after);
        if (old != _microseconds.end() && now != _microseconds.end()) {
            std::printf("%-36s %14.2f %12.3f %9.1fx\n", after.c_str(), old->second, now->second,
                        old->second / now->second);
        }
    }

    std::map<std::string, double> _microseconds;
};

} // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const auto boards = MakeBoards();
    const auto large = MakeLargeBoards();
    const auto withoutMove = MakeBoardsWithoutMove();
    RegisterAll(boards, large, withoutMove);
    RegisterReshuffleTries();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
