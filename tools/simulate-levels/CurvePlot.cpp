/*
 * Paints the chart into an SDL surface in memory and saves it as a PNG. Shares from 0 to 1 and
 * level indices become pixels through two mapping functions, and lines, dots and labels then go
 * through a small drawing helper that stamps squares and text onto the surface. Later drawing
 * covers earlier drawing, so the order is background, tile bars, grid, target and then the series.
 * Without a surface nothing is written, while without a font only the labels are left out.
 */
#include "CurvePlot.h"

#include "engine/log/Debug.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace pairpath::simulation {

namespace {

// Margins in pixels around the plot area, which leaves 1400 - 90 - 40 = 1270 across and 760 - 70 -
// 80 = 610 up.
constexpr int Left = 90, Right = 40, Top = 70, Bottom = 80;

// Only borrows its two pointers and frees neither; Write does that. The surface must exist before
// anything is drawn, but the font may be null.
struct Canvas {
    SDL_Surface* Surface = nullptr;
    TTF_Font* Font = nullptr;

    void Dot(int x, int y, unsigned colour, int radius = 1) {
        // A square with the point in its middle: radius 0 is one pixel, radius 1 is 3 by 3. SDL
        // clips whatever falls outside the surface.
        const SDL_Rect rect{x - radius, y - radius, 2 * radius + 1, 2 * radius + 1};
        SDL_FillRect(Surface, &rect,
                     SDL_MapRGB(Surface->format, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF));
    }
    void Line(double x0, double y0, double x1, double y1, unsigned colour, int radius, bool dashed = false) {
        const double length = std::hypot(x1 - x0, y1 - y0);
        // About one dot per pixel of length. At least one step keeps the division below valid when
        // both ends are the same point.
        const int steps = std::max(1, static_cast<int>(length));
        for (int i = 0; i <= steps; ++i) {
            // Dashes of eight steps on and eight off: 0 to 7 are drawn, 8 to 15 skipped.
            if (dashed && (i / 8) % 2 == 1) {
                continue;
            }
            const double t = static_cast<double>(i) / steps;
            Dot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
                static_cast<int>(std::lround(y0 + (y1 - y0) * t)), colour, radius);
        }
    }
    void Text(const std::string& text, int x, int y, unsigned colour, bool centred = false) {
        if (Font == nullptr) {
            return;
        }
        const SDL_Color ink{static_cast<Uint8>(colour >> 16), static_cast<Uint8>((colour >> 8) & 0xFF),
                            static_cast<Uint8>(colour & 0xFF), 255};
        SDL_Surface* label = TTF_RenderUTF8_Blended(Font, text.c_str(), ink);
        if (label == nullptr) {
            return;
        }
        // y is the middle of the text, not its top, so a label lines up with the grid line or
        // legend stroke of the same y.
        SDL_Rect where{centred ? x - label->w / 2 : x, y - label->h / 2, label->w, label->h};
        SDL_BlitSurface(label, nullptr, Surface, &where);
        SDL_FreeSurface(label);
    }
};

double PlotX(std::size_t index, std::size_t count) {
    // A single level sits at the left edge, which avoids dividing by zero. With 101 levels, index
    // 50 gives 90 + 0.5 * 1270 = 725.
    const double share = count > 1 ? static_cast<double>(index) / static_cast<double>(count - 1) : 0;
    return Left + share * (CurvePlot::Width - Left - Right);
}

double PlotY(double value) {
    // Pixel rows grow downwards, so the value is flipped: 1 gives 70, 0.5 gives 375 and 0 gives
    // 680.
    return Top + (1 - value) * (CurvePlot::Height - Top - Bottom);
}

} // namespace

std::vector<double> CurvePlot::Rolling(const std::vector<double>& values) {
    std::vector<double> out(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The index is unsigned, so i - 7 would wrap round near the start.
        const std::size_t from = i >= 7 ? i - 7 : 0;
        const std::size_t to = std::min(values.size(), i + 8);
        double sum = 0;
        for (std::size_t k = from; k < to; ++k) {
            sum += values[k];
        }
        // Divides by the values really in the window, so the ends are not pulled towards zero. Of
        // 20 values, index 2 averages the ten from 0 to 9 and index 10 the full fifteen from 3 to
        // 17.
        out[i] = sum / static_cast<double>(to - from);
    }
    return out;
}

