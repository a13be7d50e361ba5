/*
 * Turns marked-up text into styled runs in a single pass from left to right. Each piece between
 * angle brackets is cut into name and value, then applied to a stack of styles whose top entry
 * colours the text that follows. A tag that fails either step is appended as ordinary text, so no
 * characters are lost. The style stack starts with one plain entry and stays exactly one longer
 * than the list of open tag names.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct Style {
    std::optional<Color> Tint;
    bool Bold = false;
    std::optional<float> Size;
};

struct Tag {
    std::string Name; // lower case, without '/'
    bool Closing = false;
    std::string Value; // after '=' (quotes removed)
};

// Only splits the tag body; whether the name and value mean anything is decided in Apply. An empty
// name, as in "<>" or "</>", and a closing tag with a value both give nothing. Spaces are not
// trimmed, so "b " is a different name from "b".
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.Closing = true;
        body.remove_prefix(1);
    }
    auto eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    if (name.empty()) {
        return std::nullopt;
    }
    for (char ch : name) {
        tag.Name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    }
    if (eq != std::string_view::npos) {
        if (tag.Closing) {
            return std::nullopt;
        }
        std::string_view value = body.substr(eq + 1);
        // The length check keeps a lone quote from counting as both its opening and closing mark.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        tag.Value = std::string(value);
    }
    return tag;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0;
    auto result = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number has to use up the whole value: "12" is accepted, while "12px" stops at the "p"
    // and is refused.
    if (result.ec != std::errc() || result.ptr != value.data() + value.size() || size <= 0) {
        return std::nullopt;
    }
    return size;
}

// Applies the tag to the style stack; false when it is not a tag of the subset (then it stays as text).
bool Apply(const Tag& tag, std::vector<Style>& stack, std::vector<std::string>& open) {
    if (tag.Closing) {
        // A closing tag must match the innermost open one. In "<b><i>x</b>" the "</b>" finds "i"
        // on top, stays as text and leaves both styles in force.
        if (open.empty() || open.back() != tag.Name) {
            return false;
        }
        open.pop_back();
        stack.pop_back();
        return true;
    }
    // Starts from a copy of the enclosing style, so a size tag inside a bold one stays bold.
    // Popping that copy brings the outer style back.
    Style next = stack.back();
    if (tag.Name == "b" && tag.Value.empty()) {
        next.Bold = true;
    } else if (tag.Name == "i" && tag.Value.empty()) {
        // accepted for compatibility with texts written for other engines; drawn upright
    } else if (tag.Name == "color") {
        auto c = RichText::ParseColor(tag.Value);
        if (!c) {
            return false;
        }
        next.Tint = c;
    } else if (tag.Name == "size") {
        auto s = ParseSize(tag.Value);
        if (!s) {
            return false;
        }
        next.Size = s;
    } else {
        return false;
    }
    // Reached for "i" as well: its unchanged style is still pushed so that "</i>" has an entry to
    // pop.
    stack.push_back(next);
    open.push_back(tag.Name);
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) {
            return std::nullopt;
        }
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); i += 2) {
            int hi = Hex(value[i]), lo = Hex(value[i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            // Two digits make one channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
            // 0.5. With six digits the fourth channel keeps its initial 1, fully opaque.
            ch[i / 2] = (hi * 16 + lo) / 255.0f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"white", Color::White()},    {"black", Color::Black()},       {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [name, color] : names) {
        // Colour names match exactly, so "Red" is refused although the tag name itself may be
        // written in any case.
        if (value == name) {
            return color;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{Style{}};
    std::vector<std::string> open;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        const Style& s = stack.back();
        // Extends the last run when the style is the same, which keeps neighbouring runs different
        // even after a refused tag splits the text into pieces.
        if (!runs.empty() && runs.back().Tint == s.Tint && runs.back().Bold == s.Bold &&
            runs.back().Size == s.Size) {
            runs.back().Text.append(piece);
        } else {
            runs.push_back({std::string(piece), s.Tint, s.Bold, s.Size});
        }
    };
    if (!rich) {
        append(text);
        return runs;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        std::size_t gt = text.find('>', lt + 1);
        std::size_t nextLt = text.find('<', lt + 1);
        // With no ">" left, or another "<" before it, this "<" cannot open a tag. In "1 < 2
        // <b>x</b>" the first one becomes text and the scan resumes right behind it, so the real
        // tag is still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            append(text.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        auto tag = ReadTag(text.substr(lt + 1, gt - lt - 1));
        if (!tag || !Apply(*tag, stack, open)) {
            append(text.substr(lt, gt - lt + 1));
        }
        i = gt + 1;
    }
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    // Goes through the full parser, so text in brackets that is not an accepted tag survives here
    // just as it does on screen.
    for (const auto& run : Parse(text)) {
        plain += run.Text;
    }
    return plain;
}

} // namespace engine
