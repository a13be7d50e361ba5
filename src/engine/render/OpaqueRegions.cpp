/*
 * Answers from a table keyed by content serial and rectangle, scanning the pixels only on a miss
 * and storing either answer.
 */
#include "engine/render/OpaqueRegions.h"

#include "engine/render/SdlBridge.h"
#include "engine/render/Texture.h"

#include <functional>

namespace engine {

std::size_t OpaqueRegions::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.Content);
    // Multiplying before each xor makes order count, so swapping X and Y normally changes the
    // hash.
    for (int v : {k.X, k.Y, k.Width, k.Height}) {
        h = h * 1000003u ^ std::hash<int>{}(v);
    }
    return h;
}

bool OpaqueRegions::IsOpaque(const Texture& texture, int x, int y, int width, int height) {
    const Key key{sdl_bridge::ContentSerial(texture), x, y, width, height};
    if (auto known = _known.find(key); known != _known.end()) {
        return known->second;
    }
    // Pixels outside the texture read as transparent, so a region reaching past it is not opaque.
    bool opaque = width > 0 && height > 0;
    // One pixel with alpha below 255 settles it: the break leaves the row and the loop condition
    // ends the scan.
    for (int row = y; opaque && row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if ((texture.GetPixel(column, row) >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    // Emptied before inserting, so the table never exceeds the bound and the new answer survives.
    if (_known.size() >= MostRemembered) {
        _known.clear();
    }
    _known.emplace(key, opaque);
    return opaque;
}

} // namespace engine