bool CurvePlot::Write(const std::string& path, const std::string& title, const std::vector<PlotSeries>& rates,
                      const std::vector<double>& target, const std::vector<int>& tiles,
                      const std::string& fontPath) {
    Canvas canvas;
    canvas.Surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas.Surface == nullptr) {
        engine::Debug::LogError(fmt::format("simulate-levels: no surface for the plot: {0}", SDL_GetError()));
        return false;
    }
    const bool fonts = TTF_WasInit() != 0 || TTF_Init() == 0;
    canvas.Font = fonts ? TTF_OpenFont(fontPath.c_str(), 20) : nullptr;
    if (canvas.Font == nullptr) {
        engine::Debug::LogWarning(
            fmt::format("simulate-levels: font {0} unavailable; the plot has no labels", fontPath));
    }
    SDL_FillRect(canvas.Surface, nullptr, SDL_MapRGB(canvas.Surface->format, 0x1F, 0x24, 0x36));
    // The tiles alone set the horizontal scale, and the target and every series are placed on it.
    const std::size_t count = tiles.size();

    // The board size along the bottom, scaled to the tallest board at a quarter of the height.
    const int most = tiles.empty() ? 1 : std::max(1, *std::max_element(tiles.begin(), tiles.end()));
    for (std::size_t i = 0; i < count; ++i) {
        // Starting with 0.25 keeps the division out of integers: 60 tiles where the tallest board
        // has 120 give 0.125, about 76 pixels.
        const double share = 0.25 * tiles[i] / most;
        canvas.Line(PlotX(i, count), PlotY(0), PlotX(i, count), PlotY(share), 0x3C4560, 1);
    }
    // Grid: every 10 % up, every 20 levels across.
    for (int p = 0; p <= 10; ++p) {
        const double y = PlotY(p / 10.0);
        canvas.Line(Left, y, Width - Right, y, p % 5 == 0 ? 0x5A6480 : 0x2F364A, 0);
        // "100%" has one more digit, so it starts 8 pixels further left to end near the others.
        canvas.Text(fmt::format("{0}%", p * 10), Left - 12 - (p == 10 ? 8 : 0) - 24, static_cast<int>(y),
                    0xB8C0D4);
    }
    for (std::size_t level = 0; level < count; level += 20) {
        const double x = PlotX(level, count);
        canvas.Line(x, PlotY(0), x, PlotY(1), 0x2F364A, 0);
        canvas.Text(fmt::format("{0}", level + 1), static_cast<int>(x), Height - Bottom + 18, 0xB8C0D4, true);
    }
    canvas.Text("level", Width / 2, Height - 24, 0xB8C0D4, true);
    canvas.Text(title, Left, 30, 0xF2F4F8);

    // Written as i + 1 < size because size - 1 would wrap for an empty target.
    for (std::size_t i = 0; i + 1 < target.size(); ++i) {
        canvas.Line(PlotX(i, count), PlotY(target[i]), PlotX(i + 1, count), PlotY(target[i + 1]), 0xF2F4F8, 0,
                    true);
    }
    // Legend entries run to the right from x = 650, 170 pixels apart; with three series the
    // target's entry starts at 1160.
    int legend = Left + 560;
    for (const PlotSeries& series : rates) {
        for (std::size_t i = 0; i < series.Values.size(); ++i) {
            canvas.Dot(static_cast<int>(PlotX(i, count)), static_cast<int>(PlotY(series.Values[i])),
                       series.Colour, 1);
        }
        const auto smooth = Rolling(series.Values);
        for (std::size_t i = 0; i + 1 < smooth.size(); ++i) {
            canvas.Line(PlotX(i, count), PlotY(smooth[i]), PlotX(i + 1, count), PlotY(smooth[i + 1]),
                        series.Colour, 1);
        }
        canvas.Line(legend, 30, legend + 30, 30, series.Colour, 2);
        canvas.Text(series.Name, legend + 40, 30, 0xF2F4F8);
        legend += 170;
    }
    canvas.Line(legend, 30, legend + 30, 30, 0xF2F4F8, 0, true);
    canvas.Text("target (steady)", legend + 40, 30, 0xF2F4F8);

    // The result is kept rather than returned at once, so the font and the surface are released
    // whether or not saving worked.
    const bool saved = IMG_SavePNG(canvas.Surface, path.c_str()) == 0;
    if (!saved) {
        engine::Debug::LogError(fmt::format("simulate-levels: can't write {0}: {1}", path, IMG_GetError()));
    }
    if (canvas.Font != nullptr) {
        TTF_CloseFont(canvas.Font);
    }
    SDL_FreeSurface(canvas.Surface);
    return saved;
}

} // namespace pairpath::simulation
