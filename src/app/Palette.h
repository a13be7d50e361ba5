#pragma once
// The game's own screen colours, shared by every screen that paints with them: the night-blue
// background and panels, the gold of stars and titles, the light ink and its muted tone, and the teal
// and pink accents. A colour used by one screen only stays with that screen.
#include "engine/math/Color.h"

namespace pairpath {

struct Palette {
    static constexpr engine::Color Background = engine::Color::FromRgb(0x1F2436);
    static constexpr engine::Color Dark = engine::Color::FromRgb(0x1B2030);
    static constexpr engine::Color Panel = engine::Color::FromRgb(0x2B3245);
    static constexpr engine::Color PanelLight = engine::Color::FromRgb(0x3C4560);
    static constexpr engine::Color Gold = engine::Color::FromRgb(0xFFC94A);
    static constexpr engine::Color Teal = engine::Color::FromRgb(0x4FD1C5);
    static constexpr engine::Color Pink = engine::Color::FromRgb(0xF78FB3);
    static constexpr engine::Color Ink = engine::Color::FromRgb(0xF2F4F8);
    static constexpr engine::Color Muted = engine::Color::FromRgb(0xB8C0D4);
};

} // namespace pairpath
