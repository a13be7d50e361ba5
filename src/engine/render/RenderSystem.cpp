#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/input/SdlEventPump.h"
#include "engine/log/Debug.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/Mesh.h"
#include "engine/render/OpaqueRegions.h"
#include "engine/render/SdlBridge.h"
#include "engine/render/StillPlan.h"
#include "engine/render/Texture.h"
#include "engine/render/X11WindowWatch.h"
#include "engine/storage/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The most recently constructed system; its destructor clears this only if it is still the current
// one.
RenderSystem* g_current = nullptr;
RenderSystem::FrameDrawer g_drawer = nullptr;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

struct RenderSystem::Impl {
    Engine& Owner;
    RenderSettings Settings;
    bool VideoStarted = false;
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Target = nullptr;  // window mode: the frame, kept for screenshots
    SDL_Surface* Surface = nullptr; // headless: the frame
    // RenderInto sets these to its canvas size for the length of the call, because Submit uses
    // Height to flip y.
    int Width = 0, Height = 0;      // drawable pixels
    std::string RendererName;
    RenderStats Stats;
    int SizeCallback = -1, RenderCallback = -1;
    std::unique_ptr<SdlEventPump> Events;
    std::unique_ptr<X11WindowWatch> WindowWatch; // the window destroyed by another program
    bool CloseRequested = false;

    // The batch being gathered: consecutive triangles with one texture and one clip.
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
    SDL_Texture* BatchTexture = nullptr;
    RenderClip BatchClip;
    RenderClip AppliedClip;
    bool ClipApplied = false;
    bool SoftwareRects = false; // draw unturned rectangles as copies (much faster in the software renderer)
    OpaqueRegions Opaque;       // which of those copies need no blending onto the opaque frame
    int OffscreenDepth = 0;     // RenderInto calls in progress

    // The frame drawer fills Record; it is drawn only when it differs from Shown, the record of the
    // picture kept in the frame (ShownValid false: the kept picture is gone or was never drawn).
    FrameRecord Record;
    FrameRecord Shown;
    bool Recording = false;
    bool ShownValid = false;
    RenderStats ShownStats;
    long SkippedFrames = 0;
    int SkippedInARow = 0;

    // The still picture: what the draws that stay the same from frame to frame draw (the backgrounds,
    // panels and tiles at rest under what moves). A frame that has them all starts from a copy of it
    // and draws only the rest (see StillPlan). StillRecord holds exactly those draws; the pixels are in
    // StillTexture with a window and in StillPixels headless.
    FrameRecord StillRecord;
    bool StillValid = false;
    SDL_Texture* StillTexture = nullptr;
    std::vector<std::uint8_t> StillPixels;

    explicit Impl(Engine& engine, RenderSettings settings) : Owner(engine), Settings(std::move(settings)) {}

    bool OpenWindow();
    bool OpenHeadless(int width, int height);
    void Close();
    void UpdateDrawableSize();
    bool MakeTarget();
    bool WindowLost();

    void Draw(RenderSystem& self);
    void BeginFrame();
    void EndFrame();
    void Clear(Color clear);
    void DrawRecord(Color clear);
    void Replay(const FrameRecord& record, const std::vector<std::size_t>& draws);
    bool KeepStill(const std::vector<std::size_t>& draws);
    bool StartFromStill();
    void ForgetStill();
    void Submit(std::span<const UIVertex> vertices, std::span<const int> indices, bool rectsOnly,
                const Matrix2D& world, float alpha, const Texture* texture, const RenderClip& clip);
    void Flush();
    void ApplyClip(const RenderClip& clip);
    bool DrawRects(std::span<const UIVertex> v, const Matrix2D& world, float alpha, const Texture* texture,
                   const RenderClip& clip);
    SDL_Surface* ReadFrame() const;
};

// ---- set-up ----------------------------------------------------------------------------------------

namespace {

// A 9:16 window for the game on the first display: most of its usable height, but no taller than 25 cm
// at the display's DPI, so a big high-resolution screen does not get a giant window.
std::pair<int, int> DefaultWindowSize(int minWidth, int minHeight) {
    // With usable bounds of 3840 x 2100 at 96 DPI, 88% of the height is 1848, but 25 cm is 96 * 25
    // / 2.54 = 944 pixels, so the window becomes 531 x 944. The minimum sizes are applied last and
    // can override the 9:16 shape.
    SDL_Rect usable{0, 0, 540, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return {std::max(540, minWidth), std::max(960, minHeight)};
    }
    float height = usable.h * 0.88f;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && vdpi > 0) {
        height = std::min(height, vdpi * 25.0f / 2.54f);
    }
    int h = std::max(minHeight, static_cast<int>(height));
    int w = std::max(minWidth, std::min(usable.w, h * 9 / 16));
    return {w, h};
}

