#pragma once
// A label: text in a typeface and size (canvas units), aligned at one of nine anchors of its rectangle,
// wrapped at word boundaries to the rectangle's width, with the rich-text subset of RichText. The label
// is rasterised at the canvas's pixel scale so it stays sharp on any screen, and the picture is kept
// until the text, font, size, style, colour, wrap width or scale changes (alpha changes are free: fades
// do not redraw the text). The label's colour tints the untagged runs; colour tags replace it for
// theirs. A font that cannot be drawn shows a magenta and black placeholder over the rectangle.
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    Font font = Font::Default();
    float fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that do not fit the rectangle's height; Overflow lets them run past it.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;

    Text();
    ~Text() override;

    // The size the text wants in canvas units: its widest line unwrapped, and its height when wrapped to
    // the rectangle's current width (layout groups and content fitters read these).
    float preferredWidth() const;
    float preferredHeight() const;

    void PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    const Texture* mainTexture() const override;

    // The number of times the label was rasterised (tests check the cache with it).
    int rasterCount() const;

private:
    struct Cache;
    std::unique_ptr<Cache> _cache;
};

} // namespace engine
