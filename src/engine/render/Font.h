#pragma once
// A typeface for labels: a regular file and, optionally, a bold one (without it bold is emboldened by the
// rasteriser). Faces open lazily per pixel size and stay open for the run. Text is shaped by HarfBuzz when
// the font library was built with it (kerning, ligatures, complex scripts). A font file that is missing
// or unreadable is reported once by name; such a font is not `available` and labels using it draw a
// placeholder. A cheap value handle; main thread only.
#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    struct Metrics {
        int Ascent = 0;   // pixels above the baseline
        int Descent = 0;  // pixels below it (positive)
        int LineSkip = 0; // baseline to baseline
    };

    Font() = default;
    // The game's own typeface, Comfortaa (assets/fonts).
    static Font Default();
    // Font files of the packaged assets, such as "fonts/Comfortaa-Regular.ttf".
    static Font Load(std::string_view regularAsset, std::string_view boldAsset = {});
    static Font LoadFile(const std::filesystem::path& regular, const std::filesystem::path& bold = {});

    explicit operator bool() const { return static_cast<bool>(_data); }
    bool operator==(const Font& other) const { return _data == other._data; }
    bool available() const;
    const std::string& name() const;

    Metrics GetMetrics(int pixelSize, bool bold) const;
    // Advance width of the shaped text in pixels.
    int MeasureWidth(std::string_view utf8, int pixelSize, bool bold) const;
    // Draws the text in `color` into 0xAARRGGBB pixels (straight alpha); false when nothing was drawn.
    bool Render(std::string_view utf8, int pixelSize, bool bold, Color color,
                std::vector<std::uint32_t>& pixels, int& width, int& height) const;

    // Forgets the fonts loaded and the names already reported (tests).
    static void ClearCache();

    // "HarfBuzz x.y.z" or "no shaping library", as the font library reports it.
    static std::string ShapingDescription();

    struct Data; // opaque: the files and the faces opened so far

private:
    std::shared_ptr<Data> _data;
};

} // namespace engine
