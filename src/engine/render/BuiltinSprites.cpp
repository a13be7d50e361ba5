/*
 * Rasterises small shapes into textures by measuring the signed distance from each pixel centre to
 * a shape and turning it into coverage. A shape function and its fill form a Layer; Make sends the
 * layers through Paint, which blends them with Coverage and Over, packs the result and wraps the
 * texture in a Sprite. White skips this and uses a constant block of pixels. Each shape method
 * holds its sprite in a function static filled through Cached, so the drawing cost falls on the
 * first request. Get maps names to those methods, and Warm walks Names to fill the slots early.
 */
#include "engine/render/BuiltinSprites.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace engine {

namespace {

// Signed distance fields in pixel units (negative inside), with y down as in the texture.
using Field = std::function<float(Vector2)>;

float Circle(Vector2 p, Vector2 c, float r) {
    return Vector2::Distance(p, c) - r;
}

// Distance to a thick line with round ends: p is projected on the segment a-b, h is clamped to its
// ends, and r is taken off. When a equals b, h is 0 and the result is a plain circle.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = ba.x * ba.x + ba.y * ba.y;
    float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Magnitude() - r;
}

// half is the full half-size, corners included, so r should not exceed its smaller side. Adding r
// moves the test to an inner box whose corners are the centres of the rounding arcs. For the panel
// (half 48, r 36) the pixel at 0.5, 0.5 gives q = 35.5 on both axes, a length of about 50.2 and a
// distance of about 14.2, so it stays empty.
float RoundBox(Vector2 p, Vector2 center, Vector2 half, float r) {
    Vector2 q{std::abs(p.x - center.x) - half.x + r, std::abs(p.y - center.y) - half.y + r};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term measures points beyond the inner box, the second gives a negative depth
    // within it; one of the two is zero at any point.
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Takes the distance to the nearest edge and gives it a sign by even-odd crossing. Neighbouring
// vertices must differ, because the squared edge length is a divisor.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    float d = (p - v[0]).Magnitude();
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        float len2 = e.x * e.x + e.y * e.y;
        float h = std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f);
        d = std::min(d, (w - e * h).Magnitude());
        // Counts the edges that cross the horizontal line through p to its right. The one-sided
        // comparison makes a shared vertex count consistently for both of its edges, and it also
        // rules out horizontal edges, whose height would be a zero divisor below.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Spreads the edge over one pixel: distance -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more
// gives 0.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Straight-alpha "over".
Color Over(Color top, Color bottom) {
    float a = top.a + bottom.a * (1 - top.a);
    // Two fully transparent colours would otherwise divide by zero in mix.
    if (a <= 0) {
        return Color::Clear();
    }
    // Colours are weighted by their share of the final alpha. The bomb's shine (white, alpha 0.35)
    // over its opaque body (red 0.16) gives alpha 1 and red 0.35 + 0.16 * 0.65 = 0.454.
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

// Builds 0xAARRGGBB with each channel clamped and rounded, so the colour (1, 0.78, 0.2, 1) becomes
// 0xFFFFC733.
std::uint32_t Pack(Color c) {
    auto ch = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

struct Layer {
    Field Shape;
    Color Fill;
};

// Paints the layers bottom first, sampling each pixel at its centre.
std::shared_ptr<Texture> Paint(int size, const std::vector<Layer>& layers, const char* name) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vector2 p{x + 0.5f, y + 0.5f};
            Color c = Color::Clear();
            for (const auto& layer : layers) {
                float cover = Coverage(layer.Shape(p));
                if (cover > 0) {
                    // Coverage scales the fill's own alpha, so a soft edge lets the layers beneath
                    // show through in proportion.
                    c = Over(layer.Fill.WithAlpha(layer.Fill.a * cover), c);
                }
            }
            pixels[static_cast<std::size_t>(y) * size + x] = Pack(c);
        }
    }
    return Texture::FromPixels(size, size, pixels, name);
}

