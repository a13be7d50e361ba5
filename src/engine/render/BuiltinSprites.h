#pragma once
// The shapes the interface draws without picture files: a rounded panel (sliceable), a circle, a ring, a
// star, a check mark, a pointing hand and a bomb, plus plain white. They are drawn once, on first use,
// by a small anti-aliasing rasteriser over signed distances; all but the bomb are white (with a soft grey
// outline for the hand) so that an image's colour tints them.
#include "engine/render/Sprite.h"

#include <string_view>
#include <vector>

namespace engine {

class BuiltinSprites {
public:
    static Sprite White();
    static Sprite RoundedPanel(); // 96 × 96, corner radius 36, border 40 on every side
    static Sprite Circle();       // 128 × 128 disc
    static Sprite Ring();         // 128 × 128, 16 pixels thick
    static Sprite Star();         // 128 × 128 five-pointed star
    static Sprite CheckMark();    // 128 × 128
    static Sprite PointingHand(); // 128 × 128, index finger up, fingertip at the top centre
    static Sprite Bomb();         // 128 × 128, dark body, fuse and spark

    // By name: "white", "panel", "circle", "ring", "star", "check", "hand", "bomb"; empty otherwise.
    static Sprite Get(std::string_view name);
    static const std::vector<std::string_view>& Names();
    // Draws them all now (start-up), so the first frame that needs one does not pay for it.
    static void Warm();
};

} // namespace engine
