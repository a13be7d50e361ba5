#pragma once
// A snapshot of which grid cells a line may pass through, kept as one bit per cell twice over: row by
// row and column by column, 64 cells to a word. How many free cells follow a cell in a direction is
// then a count of consecutive set bits in its row or column (a word or two on any board the game
// deals), so building the snapshot is one pass that sets bits, with nothing to derive afterwards.
// Rebuild it whenever cell contents change, or Set the cells that changed.
#include "board/GridPoint.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace pairpath {

class FreeCellMap {
public:
    // In the neighbour order the searches use: (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1).
    enum Direction { PlusX = 0, MinusX = 1, PlusY = 2, MinusY = 3 };

    // isFree(x, y) is asked once per cell, x outer and y inner, both from 0.
    template <class IsFree> void Build(int width, int height, IsFree&& isFree) {
        Reset(width, height);
        for (int x = 0; x < width; ++x) {
            Word* column = &_columns[static_cast<std::size_t>(x * _columnWords)];
            Word* rows = &_rows[static_cast<std::size_t>(x >> 6)]; // row y's word at rows[y * _rowWords]
            const Word bitOfX = Word{1} << (x & 63);
            for (int y = 0; y < height; ++y) {
                if (isFree(x, y)) {
                    column[y >> 6] |= Word{1} << (y & 63);
                    rows[static_cast<std::size_t>(y * _rowWords)] |= bitOfX;
                }
            }
        }
    }

    // The point must be on the grid.
    void Set(GridPoint point, bool free) {
        Word& row = _rows[static_cast<std::size_t>(point.Y * _rowWords + (point.X >> 6))];
        Word& column = _columns[static_cast<std::size_t>(point.X * _columnWords + (point.Y >> 6))];
        const Word bitOfX = Word{1} << (point.X & 63);
        const Word bitOfY = Word{1} << (point.Y & 63);
        row = free ? row | bitOfX : row & ~bitOfX;
        column = free ? column | bitOfY : column & ~bitOfY;
    }

    // Calls visit(x, y) for every cell that is not free, x outer and y inner, both from 0.
    template <class Visit> void ForEachTaken(Visit&& visit) const {
        for (int x = 0; x < _width; ++x) {
            const Word* column = Column(x);
            for (int word = 0; word < _columnWords; ++word) {
                const int first = word * 64;
                const int bits = std::min(64, _height - first);
                Word taken = ~column[word] & (bits == 64 ? ~Word{0} : (Word{1} << bits) - 1);
                while (taken != 0) {
                    visit(x, first + std::countr_zero(taken));
                    taken &= taken - 1;
                }
            }
        }
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(GridPoint point) const {
        return point.X >= 0 && point.X < _width && point.Y >= 0 && point.Y < _height;
    }
    // Outside the grid nothing is free.
    bool IsFree(GridPoint point) const { return Contains(point) && Bit(Row(point.Y), point.X); }
    // Number of consecutive free cells after the point in the direction; the point must be on the grid.
    int Run(GridPoint point, Direction direction) const {
        switch (direction) {
        case PlusX:
            return CountUp(Row(point.Y), point.X + 1, _width);
        case MinusX:
            return CountDown(Row(point.Y), point.X - 1);
        case PlusY:
            return CountUp(Column(point.X), point.Y + 1, _height);
        case MinusY:
            return CountDown(Column(point.X), point.Y - 1);
        }
        return 0;
    }
    // Whether at least count free cells follow the point.
    bool Reaches(GridPoint point, Direction direction, int count) const {
        return Run(point, direction) >= count;
    }
    // True when none of the point's four neighbours is free.
    bool IsWalledIn(GridPoint point) const {
        return !IsFree({point.X + 1, point.Y}) && !IsFree({point.X - 1, point.Y}) &&
               !IsFree({point.X, point.Y + 1}) && !IsFree({point.X, point.Y - 1});
    }

private:
    using Word = std::uint64_t;

    // Clears every cell; throws std::invalid_argument unless both sizes are positive.
    void Reset(int width, int height);
    const Word* Row(int y) const { return &_rows[static_cast<std::size_t>(y * _rowWords)]; }
    const Word* Column(int x) const { return &_columns[static_cast<std::size_t>(x * _columnWords)]; }
    static bool Bit(const Word* line, int at) { return ((line[at >> 6] >> (at & 63)) & 1U) != 0; }
    // Consecutive set bits of a line from `from` upwards (stopping before `length`) or downwards. Lines
    // of one word, every board the game deals, take one count; longer ones go word by word.
    static int CountUp(const Word* line, int from, int length) {
        if (from >= length) {
            return 0;
        }
        return length <= 64 ? std::countr_one(line[0] >> from) : CountUpWords(line, from, length);
    }
    static int CountDown(const Word* line, int from) {
        if (from < 0) {
            return 0;
        }
        return from < 64 ? std::countl_one(line[0] << (63 - from)) : CountDownWords(line, from);
    }
    static int CountUpWords(const Word* line, int from, int length);
    static int CountDownWords(const Word* line, int from);

    int _width = 0;
    int _height = 0;
    int _rowWords = 0;
    int _columnWords = 0;
    std::vector<Word> _rows;    // y * _rowWords: bit x of the row
    std::vector<Word> _columns; // x * _columnWords: bit y of the column
};

} // namespace pairpath
