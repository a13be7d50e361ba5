#pragma once
// Draws every Canvas once per frame, in the engine's render phase, and owns the window when there is
// one. With a window it uses the accelerated renderer when present (the software one otherwise) and
// drawable-size pixels, so high-DPI screens and resized windows stay sharp. Headless, or when no window
// can be made, it draws with the software renderer into an offscreen surface: no display is needed, and
// the pixels can be read back or saved as PNG. It also polls window and input events in the input phase:
// close → Engine::Quit, minimise or focus loss → pause, restore or focus → resume, pointers and keys →
// InputEvents. One at a time; the engine must outlive it.
#include "engine/Color.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Engine;

struct RenderSettings {
    bool Headless = false;
    int Width = 540;   // window size in screen points, or the offscreen size in pixels
    int Height = 960;
    std::string Title = "Pairpath";
    Color ClearColor{0.08f, 0.09f, 0.12f, 1};
};

struct RenderStats {
    int DrawCalls = 0;
    int Triangles = 0;
    int Graphics = 0;
};

class RenderSystem {
public:
    RenderSystem(Engine& engine, RenderSettings settings = {});
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* Current();

    // True when drawing offscreen (asked for, or because no window could be made).
    bool headless() const;
    // The drawable size in pixels.
    int width() const;
    int height() const;
    const std::string& rendererName() const;
    Color clearColor;

    // Draws all canvases now; the render phase calls it every frame.
    void RenderFrame();
    const RenderStats& lastFrameStats() const;

    // Writes the last drawn frame as PNG; false (and a logged error) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;
    // One pixel of the last frame, x from the left and y from the top (image rows).
    Color ReadPixel(int x, int y) const;
    // The same at a screen point (origin lower-left, as UI world space).
    Color ReadScreenPixel(Vector2 screenPoint) const;

    // Headless: a new offscreen size in pixels. With a window: a new window size in points.
    void Resize(int width, int height);

    // Reads window and input events now (the input phase calls it every frame).
    void PollEvents();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