// The OpenGL renderer's name for the context SDL's renderer made current ("" without one).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned glRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(glRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// True for an OpenGL renderer that the processor draws (Mesa's llvmpipe, softpipe, swrast), unless
// the player asked for OpenGL by SDL_RENDER_DRIVER.
bool DrawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    if (const char* asked = SDL_getenv("SDL_RENDER_DRIVER"); asked && *asked) {
        return false;
    }
    const std::string name = GlRendererName();
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos;
}

} // namespace

bool RenderSystem::Impl::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("No window could be created (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    VideoStarted = true;
    auto [width, height] = std::pair{Settings.Width, Settings.Height};
    if (width <= 0 || height <= 0) {
        std::tie(width, height) = DefaultWindowSize(Settings.MinimumWidth, Settings.MinimumHeight);
    }
    Window = SDL_CreateWindow(Settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, width), std::max(1, height),
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Window) {
        Debug::LogError(std::string("No window could be created (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    if (Settings.MinimumWidth > 0 || Settings.MinimumHeight > 0) {
        SDL_SetWindowMinimumSize(Window, std::max(1, Settings.MinimumWidth),
                                 std::max(1, Settings.MinimumHeight));
    }
    if (!Settings.Icon.empty()) {
        if (SDL_Surface* icon = IMG_Load(Settings.Icon.string().c_str())) {
            SDL_SetWindowIcon(Window, icon);
            SDL_FreeSurface(icon);
        } else {
            Debug::LogWarning("No window icon: " + Settings.Icon.string() + " (" + IMG_GetError() + ")");
        }
    }
    // Presented in step with the display's refresh where the renderer can.
    Renderer = SDL_CreateRenderer(
        Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (Renderer && DrawsOnCpu(Renderer)) {
        // OpenGL without a graphics card: SDL's own software renderer copies the still picture and draws
        // what changed with far less work than a software rasterizer behind OpenGL.
        Debug::Log(std::string("OpenGL is drawn by a software rasterizer (") + GlRendererName() +
                   "): drawing with the software renderer instead");
        SDL_DestroyRenderer(Renderer);
        Renderer = nullptr;
    }
    if (!Renderer) {
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!Renderer) {
        Debug::LogError(std::string("No renderer for the window (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    // Watched only now: making a GL renderer may replace the window's X11 window with a new one.
    WindowWatch = std::make_unique<X11WindowWatch>(Window);
    sdl_bridge::SetActiveRenderer(Renderer);
    UpdateDrawableSize();
    if (!MakeTarget()) {
        Debug::LogError(std::string("The window's renderer cannot draw into a texture (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(Renderer, &info) == 0) {
        RendererName = info.name;
    }
    SoftwareRects = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || RendererName == "software";
    return true;
}

bool RenderSystem::Impl::OpenHeadless(int width, int height) {
    Surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    if (!Surface) {
        return false;
    }
    Renderer = SDL_CreateSoftwareRenderer(Surface);
    if (!Renderer) {
        return false;
    }
    ShownValid = false;
    sdl_bridge::SetActiveRenderer(Renderer);
    Width = Surface->w;
    Height = Surface->h;
    RendererName = "software (offscreen)";
    SoftwareRects = true;
    return true;
}

void RenderSystem::Impl::Close() {
    ShownValid = false;
    ForgetStill();
    sdl_bridge::SetActiveRenderer(nullptr);
    if (StillTexture) {
        SDL_DestroyTexture(StillTexture);
    }
    if (Target) {
        SDL_DestroyTexture(Target);
    }
    if (Renderer) {
        SDL_DestroyRenderer(Renderer);
    }
    if (Surface) {
        SDL_FreeSurface(Surface);
    }
    if (Window) {
        SDL_DestroyWindow(Window);
    }
    if (WindowWatch) {
        WindowWatch->Settle(); // the failures of tearing down a gone window are answered to the watch
    }
    if (VideoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    WindowWatch.reset();
    StillTexture = nullptr;
    StillPixels.clear();
    Target = nullptr;
    Renderer = nullptr;
    ClipApplied = false;
    Surface = nullptr;
    Window = nullptr;
    VideoStarted = false;
}

void RenderSystem::Impl::UpdateDrawableSize() {
    if (Surface) {
        Width = Surface->w;
        Height = Surface->h;
        Screen::SetSize(Width, Height, 1);
        return;
    }
    int w = 0, h = 0, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(Renderer, &w, &h);
    SDL_GetWindowSize(Window, &ww, &wh);
    Width = std::max(1, w);
    Height = std::max(1, h);
    // The last argument is drawable pixels per window unit: a window 540 units wide with 1080
    // pixels gives 2. The lower bound of 1 above keeps the size from being zero.
    Screen::SetSize(Width, Height, ww > 0 ? static_cast<float>(Width) / ww : 1);
}

// A window another program destroyed is closed as by its close button, once; nothing is drawn into it.
bool RenderSystem::Impl::WindowLost() {
    // Returns true on each call once the window is gone, so callers keep skipping their drawing,
    // while CloseRequested limits the close event to one.
    if (!WindowWatch || !WindowWatch->WindowLost()) {
        return false;
    }
    if (!CloseRequested) {
        CloseRequested = true;
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(Window);
        SDL_PushEvent(&close);
    }
    return true;
}

bool RenderSystem::Impl::MakeTarget() {
    if (Target) {
        int w = 0, h = 0;
        SDL_QueryTexture(Target, nullptr, nullptr, &w, &h);
        if (w == Width && h == Height) {
            return true;
        }
        SDL_DestroyTexture(Target);
    }
    if (StillTexture) {
        SDL_DestroyTexture(StillTexture); // of the old size
        StillTexture = nullptr;
    }
    Target = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
    ShownValid = false;
    ForgetStill();
    return Target != nullptr;
}

RenderSystem::RenderSystem(Engine& engine, RenderSettings settings)
    : clearColor(settings.ClearColor), _impl(std::make_unique<Impl>(engine, std::move(settings))) {
    auto& s = _impl->Settings;
    if (!s.Headless && !_impl->OpenWindow()) {
        // Clears a half-made window, which leaves Renderer null and so leads into the offscreen
        // branch below.
        _impl->Close();
    }
    if (!_impl->Renderer &&
        !_impl->OpenHeadless(s.Width > 0 ? s.Width : 540, s.Height > 0 ? s.Height : 960)) {
        Debug::LogError(std::string("No offscreen renderer could be made: ") + SDL_GetError());
    }
    _impl->UpdateDrawableSize();
    Debug::Log("Renderer: " + _impl->RendererName + ", " + std::to_string(_impl->Width) + " x " +
               std::to_string(_impl->Height) + " pixels");
    BuiltinSprites::Warm();
    g_current = this;
    _impl->Events = std::make_unique<SdlEventPump>(engine);
    // After the events are read: a resized window is seen by this frame's layout, not the next one's.
    _impl->SizeCallback = engine.AddPhaseCallback(FramePhase::Input, [impl = _impl.get()] {
        if (!impl->Window || impl->WindowLost()) {
            return;
        }
        // Headless systems return above, since their size changes only through Resize.
        impl->UpdateDrawableSize();
        impl->MakeTarget();
    });
    _impl->RenderCallback = engine.AddPhaseCallback(FramePhase::Render, [this] { RenderFrame(); });
}

// The callbacks go first because they hold pointers to this object and its Impl. The event pump is
// dropped before Close shuts down the window and video.
RenderSystem::~RenderSystem() {
    _impl->Owner.RemovePhaseCallback(_impl->SizeCallback);
    _impl->Owner.RemovePhaseCallback(_impl->RenderCallback);
    _impl->Events.reset();
    _impl->Close();
    if (g_current == this) {
        g_current = nullptr;
    }
    Screen::Reset();
}

RenderSystem* RenderSystem::Current() {
    return g_current;
}
bool RenderSystem::headless() const {
    return _impl->Window == nullptr;
}

bool RenderSystem::RaiseWindow() {
    if (_impl->Window == nullptr) {
        return false;
    }
    if ((SDL_GetWindowFlags(_impl->Window) & SDL_WINDOW_MINIMIZED) != 0) {
        SDL_RestoreWindow(_impl->Window);
    }
    SDL_RaiseWindow(_impl->Window);
    return true;
}
int RenderSystem::width() const {
    return _impl->Width;
}
int RenderSystem::height() const {
    return _impl->Height;
}
const std::string& RenderSystem::rendererName() const {
    return _impl->RendererName;
}
const RenderStats& RenderSystem::lastFrameStats() const {
    return _impl->Stats;
}
long RenderSystem::skippedFrames() const {
    return _impl->SkippedFrames;
}

void RenderSystem::WaitForFrame(std::chrono::steady_clock::time_point due) {
    using namespace std::chrono;
    constexpr int idleFrames = 10;
    constexpr auto idleWait = milliseconds(90); // stays below the driver's longest step
    const auto now = steady_clock::now();
    if (_impl->SkippedInARow >= idleFrames) {
        due = std::max(due, now + idleWait);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        std::this_thread::sleep_until(due);
        return;
    }
    // Sleeps on the X server's connection where there is one, so an idle window costs no wake-ups; naps
    // with a look at the queue in between otherwise. Not SDL's own blocking wait: that one is woken by an
    // X event sent to the window, which fails as an X error on a window another program has just
    // destroyed. The events stay queued for the next frame's input phase.
    constexpr auto nap = milliseconds(15);
    for (auto at = now; at < due; at = steady_clock::now()) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
            return;
        }
        const auto left = duration_cast<milliseconds>(due - at) + milliseconds(1);
        if (!_impl->WindowWatch || !_impl->WindowWatch->WaitForServer(left)) {
            std::this_thread::sleep_for(std::min<steady_clock::duration>(nap, due - at));
        }
    }
}

void RenderSystem::Resize(int width, int height) {
    if (_impl->Window) {
        SDL_SetWindowSize(_impl->Window, std::max(1, width), std::max(1, height));
        // The size is read back from SDL, since the drawable may differ from the request, for
        // example on a high-DPI display.
        _impl->UpdateDrawableSize();
        _impl->MakeTarget();
        return;
    }
    if (!_impl->Surface) {
        return;
    }
    // The offscreen surface cannot grow in place, so the renderer and surface are both rebuilt.
    // The old frame is lost, as are the textures that belonged to the old renderer.
    _impl->Close();
    _impl->OpenHeadless(width, height);
    _impl->UpdateDrawableSize();
}

// ---- drawing ---------------------------------------------------------------------------------------

void RenderSystem::RenderFrame() {
    _impl->Draw(*this);
}

void RenderSystem::RedrawInFull() {
    auto& impl = *_impl;
    if (!impl.Renderer || !impl.ShownValid || impl.WindowLost()) {
        return;
    }
    impl.BeginFrame();
    impl.Clear(impl.Shown.Clear);
    std::vector<std::size_t> every(impl.Shown.Draws.size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    impl.Replay(impl.Shown, every);
    impl.EndFrame();
}

// The drawer is shared by the whole process and not tied to one system. With null, a frame is just
// the clear colour.
void RenderSystem::SetFrameDrawer(FrameDrawer drawer) {
    g_drawer = drawer;
}

void RenderSystem::CountGraphic() {
    ++_impl->Stats.Graphics;
}

void RenderSystem::Impl::Draw(RenderSystem& self) {
    if (!Renderer || WindowLost()) {
        return;
    }
    Stats = {};
    if (Window) {
        UpdateDrawableSize();
        if (!MakeTarget()) {
            return;
        }
    }
    if (Events && Events->TakeWindowChanged()) {
        ShownValid = false; // shown again, uncovered or resized: the window's picture may be gone
    }
    if (Events && Events->TakeTargetsLost()) {
        ForgetStill();
    }
    Record.Reset(Width, Height, self.clearColor);
    Recording = true;
    if (g_drawer) {
        g_drawer(self);
    }
    Recording = false;
    if (ShownValid && Record == Shown) {
        Stats.DrawCalls = ShownStats.DrawCalls;
        Stats.Triangles = ShownStats.Triangles;
        Stats.StillDraws = ShownStats.StillDraws;
        ++SkippedFrames;
        ++SkippedInARow;
        return; // the kept picture is this frame's, and the window already shows it
    }

    BeginFrame();
    DrawRecord(self.clearColor);
    EndFrame();
    std::swap(Record, Shown);
    ShownValid = true;
    ShownStats = Stats;
    SkippedInARow = 0;
}

void RenderSystem::Submit(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture,
                          const RenderClip& clip) {
    auto& impl = *_impl;
    // Views drawn into textures in the middle of the frame are drawn at once.
    if (impl.Recording && impl.OffscreenDepth == 0) {
        impl.Record.Add(mesh, world, alpha, texture, clip);
        return;
    }
    impl.Submit(mesh.vertices, mesh.indices, mesh.rectsOnly, world, alpha, texture, clip);
}

void RenderSystem::Impl::BeginFrame() {
    if (Window) {
        SDL_SetRenderTarget(Renderer, Target);
    }
    SDL_RenderSetClipRect(Renderer, nullptr);
    ClipApplied = false;
    SDL_SetRenderDrawBlendMode(Renderer,
                               SDL_BLENDMODE_BLEND); // untextured triangles blend like textured ones
}

void RenderSystem::Impl::EndFrame() {
    Flush();
    SDL_RenderSetClipRect(Renderer, nullptr);
    ClipApplied = false;
    if (Window) {
        SDL_SetRenderTarget(Renderer, nullptr);
        SDL_RenderCopy(Renderer, Target, nullptr, nullptr);
        SDL_RenderPresent(Renderer);
    }
}

void RenderSystem::Impl::Clear(Color clear) {
    SDL_SetRenderDrawColor(Renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), Channel(clear.a));
    SDL_RenderClear(Renderer);
}

// The frame's draws, from the still picture where it fits: copied, with only the rest drawn over it.
// When it fits no longer, or a new one would leave much less to draw each frame, the draws that stayed
// as they were in the last frame become the new still picture: drawn, kept, and the rest drawn over.
void RenderSystem::Impl::DrawRecord(Color clear) {
    static const FrameRecord nothingShown;
    // What a new still picture would be: the draws that stayed as they were in the last frame.
    const StillPlan fresh = StillPlan::NewStill(Record, ShownValid ? Shown : nothingShown);
    std::optional<StillPlan> plan = StillValid ? StillPlan::OverStill(Record, StillRecord) : std::nullopt;
    // A new still picture costs about one whole frame; it is made when it saves a good part of one in
    // every frame after.
    if (plan && ShownValid && plan->OverArea - fresh.OverArea > 0.25 * Width * Height) {
        plan.reset();
    }
    if (plan && StartFromStill()) {
        Replay(Record, plan->Over);
        Stats.StillDraws = static_cast<int>(plan->Still.size());
        return;
    }
    Clear(clear);
    Replay(Record, fresh.Still);
    // Starting from a still picture costs a copy of the whole frame, about what one opaque layer over
    // it costs: worth it when its draws cover more than that.
    StillValid = false;
    if (fresh.StillArea > 1.0 * Width * Height) {
        KeepStill(fresh.Still);
    }
    Replay(Record, fresh.Over);
}

// These draws of the record, in order. Every texture of a recorded frame is alive while the frame is
// replayed: it is replayed in the frame that recorded it.
void RenderSystem::Impl::Replay(const FrameRecord& record, const std::vector<std::size_t>& draws) {
    for (std::size_t i : draws) {
        const FrameRecord::Draw& draw = record.Draws[i];
        Submit(std::span(record.Vertices).subspan(draw.FirstVertex, draw.VertexCount),
               std::span(record.Indices).subspan(draw.FirstIndex, draw.IndexCount), draw.RectsOnly,
               draw.World, draw.Alpha, draw.Picture, draw.Clip);
    }
}

// ---- the still picture -----------------------------------------------------------------------------

// Keeps the picture drawn so far, which is these draws of the frame being drawn. Copied whole and
// unblended, so starting from it gives the very pixels drawing those draws again would.
bool RenderSystem::Impl::KeepStill(const std::vector<std::size_t>& draws) {
    Flush();
    StillValid = false;
    if (Surface) {
        SDL_RenderFlush(Renderer);
        const auto* pixels = static_cast<const std::uint8_t*>(Surface->pixels);
        StillPixels.assign(pixels, pixels + static_cast<std::size_t>(Surface->pitch) * Surface->h);
    } else {
        if (!StillTexture) {
            StillTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             Width, Height);
            if (!StillTexture) {
                return false;
            }
            SDL_SetTextureBlendMode(StillTexture, SDL_BLENDMODE_NONE);
        }
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(Target, &mode);
        SDL_SetTextureBlendMode(Target, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(Renderer, StillTexture);
        const bool copied = SDL_RenderCopy(Renderer, Target, nullptr, nullptr) == 0;
        SDL_SetRenderTarget(Renderer, Target); // which leaves no clip
        SDL_SetTextureBlendMode(Target, mode);
        ClipApplied = false;
        if (!copied) {
            return false;
        }
    }
    StillRecord.Reset(Record.Width, Record.Height, Record.Clear);
    for (std::size_t i : draws) {
        StillRecord.AddDraw(Record, i);
    }
    StillValid = true;
    return true;
}

// Puts the still picture in the frame, in place of clearing it and drawing its draws.
bool RenderSystem::Impl::StartFromStill() {
    if (Surface) {
        if (StillPixels.size() != static_cast<std::size_t>(Surface->pitch) * Surface->h) {
            return false;
        }
        SDL_RenderFlush(Renderer);
        std::memcpy(Surface->pixels, StillPixels.data(), StillPixels.size());
        return true;
    }
    return StillTexture && SDL_RenderCopy(Renderer, StillTexture, nullptr, nullptr) == 0;
}

void RenderSystem::Impl::ForgetStill() {
    StillValid = false;
}

void RenderSystem::Impl::Submit(std::span<const UIVertex> vertices, std::span<const int> indices,
                                bool rectsOnly, const Matrix2D& world, float alpha, const Texture* texture,
                                const RenderClip& clip) {
    if (SoftwareRects && rectsOnly && DrawRects(vertices, world, alpha, texture, clip)) {
        return;
    }
    SDL_Texture* native = texture ? sdl_bridge::AcquireTexture(*texture) : nullptr;
    if (native != BatchTexture || !(clip == BatchClip)) {
        Flush();
        BatchTexture = native;
        BatchClip = clip;
    }
    int base = static_cast<int>(Vertices.size());
    const float h = static_cast<float>(Height);
    // Unturned rectangles land on whole pixels, so labels and icons stay crisp with smooth sampling.
    bool snap = rectsOnly && world.b == 0 && world.c == 0;
    for (const auto& v : vertices) {
        Vector2 p = world.TransformPoint(v.position);
        if (snap) {
            p = {std::round(p.x), std::round(p.y)};
        }
        SDL_Vertex out;
        out.position = {p.x, h - p.y};
        out.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a * alpha)};
        out.tex_coord = {v.uv.x, v.uv.y};
        Vertices.push_back(out);
    }
    for (int i : indices) {
        Indices.push_back(base + i);
    }
}

// Avoids repeated SDL calls for an unchanged clip. The rectangle is passed on as it is, so it must
// already be in SDL's top-left pixel coordinates. An inactive clip removes the limit.
void RenderSystem::Impl::ApplyClip(const RenderClip& clip) {
    if (ClipApplied && AppliedClip == clip) {
        return;
    }
    SDL_Rect area{clip.X, clip.Y, clip.Width, clip.Height};
    SDL_RenderSetClipRect(Renderer, clip.Active ? &area : nullptr);
    AppliedClip = clip;
    ClipApplied = true;
}

// Unturned, unmirrored rectangles of one colour each as copies; false (nothing drawn) otherwise.
bool RenderSystem::Impl::DrawRects(std::span<const UIVertex> v, const Matrix2D& world, float alpha,
                                   const Texture* texture, const RenderClip& clip) {
    if (world.b != 0 || world.c != 0 || world.a <= 0 || world.d <= 0) {
        return false;
    }
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        const Color& c = v[q].color;
        if (!(v[q + 1].color == c && v[q + 2].color == c && v[q + 3].color == c)) {
            return false;
        }
        if (v[q + 2].uv.x < v[q].uv.x || v[q + 2].uv.y > v[q].uv.y) {
            return false; // mirrored
        }
        if (v[q + 2].position.x < v[q].position.x || v[q + 2].position.y < v[q].position.y) {
            return false;
        }
    }
    SDL_Texture* native = texture ? sdl_bridge::AcquireTexture(*texture) : nullptr;
    if (texture && !native) {
        return false;
    }
    Flush();
    ApplyClip(clip);
    float tw = texture ? static_cast<float>(texture->width()) : 1,
          th = texture ? static_cast<float>(texture->height()) : 1;
    const float h = static_cast<float>(Height);
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        Vector2 lo = world.TransformPoint(v[q].position), hi = world.TransformPoint(v[q + 2].position);
        lo = {std::round(lo.x), std::round(lo.y)};
        hi = {std::round(hi.x), std::round(hi.y)};
        SDL_FRect dst{lo.x, h - hi.y, hi.x - lo.x, hi.y - lo.y};
        const Color& c = v[q].color;
        if (native) {
            SDL_Rect src{static_cast<int>(std::lround(v[q].uv.x * tw)),
                         static_cast<int>(std::lround(v[q + 2].uv.y * th)),
                         static_cast<int>(std::lround((v[q + 2].uv.x - v[q].uv.x) * tw)),
                         static_cast<int>(std::lround((v[q].uv.y - v[q + 2].uv.y) * th))};
            if (src.w <= 0 || src.h <= 0) {
                continue;
            }
            const Uint8 a = Channel(c.a * alpha);
            SDL_SetTextureColorMod(native, Channel(c.r), Channel(c.g), Channel(c.b));
            SDL_SetTextureAlphaMod(native, a);
            const bool opaque = a == 255 && Opaque.IsOpaque(*texture, src.x, src.y, src.w, src.h);
            if (opaque) {
                SDL_SetTextureBlendMode(native, SDL_BLENDMODE_NONE);
            }
            SDL_RenderCopyF(Renderer, native, &src, &dst);
            if (opaque) {
                SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
            }
        } else {
            const Uint8 a = Channel(c.a * alpha);
            SDL_SetRenderDrawColor(Renderer, Channel(c.r), Channel(c.g), Channel(c.b), a);
            if (a == 255) {
                SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
            }
            SDL_RenderFillRectF(Renderer, &dst);
            if (a == 255) {
                SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND);
            }
        }
        ++Stats.DrawCalls;
        Stats.Triangles += 2;
    }
    return true;
}

// Sends the gathered triangles in one draw call. The clip is set only now, since the batch may
// have been gathered while another was in force. BatchTexture and BatchClip stay as they are, so
// later meshes with the same state start a new batch without another change.
void RenderSystem::Impl::Flush() {
    if (Indices.empty()) {
        return;
    }
    ApplyClip(BatchClip);
    SDL_RenderGeometry(Renderer, BatchTexture, Vertices.data(), static_cast<int>(Vertices.size()),
                       Indices.data(), static_cast<int>(Indices.size()));
    ++Stats.DrawCalls;
    Stats.Triangles += static_cast<int>(Indices.size() / 3);
    Vertices.clear();
    Indices.clear();
}

// ---- drawing into a texture ------------------------------------------------------------------------

namespace {

// Blending onto a transparent target leaves colours multiplied by their coverage; textures keep straight
// alpha.
std::uint32_t Unpremultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 0) {
        return 0;
    }
    if (a == 255) {
        return argb;
    }
    // Divides by alpha with rounding: 0x80808080, half-covered white, gives (128 * 255 + 64) / 128
    // = 255 and becomes 0x80FFFFFF. The cap stops a channel larger than its alpha from spilling
    // into the next one.
    auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

} // namespace