Sprite Make(int size, const std::vector<Layer>& layers, const char* name, SpriteBorder border = {}) {
    return Sprite::Create(Paint(size, layers, name), name, border);
}

// Ten points, 36 degrees apart, alternate between the outer and inner radius. The start at -90
// degrees points up because y runs down, so a centre of (64, 68) with outer radius 62 puts the
// first tip at (64, 6).
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
        float r = (i % 2 == 0) ? outer : inner;
        points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return points;
}

// The hand: index finger up, three folded fingers to its right, the palm, the thumb across it, a cuff.
float Finger(Vector2 p) {
    return Capsule(p, {56, 16}, {56, 70}, 10);
}
float Knuckles(Vector2 p) {
    float d = Capsule(p, {74, 64}, {74, 78}, 8.5f);
    d = std::min(d, Capsule(p, {89, 66}, {89, 80}, 8));
    return std::min(d, Capsule(p, {102, 72}, {102, 84}, 7));
}
float Palm(Vector2 p) {
    return RoundBox(p, {76, 94}, {30, 22}, 14);
}
float Thumb(Vector2 p) {
    return Capsule(p, {36, 76}, {60, 98}, 9);
}
float Cuff(Vector2 p) {
    return RoundBox(p, {80, 120}, {22, 6}, 3);
}
// The smallest of several distances is the union of the shapes, so the parts merge into one
// silhouette with no lines between them.
float Hand(Vector2 p) {
    return std::min({Finger(p), Knuckles(p), Palm(p), Thumb(p), Cuff(p)});
}

// The slot is tested and filled without a lock, so calls belong on one thread. A slot that is
// still empty after make is tried again on the next call.
Sprite Cached(Sprite& slot, const std::function<Sprite()>& make) {
    if (!slot) {
        slot = make();
    }
    return slot;
}

} // namespace

Sprite BuiltinSprites::White() {
    static Sprite s;
    return Cached(s, [] {
        // The vector must hold width times height pixels, here 4 * 4 = 16.
        return Sprite::Create(Texture::FromPixels(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu), "white"),
                              "white");
    });
}

Sprite BuiltinSprites::RoundedPanel() {
    static Sprite s;
    return Cached(s, [] {
        return Make(96,
                    {{[](Vector2 p) {
                          // The border of 40 given below exceeds the corner radius of 36, so the
                          // curves lie wholly in the corner slices and a plain 16-pixel middle is
                          // left to stretch.
                          return RoundBox(p, {48, 48}, {48, 48}, 36);
                      },
                      Color::White()}},
                    "panel", SpriteBorder{40, 40, 40, 40});
    });
}

Sprite BuiltinSprites::Circle() {
    static Sprite s;
    return Cached(s, [] {
        return Make(128,
                    {{[](Vector2 p) {
                          // The qualified name is needed because the member Circle hides the
                          // distance function here. Radius 63 leaves one pixel of margin in the
                          // 128-pixel texture for the soft edge.
                          return engine::Circle(p, {64, 64}, 63);
                      },
                      Color::White()}},
                    "circle");
    });
}

Sprite BuiltinSprites::Ring() {
    static Sprite s;
    return Cached(s, [] {
        return Make(128,
                    {{[](Vector2 p) {
                          // Distance from a circle of radius 55, less 8, leaves a band from radius
                          // 47 to 63.
                          return std::abs(Vector2::Distance(p, {64, 64}) - 55) - 8;
                      },
                      Color::White()}},
                    "ring");
    });
}

Sprite BuiltinSprites::Star() {
    static Sprite s;
    return Cached(s, [] {
        auto points = StarPoints({64, 68}, 62, 26);
        // Taking 1.5 off the distance grows the star by that much and rounds its outer tips.
        return Make(128, {{[points](Vector2 p) { return Polygon(p, points) - 1.5f; }, Color::White()}},
                    "star");
    });
}

