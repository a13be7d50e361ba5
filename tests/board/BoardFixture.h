#pragma once
// A real board controller in a headless engine driven by the virtual clock, with plain templates: cells,
// tiles (a background image and a picture), bomb tiles, stars and lines. The layout container is sized so
// that a board of h rows gets the asked-for number of columns (cells 100 units a row, no spacing). Tiles
// can be redrawn from text to set up a position:
//   'a'..'z'  a live tile with identifier 0..25      '.'  a matched (free) tile
// row r, column c of the drawing is the tile in grid cell (c + 1, r + 1).
#include "board/BoardBehaviour.h"
#include "board/BombBoardItem.h"
#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "framework/values/ObservableValue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pairpath::testing {

class BoardFixture : public ::testing::Test {
protected:
    static constexpr double FrameTime = 1.0 / 60.0;

    BoardFixture();
    ~BoardFixture() override;

    // Plays a board of `height` rows laid out with `columns` columns; the first `bombs` tiles made are
    // bomb tiles. Runs one frame so the layout places the cells.
    int Build(int height, int columns, int bombs = 0);
    BoardSocket& Cell(int x, int y) const;
    BoardItem& Tile(int x, int y) const;
    // Sets the tiles' identifiers and free flags (and shows them at full size or shrunk).
    void Draw(const std::vector<std::string>& rows);
    // The tiles as text in the same marks, one row per line.
    std::string Drawing() const;
    void Tap(int x, int y);
    void Frames(int count) { engine.RunFrames(count, FrameTime); }
    void Seconds(double seconds) { engine.RunFor(seconds, FrameTime); }
    // Distinct one-pixel pictures.
    static std::vector<engine::Sprite> Pictures(int count);
    int Count(engine::Event<>& list);

    engine::LogCapture log;
    engine::Engine engine;
    Framework::Utility::ObservableValue<int> stars{0};
    Framework::Utility::ObservableValue<int> maxStars{0};
    Framework::Utility::ObservableValue<int> level{0};
    engine::GameObject* area = nullptr;    // the parent of the layout container
    engine::GameObject* cells = nullptr;   // the layout container
    engine::GameObject* effects = nullptr; // lines and stars
    engine::GameObject* counter = nullptr; // where stars fly to
    BoardBehaviour* board = nullptr;
    int tilesMade = 0;
    std::vector<int> counts; // raised events, by the index Count returned
};

} // namespace pairpath::testing