void RenderSystem::RenderInto(Texture& target, Color clear, const std::function<void()>& draw) {
    auto& impl = *_impl;
    const int w = std::max(1, target.width()), h = std::max(1, target.height());
    if (!impl.Renderer) {
        target.SetPixels(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0));
        return;
    }
    // Triangles already gathered belong to the current target and must reach it before the switch.
    impl.Flush();
    SDL_Texture* canvas =
        SDL_CreateTexture(impl.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas) {
        Debug::LogError(std::string("Cannot draw off screen: ") + SDL_GetError());
        return;
    }
    // The previous target may itself be a canvas, so saving and restoring it lets these calls
    // nest.
    SDL_Texture* previous = SDL_GetRenderTarget(impl.Renderer);
    const int frameWidth = impl.Width, frameHeight = impl.Height;
    const bool softwareRects = impl.SoftwareRects;
    SDL_SetRenderTarget(impl.Renderer, canvas);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    // Submit flips y with Height, so it must be the canvas height while draw runs.
    impl.Width = w;
    impl.Height = h;
    impl.SoftwareRects = false; // the copy path's colour modulation ignores the target's alpha
    ++impl.OffscreenDepth;
    SDL_RenderSetClipRect(impl.Renderer, nullptr);
    impl.ClipApplied = false;
    SDL_SetRenderDrawColor(impl.Renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                           Channel(clear.a));
    SDL_RenderClear(impl.Renderer);
    SDL_SetRenderDrawBlendMode(impl.Renderer, SDL_BLENDMODE_BLEND);
    draw();
    // The canvas is still the target here; what draw left in the batch must land before the pixels
    // are read.
    impl.Flush();

    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    SDL_RenderSetClipRect(impl.Renderer, nullptr);
    // Rows are packed tightly in the vector, hence a pitch of w * 4 bytes.
    SDL_RenderReadPixels(impl.Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    for (auto& p : pixels) {
        p = Unpremultiply(p);
    }
    --impl.OffscreenDepth;
    impl.Width = frameWidth;
    impl.Height = frameHeight;
    impl.SoftwareRects = softwareRects;
    SDL_SetRenderTarget(impl.Renderer, previous);
    SDL_DestroyTexture(canvas);
    // The canvas used its own clips, so the next batch must set its clip afresh.
    impl.ClipApplied = false;
    SDL_RenderSetClipRect(impl.Renderer, nullptr);
    target.SetPixels(w, h, pixels);
}