Sprite BuiltinSprites::CheckMark() {
    static Sprite s;
    return Cached(s, [] {
        Field check = [](Vector2 p) {
            return std::min(Capsule(p, {24, 68}, {52, 96}, 11), Capsule(p, {52, 96}, {106, 34}, 11));
        };
        return Make(128, {{check, Color::White()}}, "check");
    });
}

Sprite BuiltinSprites::PointingHand() {
    static Sprite s;
    return Cached(s, [] {
        const Color ink(0.22f, 0.23f, 0.3f, 1), nail(0.86f, 0.87f, 0.92f, 1);
        // Outline everything, fill, then draw the thumb over the palm with its own outline.
        Field outline = [](Vector2 p) { return Hand(p) - 3; };
        Field fill = [](Vector2 p) { return Hand(p); };
        // Thin strokes where neighbouring fingers meet. The fill is a single union, so without
        // them the folded fingers would run together into one white block.
        Field gaps = [](Vector2 p) {
            float d = Capsule(p, {65.5f, 62}, {65.5f, 76}, 1.2f);
            d = std::min(d, Capsule(p, {81.5f, 66}, {81.5f, 80}, 1.2f));
            return std::min(d, Capsule(p, {96, 72}, {96, 84}, 1.2f));
        };
        Field thumbOutline = [](Vector2 p) { return Thumb(p) - 2.5f; };
        Field thumb = [](Vector2 p) { return Thumb(p); };
        Field tip = [](Vector2 p) { return RoundBox(p, {56, 15}, {5, 5}, 4); };
        return Make(128,
                    {{outline, ink},
                     {fill, Color::White()},
                     {gaps, ink},
                     {thumbOutline, ink},
                     {thumb, Color::White()},
                     {tip, nail}},
                    "hand");
    });
}

Sprite BuiltinSprites::Bomb() {
    static Sprite s;
    return Cached(s, [] {
        Field body = [](Vector2 p) { return engine::Circle(p, {58, 74}, 46); };
        Field shine = [](Vector2 p) { return engine::Circle(p, {42, 58}, 11); };
        Field cap = [](Vector2 p) { return RoundBox(p, {86, 34}, {11, 9}, 3); };
        Field fuse = [](Vector2 p) { return Capsule(p, {92, 28}, {104, 14}, 3.5f); };
        auto sparkPoints = StarPoints({108, 12}, 13, 5);
        Field spark = [sparkPoints](Vector2 p) { return Polygon(p, sparkPoints); };
        return Make(128,
                    {{body, Color(0.16f, 0.17f, 0.22f, 1)},
                     {shine, Color(1, 1, 1, 0.35f)},
                     {cap, Color(0.45f, 0.46f, 0.5f, 1)},
                     {fuse, Color(0.62f, 0.45f, 0.25f, 1)},
                     {spark, Color(1, 0.78f, 0.2f, 1)}},
                    "bomb");
    });
}

// Warm passes these names to Get, so a new sprite needs an entry here and a branch there. The
// views point at string literals, which last for the whole run.
const std::vector<std::string_view>& BuiltinSprites::Names() {
    static const std::vector<std::string_view> names{"white", "panel", "circle", "ring",
                                                     "star",  "check", "hand",   "bomb"};
    return names;
}

Sprite BuiltinSprites::Get(std::string_view name) {
    if (name == "white") {
        return White();
    }
    if (name == "panel") {
        return RoundedPanel();
    }
    if (name == "circle") {
        return Circle();
    }
    if (name == "ring") {
        return Ring();
    }
    if (name == "star") {
        return Star();
    }
    if (name == "check") {
        return CheckMark();
    }
    if (name == "hand") {
        return PointingHand();
    }
    if (name == "bomb") {
        return Bomb();
    }
    return {};
}

void BuiltinSprites::Warm() {
    for (auto name : Names()) {
        // The returned sprite can be dropped, since the method's static slot keeps its own.
        Get(name);
    }
}

} // namespace engine
