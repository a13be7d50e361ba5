/*
 * Builds the mesh of a sprite or plain colour rectangle. PopulateMesh picks one builder: Sliced
 * works on the rectangle it is given, while Simple and the two fills work on what DrawRect leaves
 * of it. The builders express picture positions as fractions from 0 to 1, counted from the lower
 * left, and Uv turns these into texture coordinates. They only append to the mesh and leave the
 * image unchanged.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Position of p as a fraction of the rectangle on each axis; an axis of zero length gives 0
// instead of a division by zero.
Vector2 Normalized(const Rect& r, Vector2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0, r.height != 0 ? (p.y - r.y) / r.height : 0};
}

// Where a ray from the centre of the rectangle in direction `angle` leaves it.
Vector2 RayExit(const Rect& r, float angle) {
    Vector2 c = r.center();
    Vector2 half = r.size() * 0.5f;
    Vector2 d{std::cos(angle), std::sin(angle)};
    // Distance along the ray to the left or right side, and below it to the top or bottom; the
    // nearer one is the exit. A ray almost parallel to a pair of sides gets a huge distance, so
    // the other pair decides. For a 4 by 2 rectangle at angle 0, tx is 2 and ty is 1e30, so the
    // exit is 2 right of the centre.
    float tx = std::abs(d.x) > 1e-6f ? std::abs(half.x / d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? std::abs(half.y / d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}
} // namespace

const Texture* Image::mainTexture() const {
    return sprite.texture().get();
}

// A 100 pixel wide sprite with multiplier 2 asks for 50. Without a sprite the answer is 0, which
// LayoutUtility counts as a real size, unlike a negative value.
float Image::preferredWidth() const {
    return sprite ? sprite.size().x / pixelsPerUnitMultiplier : 0;
}
float Image::preferredHeight() const {
    return sprite ? sprite.size().y / pixelsPerUnitMultiplier : 0;
}

void Image::SetNativeSize() {
    if (!sprite) {
        return;
    }
    auto& rt = rectTransform();
    // With the anchors at one point the parent's size adds nothing, so sizeDelta alone is the
    // size.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = sprite.size();
}

Vector2 Image::Uv(Vector2 n) const {
    const Texture* t = mainTexture();
    if (!t || t->width() == 0 || t->height() == 0) {
        return n;
    }
    Rect tr = sprite.textureRect();
    // The y axis is flipped because fractions count up from the bottom and texture rows count
    // down. In a 100 by 100 texture with textureRect x 10, y 20, width 30, height 40, the lower
    // left {0, 0} maps to {0.1, 0.6} and the upper right {1, 1} to {0.4, 0.2}.
    return {(tr.x + n.x * tr.width) / t->width(), (tr.y + (1 - n.y) * tr.height) / t->height()};
}

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || sprite.size().y == 0 || rect.height == 0) {
        return rect;
    }
    Rect r = rect;
    Vector2 pivot = rectTransform().pivot;
    float spriteRatio = sprite.size().x / sprite.size().y;
    float rectRatio = r.width / r.height;
    // A sprite wider in shape than the rectangle keeps the full width and loses height; otherwise
    // it loses width. The pivot shares out the freed space: a 200 by 100 sprite in a 100 by 100
    // rectangle becomes 50 high, and pivot.y 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::PopulateMesh(Mesh& mesh, const Rect& rect, float /*pixelScale*/) {
    // A sliced image whose sprite is missing or has no border falls through to the simple quad.
    bool sliced = type == Type::Sliced && sprite && !sprite.border().IsZero();
    if (sliced) {
        return Sliced(mesh, rect);
    }
    Rect r = DrawRect(rect);
    if (type != Type::Filled) {
        return Simple(mesh, r);
    }
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        return FilledRadial(mesh, r, amount);
    }
    FilledLinear(mesh, r, amount);
}

void Image::Simple(Mesh& mesh, const Rect& r) const {
    mesh.AddRect(r.min(), r.max(), color, Uv({0, 0}), Uv({1, 1}));
}

void Image::Sliced(Mesh& mesh, const Rect& r) const {
    SpriteBorder b = sprite.border();
    float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    float left = b.left / m, right = b.right / m, bottom = b.bottom / m, top = b.top / m;
    float w = std::abs(r.width), h = std::abs(r.height);
    // Borders that don't fit shrink by one common factor, so they meet without overlapping: left
    // 30 and right 10 in a width of 20 give k 0.5, hence 15 and 5.
    if (left + right > w && left + right > 0) {
        float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    Vector2 size = sprite.size();
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture cuts use the border in sprite pixels, not the scaled one, so a shrunken corner still
    // shows its whole picture.
    const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
    const float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) {
                continue;
            }
            // Cells without area are skipped, such as the side columns when left and right are 0.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) {
                continue;
            }
            mesh.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, color, Uv({us[i], vs[j]}),
                         Uv({us[i + 1], vs[j + 1]}));
        }
    }
}

void Image::FilledLinear(Mesh& mesh, const Rect& r, float amount) const {
    // The same two fractions cut both the quad and its texture, so the picture is revealed rather
    // than squeezed. Amount 0.25 from the right sets n0.x to 0.75 and shows the last quarter.
    Vector2 n0{0, 0}, n1{1, 1};
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            n0.x = 1 - amount;
        } else {
            n1.x = amount;
        }
    } else {
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            n0.y = 1 - amount;
        } else {
            n1.y = amount;
        }
    }
    mesh.AddRect(r.PointAt(n0), r.PointAt(n1), color, Uv(n0), Uv(n1));
}

void Image::FilledRadial(Mesh& mesh, const Rect& r, float amount) const {
    if (amount >= 1) {
        return Simple(mesh, r);
    }
    // Start direction per origin: bottom, right, top, left.
    static constexpr float kStart[4] = {-kTau / 4, 0, kTau / 4, kTau / 2};
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counterclockwise, so a clockwise sweep runs through them negatively.
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = amount * kTau;

    // The corners the sweep passes, in sweep order.
    std::vector<std::pair<float, Vector2>> crossed;
    for (Vector2 corner : {r.min(), Vector2{r.xMax(), r.yMin()}, r.max(), Vector2{r.xMin(), r.yMax()}}) {
        Vector2 d = corner - r.center();
        float offset = (std::atan2(d.y, d.x) - start) * dir;
        // Brings the offset into one turn from 0 up; the inner fmod can be negative, hence the
        // added kTau and the second fmod.
        offset = std::fmod(std::fmod(offset, kTau) + kTau, kTau);
        // Strict bounds leave out a corner lying exactly on the start ray, which RayExit already
        // supplies.
        if (offset > 0 && offset < sweep) {
            crossed.emplace_back(offset, corner);
        }
    }
    std::sort(crossed.begin(), crossed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The outline runs from the start ray over the crossed corners to the end ray. For a square
    // starting at the right, counterclockwise with amount 0.5, it is right middle, top right, top
    // left, left middle, which makes three triangles around the centre.
    std::vector<Vector2> outline{RayExit(r, start)};
    for (const auto& c : crossed) {
        outline.push_back(c.second);
    }
    outline.push_back(RayExit(r, start + dir * sweep));

    int centre = mesh.AddVertex(r.center(), color, Uv({0.5f, 0.5f}));
    int previous = -1;
    for (Vector2 p : outline) {
        int index = mesh.AddVertex(p, color, Uv(Normalized(r, p)));
        if (previous >= 0) {
            mesh.AddTriangle(centre, previous, index);
        }
        previous = index;
    }
}

} // namespace engine
