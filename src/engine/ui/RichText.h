#pragma once
// The rich-text subset labels understand: <color=#RRGGBB> (or #RRGGBBAA, or a plain colour name such as
// red), <b>, <i> (accepted, drawn upright), <size=N>, each closed by its </tag>, nested freely. Anything
// that is not a well-formed tag of this set stays in the text as typed, so a stray "<" shows up instead
// of swallowing the rest of the label.
#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string Text;
    std::optional<Color> Tint; // from a color tag; none: the label's own colour
    bool Bold = false;
    std::optional<float> Size; // from a size tag, in canvas units
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Splits the text into runs of one style each (adjacent runs differ in style). With `rich` false
    // the whole text is one plain run.
    static std::vector<TextRun> Parse(std::string_view text, bool rich = true);
    // The text without its tags.
    static std::string StripTags(std::string_view text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name; nothing for anything else.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine
