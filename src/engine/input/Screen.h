#pragma once
// The size of the area the game draws into, in pixels (the drawable size, which on a high-DPI display is
// larger than the window's size in screen points). The render system keeps it current; without one it
// stays at the reference portrait size so that UI code and tests still see a sensible screen.
namespace engine {

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    // Drawable pixels per window point (2 on a typical high-DPI display).
    static float pixelRatio() { return _pixelRatio; }

    // Render system only.
    static void SetSize(int width, int height, float pixelRatio = 1) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
        _pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    }
    static void Reset() { SetSize(1080, 1920, 1); }

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _pixelRatio = 1;
};

} // namespace engine
