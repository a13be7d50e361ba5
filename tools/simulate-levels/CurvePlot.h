#pragma once
// Draws the level curve as a PNG: one line per bot for the win rate over the levels (each point the mean
// of fifteen levels around it, the raw levels as faint dots), the steady bot's target as a dashed line, and
// the board size in tiles as a grey band along the bottom, on a labelled grid.
//
// Invariant: every series holds one value per level, in level order; values are shares from 0 to 1
// except the tiles, which are scaled to the tallest board.
#include <string>
#include <vector>

namespace pairpath::simulation {

struct PlotSeries {
    std::string Name;
    std::vector<double> Values;
    unsigned Colour = 0xFFFFFF; // 0xRRGGBB
};

class CurvePlot {
public:
    static constexpr int Width = 1400;
    static constexpr int Height = 760;

    // The mean of up to fifteen values around each one: the curve a player feels over a few levels.
    static std::vector<double> Rolling(const std::vector<double>& values);

    // Writes the plot; false (with the reason logged) when the file can't be written.
    static bool Write(const std::string& path, const std::string& title, const std::vector<PlotSeries>& rates,
                      const std::vector<double>& target, const std::vector<int>& tiles,
                      const std::string& fontPath);
};

} // namespace pairpath::simulation
