/*
 * Turns a string into a picture of its lines and draws that picture as one textured rectangle. The
 * text is parsed into styled runs, split into words, spaces and breaks, arranged into lines in
 * whole pixels, and drawn into a texture. PopulateMesh keeps that texture with a key of everything
 * it depends on and rebuilds it only when the key changes. The preferred sizes go through the same
 * layout but bypass the cache. Layout works in pixels, so results are divided by the scale to get
 * back to canvas units.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A stretch of text in one style. X is measured from the start of its line; alignment is added
// only when drawing.
struct Segment {
    std::string Text;
    Color Tint;
    bool Bold = false;
    int Pixels = 0; // font size
    int X = 0;
    int Width = 0;
    bool Space = false;
};

// Ascent is the distance from the line's top to the baseline that all its segments share.
struct Line {
    std::vector<Segment> Segments;
    int Width = 0;
    int Ascent = 0;
    int Height = 0;
};

struct Layout {
    std::vector<Line> Lines;
    int Width = 0;
    int Height = 0;
};

// What the picture depends on; an equal key reuses the picture.
struct Key {
    std::string Text;
    Font Face;
    float Size = 0;
    bool Bold = false;
    bool Rich = false;
    // In pixels; -1 means no wrapping, and MaxHeight uses -1 for no limit in the same way.
    int WrapWidth = -1;
    // Alpha is left out on purpose: it is applied to the mesh, so fading a label does not redraw
    // its picture.
    float R = 0, G = 0, B = 0;
    float LineSpacing = 1;
    // Part of the key because each line's shift within the picture is drawn into the pixels.
    int Alignment = 0;
    int MaxHeight = -1;
    float Scale = 0;
    bool operator==(const Key&) const = default;
};

// A word, a run of spaces or a line break, each made of pieces in their own styles.
struct Item {
    enum Kind { Word, Spaces, Break } Type = Word;
    std::vector<Segment> Pieces;
};

int Px(float units, float scale) {
    // Never below one pixel, so tiny text still has a valid font size. A size of 14 at scale 1.5
    // gives 21.
    return std::max(1, static_cast<int>(std::lround(units * scale)));
}

std::vector<Item> Tokenize(const std::vector<TextRun>& runs, const Key& key, const Font& font) {
    std::vector<Item> items;
    Color base{key.R, key.G, key.B, 1};
    auto add = [&](Item::Kind kind, Segment piece) {
        // Breaks are never merged, so two in a row leave an empty line between them.
        if (kind == Item::Break) {
            items.push_back({Item::Break, {}});
            return;
        }
        // Neighbouring pieces of the same kind join one item even across a style change. A word
        // whose second half is bold is therefore one item with two pieces, and wrapping cannot
        // split it.
        if (items.empty() || items.back().Type != kind) {
            items.push_back({kind, {}});
        }
        piece.Width = font.MeasureWidth(piece.Text, piece.Pixels, piece.Bold);
        piece.Space = kind == Item::Spaces;
        items.back().Pieces.push_back(std::move(piece));
    };
    for (const auto& run : runs) {
        Segment style;
        // A run's own colour, weight or size replaces the label's, except that a bold label makes
        // every run bold.
        style.Tint = run.Tint.value_or(base);
        style.Bold = run.Bold || key.Bold;
        style.Pixels = Px(run.Size.value_or(key.Size), key.Scale);
        std::size_t i = 0;
        const std::string& t = run.Text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                add(Item::Break, {});
                ++i;
                continue;
            }
            bool space = t[i] == ' ' || t[i] == '\t';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space)) {
                ++j;
            }
            Segment piece = style;
            piece.Text = t.substr(i, j - i);
            add(space ? Item::Spaces : Item::Word, std::move(piece));
            i = j;
        }
    }
    return items;
}

void FinishLine(Line& line, const Font& font, const Key& key) {
    // Trailing spaces go before the width is taken; otherwise they would push centred and
    // right-aligned lines to the left.
    while (!line.Segments.empty() && line.Segments.back().Space) {
        line.Segments.pop_back();
    }
    line.Width = line.Segments.empty() ? 0 : line.Segments.back().X + line.Segments.back().Width;
    int ascent = 0, skip = 0;
    for (const auto& s : line.Segments) {
        auto m = font.GetMetrics(s.Pixels, s.Bold);
        ascent = std::max(ascent, m.Ascent);
        skip = std::max(skip, m.LineSkip);
    }
    // An empty line has no segment to measure, so it takes its height from the label's own font
    // size.
    if (skip == 0) {
        auto m = font.GetMetrics(Px(key.Size, key.Scale), key.Bold);
        ascent = m.Ascent;
        skip = m.LineSkip;
    }
    line.Ascent = ascent;
    // Spacing scales the whole line height: a skip of 20 with spacing 1.2 gives 24 pixels. The
    // minimum of 1 keeps the height positive.
    line.Height = std::max(1, static_cast<int>(std::lround(skip * key.LineSpacing)));
}

Layout LayOut(const Key& key) {
    const Font& font = key.Face;
    auto items = Tokenize(RichText::Parse(key.Text, key.Rich), key, font);
    Layout layout;
    Line line;
    int x = 0;
    bool wrapped = false; // the current line began at a wrap, so its leading spaces go
    auto newLine = [&](bool byWrap) {
        FinishLine(line, font, key);
        layout.Lines.push_back(std::move(line));
        line = {};
        x = 0;
        wrapped = byWrap;
    };
    for (auto& item : items) {
        if (item.Type == Item::Break) {
            newLine(false);
            continue;
        }
        if (item.Type == Item::Spaces && wrapped && line.Segments.empty()) {
            continue;
        }
        int width = 0;
        for (const auto& p : item.Pieces) {
            width += p.Width;
        }
        // With a limit of 100, a word of 50 starting at x = 55 would end at 105 and moves down. A
        // word wider than the limit stays whole and sticks out, since an empty line is never
        // wrapped.
        if (item.Type == Item::Word && key.WrapWidth >= 0 && x + width > key.WrapWidth &&
            !line.Segments.empty()) {
            newLine(true);
        }
        for (auto& p : item.Pieces) {
            p.X = x;
            x += p.Width;
            line.Segments.push_back(std::move(p));
        }
    }
    // Closes the last line. It runs even without any items, so the layout of an empty string is
    // one line high.
    newLine(false);
    // Only whole lines are kept: a limit of 50 with lines of 20 keeps two. If even the first line
    // is too tall, none remain.
    if (key.MaxHeight >= 0) {
        int total = 0;
        std::size_t keep = 0;
        for (; keep < layout.Lines.size() && total + layout.Lines[keep].Height <= key.MaxHeight; ++keep) {
            total += layout.Lines[keep].Height;
        }
        layout.Lines.resize(keep);
    }
    // Measured after the cut, so dropped lines do not widen the picture.
    for (const auto& l : layout.Lines) {
        layout.Width = std::max(layout.Width, l.Width);
        layout.Height += l.Height;
    }
    return layout;
}

int Column(TextAnchor a) {
    // The anchors count along each row, three to a row: value 5 is column 2, row 1, the middle
    // right.
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
} // 0 upper, 1 middle, 2 lower

// Straight-alpha "over" of one pixel.
std::uint32_t Over(std::uint32_t src, float srcAlphaScale, std::uint32_t dst) {
    float sa = ((src >> 24) & 0xFF) / 255.0f * srcAlphaScale;
    if (sa <= 0) {
        return dst;
    }
    float da = ((dst >> 24) & 0xFF) / 255.0f;
    // Greater than zero here because sa is, so the division below is valid. Half-opaque over fully
    // opaque gives 0.5 + 1 * 0.5 = 1, and the colour is the average of the two.
    float a = sa + da * (1 - sa);
    auto mix = [&](int shift) {
        float s = ((src >> shift) & 0xFF) / 255.0f, d = ((dst >> shift) & 0xFF) / 255.0f;
        float v = (s * sa + d * da * (1 - sa)) / a;
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)) << shift;
    };
    return (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | mix(16) | mix(8) | mix(0);
}

} // namespace

// Width and Height are 0 when no line fitted, although Picture then still holds at least one
// pixel.
struct Text::Cache {
    Key Last;
    bool Valid = false;
    std::shared_ptr<Texture> Picture;
    int Width = 0, Height = 0; // pixels
    bool Placeholder = false;
    int Rasters = 0;
};

// Both are defined here because deleting the cache through its unique_ptr needs the complete type.
Text::Text() : _cache(std::make_unique<Cache>()) {}
Text::~Text() = default;

int Text::rasterCount() const {
    return _cache->Rasters;
}

const Texture* Text::mainTexture() const {
    // Follows the last PopulateMesh call, which sets this flag. Before the first picture has been
    // drawn the result is null.
    if (_cache->Placeholder) {
        return Sprite::Placeholder().texture().get();
    }
    return _cache->Picture.get();
}

namespace {
Key MakeKey(const Text& t, float scale, int wrapWidth, int maxHeight) {
    // The values are matched by position, so their order must be that of the fields in Key.
    return Key{t.text,
               t.font,
               t.fontSize,
               t.fontStyle == Text::FontStyle::Bold,
               t.supportRichText,
               wrapWidth,
               t.color.r,
               t.color.g,
               t.color.b,
               t.lineSpacing,
               static_cast<int>(t.alignment),
               maxHeight,
               scale};
}

float CanvasScale(const Text& t) {
    Canvas* c = t.canvas();
    float s = c ? c->scaleFactor() : 1;
    // Callers divide by this value, so a scale of zero or less is replaced by 1.
    return s > 0 ? s : 1;
}
} // namespace

float Text::preferredWidth() const {
    if (!font.available()) {
        return 0;
    }
    float s = CanvasScale(*this);
    // Laid out without limits, so the longest line decides. Each call repeats the whole layout;
    // 210 pixels at scale 1.5 give 140 units.
    return LayOut(MakeKey(*this, s, -1, -1)).Width / s;
}

float Text::preferredHeight() const {
    if (!font.available()) {
        return 0;
    }
    float s = CanvasScale(*this);
    // Depends on the present width of the rectangle, so the width has to be settled before the
    // height is asked for.
    int wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                   ? static_cast<int>(std::floor(rectTransform().rect().width * s + 0.5f))
                   : -1;
    return LayOut(MakeKey(*this, s, wrap, -1)).Height / s;
}

void Text::PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale) {
    auto& cache = *_cache;
    float s = pixelScale > 0 ? pixelScale : 1;
    if (!font.available()) {
        cache.Placeholder = true;
        mesh.AddRect(rect.min(), rect.max(), color.WithAlpha(color.a), {0, 1}, {1, 0});
        return;
    }
    cache.Placeholder = false;
    if (text.empty()) {
        return;
    }
    int wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                   ? static_cast<int>(std::floor(rect.width * s + 0.5f))
                   : -1;
    int maxHeight = verticalOverflow == VerticalWrapMode::Truncate
                        ? static_cast<int>(std::floor(rect.height * s + 0.5f))
                        : -1;
    Key key = MakeKey(*this, s, wrap, maxHeight);
    if (!cache.Valid || !(key == cache.Last)) {
        Layout layout = LayOut(key);
        // A texture needs at least one pixel each way, even if the layout is empty.
        int w = std::max(1, layout.Width), h = std::max(1, layout.Height);
        std::vector<std::uint32_t> canvasPixels(static_cast<std::size_t>(w) * h, 0);
        std::vector<std::uint32_t> piece;
        int top = 0;
        for (const auto& line : layout.Lines) {
            // Shifts narrower lines against the widest one; the block as a whole is placed in the
            // rectangle further down. In a picture 100 wide, a centred line of 61 starts at 19.
            int offset = Column(alignment) == 0   ? 0
                         : Column(alignment) == 1 ? (w - line.Width) / 2
                                                  : w - line.Width;
            for (const auto& seg : line.Segments) {
                int pw = 0, ph = 0;
                if (seg.Space || !font.Render(seg.Text, seg.Pixels, seg.Bold, seg.Tint, piece, pw, ph)) {
                    continue;
                }
                // Lines up the baselines of mixed sizes: with a line ascent of 30, a segment with
                // an ascent of 20 starts 10 pixels lower.
                int y0 = top + line.Ascent - font.GetMetrics(seg.Pixels, seg.Bold).Ascent;
                int x0 = offset + seg.X;
                for (int y = 0; y < ph; ++y) {
                    int ty = y0 + y;
                    // Glyph pixels may reach past the measured size; those outside the picture are
                    // cut off so that no write leaves the buffer.
                    if (ty < 0 || ty >= h) {
                        continue;
                    }
                    for (int x = 0; x < pw; ++x) {
                        int tx = x0 + x;
                        if (tx < 0 || tx >= w) {
                            continue;
                        }
                        auto& dst = canvasPixels[static_cast<std::size_t>(ty) * w + tx];
                        dst = Over(piece[static_cast<std::size_t>(y) * pw + x], seg.Tint.a, dst);
                    }
                }
            }
            top += line.Height;
        }
        // Refilling the existing texture keeps the pointer returned by mainTexture the same across
        // text changes.
        if (cache.Picture) {
            cache.Picture->SetPixels(w, h, canvasPixels);
        } else {
            cache.Picture = Texture::FromPixels(w, h, canvasPixels, "label");
        }
        cache.Width = layout.Lines.empty() ? 0 : w;
        cache.Height = layout.Lines.empty() ? 0 : h;
        cache.Last = std::move(key);
        cache.Valid = true;
        ++cache.Rasters;
    }
    if (cache.Width == 0 || cache.Height == 0) {
        return;
    }
    // The picture covers exactly its pixel size: 150 pixels at scale 1.5 take 100 units, so it is
    // not stretched to fill the rectangle.
    float wu = cache.Width / s, hu = cache.Height / s;
    float x = Column(alignment) == 0   ? rect.xMin()
              : Column(alignment) == 1 ? rect.center().x - wu / 2
                                       : rect.xMax() - wu;
    float topY = Row(alignment) == 0   ? rect.yMax()
                 : Row(alignment) == 1 ? rect.center().y + hu / 2
                                       : rect.yMin() + hu;
    // The colours are already in the picture, so the tint is white and carries only the label's
    // alpha. Row 0 of the picture is its top, hence v = 1 at the lower corner.
    Color tint{1, 1, 1, color.a};
    mesh.AddRect({x, topY - hu}, {x + wu, topY}, tint, {0, 1}, {1, 0});
}

} // namespace engine
