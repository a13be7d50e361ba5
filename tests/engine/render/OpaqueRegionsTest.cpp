// Which regions of a picture may be copied onto the frame without blending: only wholly opaque ones,
// judged again when the picture's pixels change.
#include "engine/render/OpaqueRegions.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(OpaqueRegions, OnlyWhollyOpaqueRegionsInsideThePictureSkipBlending) {
    // 4 x 4, opaque but for one half-transparent pixel at (3, 0).
    std::vector<std::uint32_t> pixels(16, 0xFF336699u);
    pixels[3] = 0x80336699u;
    auto picture = Texture::FromPixels(4, 4, pixels);
    OpaqueRegions regions;
    struct Case {
        const char* Name;
        int X, Y, W, H;
        bool Opaque;
    } cases[] = {
        {"the opaque part", 0, 0, 3, 4, true},    {"a part with the see-through pixel", 2, 0, 2, 2, false},
        {"the whole picture", 0, 0, 4, 4, false}, {"reaching past the picture", 0, 1, 3, 4, false},
        {"nothing", 0, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regions.IsOpaque(*picture, c.X, c.Y, c.W, c.H), c.Opaque) << c.Name;
        EXPECT_EQ(regions.IsOpaque(*picture, c.X, c.Y, c.W, c.H), c.Opaque) << c.Name << ", asked again";
    }
    pixels[1] = 0x00000000u;
    picture->SetPixels(4, 4, pixels);
    EXPECT_FALSE(regions.IsOpaque(*picture, 0, 0, 3, 4)) << "new pixels are looked at again";
}

} // namespace