// Inside RenderInto this is the canvas height, otherwise the frame's.
int RenderSystem::targetHeight() const {
    return _impl->Height;
}

// ---- reading the frame -----------------------------------------------------------------------------

SDL_Surface* RenderSystem::Impl::ReadFrame() const {
    // The caller owns the returned surface and must free it. Offscreen frames are copied from
    // Surface; window frames are read from Target by making it the render target for a moment.
    if (!Renderer) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        return nullptr;
    }
    if (Surface) {
        SDL_BlitSurface(Surface, nullptr, out, nullptr);
        return out;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(Renderer);
    SDL_SetRenderTarget(Renderer, Target);
    SDL_RenderReadPixels(Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
    SDL_SetRenderTarget(Renderer, previous);
    return out;
}

namespace {

// An SDL stream that appends what is written to a string.
std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    // SDL counts whole objects written, so returning count reports full success.
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}

bool EncodePng(SDL_Surface* frame, std::string& png) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return false;
    }
    stream->write = AppendToString;
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    stream->hidden.unknown.data1 = &png;
    // The 1 hands the stream to SDL_image, which closes it through the callback above; that frees
    // the stream, so it must not be touched afterwards. The string must live until this call
    // returns.
    return IMG_SavePNG_RW(frame, stream, 1) == 0 && !png.empty();
}

} // namespace

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
    SDL_Surface* frame = _impl->ReadFrame();
    if (!frame) {
        Debug::LogError("Screenshot failed: nothing has been drawn");
        return false;
    }
    // Opaque output: the window shows the frame over nothing, so its alpha carries no meaning.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    // A failure to create the folder is left to show up in the write below, which reports it. A
    // bare file name has no parent and skips this step.
    std::error_code ignored;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    // Encoded in memory and written whole: writing straight to the file would lose a full disk's error
    // at the file's close and leave an empty file behind a reported success.
    std::string png;
    bool ok = EncodePng(frame, png);
    if (!ok) {
        Debug::LogError("Screenshot failed: cannot encode the frame (" + std::string(IMG_GetError()) + ")");
    } else {
        ok = AtomicFile::Write(path, png); // logs why it could not
        if (!ok) {
            Debug::LogError("Screenshot failed: cannot write " + path.string());
        }
    }
    SDL_FreeSurface(frame);
    return ok;
}

