#pragma once
// Owns the window (or the offscreen surface) and draws one frame in the engine's render phase: it
// clears, lets the frame drawer submit meshes (the UI's canvas renderer registers itself as that
// drawer, so this layer knows nothing of canvases), batches them and presents. With a window it uses
// the accelerated renderer when present (the software one otherwise) and drawable-size pixels, so
// high-DPI screens and resized windows stay sharp. Headless, or when no window can be made, it draws
// with the software renderer into an offscreen surface: no display is needed, and the pixels can be
// read back or saved as PNG. Its SdlEventPump reads window and input events in the input phase.
// One at a time; the engine must outlive it.
#include "engine/math/Color.h"
#include "engine/math/Matrix2D.h"
#include "engine/math/Vector2.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Mesh;
class Texture;

// A clip rectangle in drawable pixels, origin top-left; inactive clips nothing.
struct RenderClip {
    bool Active = false;
    int X = 0, Y = 0, Width = 0, Height = 0;
    bool operator==(const RenderClip& o) const {
        return Active == o.Active &&
               (!Active || (X == o.X && Y == o.Y && Width == o.Width && Height == o.Height));
    }
};

struct RenderSettings {
    bool Headless = false;
    // Window size in screen points, or the offscreen size in pixels. 0 with a window: chosen from the
    // display (a portrait window most of the display's height, no taller than 25 cm at its DPI).
    int Width = 540;
    int Height = 960;
    // The window can't be made smaller than this, in points (0: no limit).
    int MinimumWidth = 0;
    int MinimumHeight = 0;
    std::filesystem::path Icon; // a PNG for the window's icon; none: the system's
    std::string Title = "Pairpath";
    Color ClearColor{0.08f, 0.09f, 0.12f, 1};
};

struct RenderStats {
    int DrawCalls = 0;
    int StillDraws = 0; // the frame's first draws not drawn again but copied, as a picture kept after them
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
    // Brings the window to the front (restored when minimized), as the desktop allows; false without one.
    bool RaiseWindow();
    // The drawable size in pixels.
    int width() const;
    int height() const;
    const std::string& rendererName() const;
    Color clearColor;

    // Draws a frame now; the render phase calls it every frame. A frame that would draw exactly what
    // the kept picture shows (the same meshes at the same places from the same pixels, the same size
    // and clear colour, no window event since) is not drawn again nor presented; the kept picture,
    // which screenshots and ReadPixel read, is that frame's all the same.
    // A frame that is drawn starts from the still picture where it can: a copy of what the draws that
    // stayed the same from frame to frame drew (backgrounds, panels, tiles at rest), with only what
    // changed drawn over it, which gives the very pixels drawing everything would.
    void RenderFrame();
    // Draws the last drawn frame again from nothing, every draw in order, without the still picture
    // (which is kept for the next frame); for checking that both ways give the same pixels.
    void RedrawInFull();
    // Of the last frame, drawn or not.
    const RenderStats& lastFrameStats() const;
    // Frames so far that were not drawn because the kept picture already showed them.
    long skippedFrames() const;
    // The window's wait between frames: until `due`, or until an input or window event arrives. Once
    // the picture has stayed the same for ten frames it waits up to 90 milliseconds instead,
    // so an idle window costs next to nothing while a tap still wakes it at once.
    void WaitForFrame(std::chrono::steady_clock::time_point due);

    // What fills each frame. One for the process: the UI registers its canvas renderer.
    using FrameDrawer = void (*)(RenderSystem&);
    static void SetFrameDrawer(FrameDrawer drawer);
    // For the frame drawer: one mesh in UI world space (drawable pixels, origin lower-left), drawn in
    // submission order.
    void Submit(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture,
                const RenderClip& clip);
    // Draws off screen into `target` (its size stays): clears it to `clear`, runs `draw`, which submits
    // meshes the way the frame drawer does but in the target's pixels (origin lower-left), and replaces
    // the target's pixels with the result (straight alpha). The frame being drawn is left as it was, so
    // this may run in the middle of a frame.
    void RenderInto(Texture& target, Color clear, const std::function<void()>& draw);
    // The height of what is being drawn into: the frame, or the target of RenderInto while it runs.
    int targetHeight() const;
    // Counts one graphic in this frame's statistics.
    void CountGraphic();

    // Writes the last drawn frame as PNG; false (and a logged error) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& path) const;
    // The last frame's pixels (ARGB, row by row from the top); empty when nothing has been drawn.
    std::vector<std::uint32_t> ReadFramePixels() const;
    // One pixel of the last frame, x from the left and y from the top (image rows).
    Color ReadPixel(int x, int y) const;
    // The same at a screen point (origin lower-left, as UI world space).
    Color ReadScreenPixel(Vector2 screenPoint) const;

    // Headless: a new offscreen size in pixels. With a window: a new window size in points.
    void Resize(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
