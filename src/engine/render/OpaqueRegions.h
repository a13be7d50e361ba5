#pragma once
// Whether a rectangle of a texture's pixels is wholly opaque, remembered per picture content. A copy of
// such a region onto the opaque frame, not faded, may skip blending: an opaque pixel blended over
// anything is itself, so the pixels are the same and the software renderer's copy is several times
// quicker (the middle of a panel, a tile's face).
//
//     OpaqueRegions regions;
//     if (regions.IsOpaque(texture, src.x, src.y, src.w, src.h)) { /* copy without blending */ }
#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

class OpaqueRegions {
public:
    bool IsOpaque(const Texture& texture, int x, int y, int width, int height);

private:
    struct Key {
        std::uint64_t Content;
        int X, Y, Width, Height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // A bound on what is remembered: pictures come and go (labels are textures too).
    static constexpr std::size_t MostRemembered = 8192;
    std::unordered_map<Key, bool, KeyHash> _known;
};

} // namespace engine
