#pragma once
// A colour ramp as editor data describes particle tints: colour keys and alpha keys, each a value at a time
// in 0..1, blended linearly between neighbours and held beyond the first and last key. The colour and the
// alpha ramps are separate, so a tint can fade without its hue being re-authored. A new gradient is white
// to white, fully opaque. Keys are kept sorted by time.
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color Value = Color::White(); // the alpha channel is ignored: alpha comes from the alpha keys
    float Time = 0;
};

struct GradientAlphaKey {
    float Alpha = 1;
    float Time = 0;
};

class Gradient {
public:
    Gradient();
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

    // The colour at `time` (clamped to 0..1).
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return _colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphas; }

private:
    std::vector<GradientColorKey> _colors;
    std::vector<GradientAlphaKey> _alphas;
};

} // namespace engine