std::vector<std::uint32_t> RenderSystem::ReadFramePixels() const {
    SDL_Surface* frame = _impl->ReadFrame();
    if (!frame) {
        return {};
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame->w) * frame->h);
    for (int y = 0; y < frame->h; ++y) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * frame->w,
                    static_cast<const std::uint8_t*>(frame->pixels) +
                        static_cast<std::ptrdiff_t>(y) * frame->pitch,
                    static_cast<std::size_t>(frame->w) * 4);
    }
    SDL_FreeSurface(frame);
    return pixels;
}

// Coordinates count from the top-left corner in frame pixels. Outside the frame, or without a
// renderer, the result is transparent.
Color RenderSystem::ReadPixel(int x, int y) const {
    auto& impl = *_impl;
    if (!impl.Renderer || x < 0 || y < 0 || x >= impl.Width || y >= impl.Height) {
        return Color::Clear();
    }
    Uint32 pixel = 0;
    if (impl.Surface) {
        // The pitch is in bytes, so the row is found in bytes before x indexes whole pixels.
        pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(impl.Surface->pixels) +
                                                y * impl.Surface->pitch)[x];
    } else {
        SDL_Rect one{x, y, 1, 1};
        SDL_Texture* previous = SDL_GetRenderTarget(impl.Renderer);
        SDL_SetRenderTarget(impl.Renderer, impl.Target);
        SDL_RenderReadPixels(impl.Renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_SetRenderTarget(impl.Renderer, previous);
    }
    return {((pixel >> 16) & 0xFF) / 255.0f, ((pixel >> 8) & 0xFF) / 255.0f, (pixel & 0xFF) / 255.0f,
            ((pixel >> 24) & 0xFF) / 255.0f};
}

Color RenderSystem::ReadScreenPixel(Vector2 p) const {
    // Takes a point with y up: at a height of 960, y = 0.5 reads the bottom row 959 and y = 959.9
    // reads row 0. floor keeps slightly negative points outside the frame, where a plain cast
    // would pull them to 0.
    return ReadPixel(static_cast<int>(std::floor(p.x)),
                     _impl->Height - 1 - static_cast<int>(std::floor(p.y)));
}

} // namespace engine
