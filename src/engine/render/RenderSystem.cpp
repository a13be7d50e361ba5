#include "engine/render/RenderSystem.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/InputEvents.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBridge.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/RectMask2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine {

namespace {

RenderSystem* g_current = nullptr;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Clip {
    bool Active = false;
    SDL_Rect Area{0, 0, 0, 0};
    bool operator==(const Clip& o) const {
        return Active == o.Active && (!Active || (Area.x == o.Area.x && Area.y == o.Area.y && Area.w == o.Area.w &&
                                                  Area.h == o.Area.h));
    }
};

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_F1: return KeyCode::F1;
    default: break;
    }
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) return static_cast<KeyCode>(key);
    return KeyCode::Other;
}

int MouseButtonId(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_RIGHT: return InputEvent::kMouseRight;
    case SDL_BUTTON_MIDDLE: return InputEvent::kMouseMiddle;
    default: return InputEvent::kMouseLeft;
    }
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
    int Width = 0, Height = 0;      // drawable pixels
    std::string RendererName;
    RenderStats Stats;
    int InputCallback = -1, RenderCallback = -1;
    std::map<SDL_FingerID, int> Fingers;

    // The batch being gathered: consecutive triangles with one texture and one clip.
    std::vector<SDL_Vertex> Vertices;
    std::vector<int> Indices;
    SDL_Texture* BatchTexture = nullptr;
    Clip BatchClip;
    Clip AppliedClip;
    bool ClipApplied = false;
    bool SoftwareRects = false; // draw unturned rectangles as copies (much faster in the software renderer)
    Mesh Scratch;

    explicit Impl(Engine& engine, RenderSettings settings) : Owner(engine), Settings(std::move(settings)) {}

    bool OpenWindow();
    bool OpenHeadless(int width, int height);
    void Close();
    void UpdateDrawableSize();
    bool MakeTarget();

    void Draw(RenderSystem& self);
    void DrawObject(const GameObject& object, const Matrix2D& parentWorld, const Rect& parentRect, float alpha,
                    Clip clip, float pixelScale);
    void Submit(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture, const Clip& clip);
    void Flush();
    void ApplyClip(const Clip& clip);
    bool DrawRects(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture, const Clip& clip);
    SDL_Surface* ReadFrame() const;

    void HandleWindowEvent(const SDL_WindowEvent& e);
    static void ReadSdlEvents(Impl& impl);
    Vector2 FromWindowPoint(float x, float y) const;
    int FingerIndex(SDL_FingerID finger, bool release);
};

// ---- set-up ----------------------------------------------------------------------------------------

bool RenderSystem::Impl::OpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("No window could be created (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    VideoStarted = true;
    Window = SDL_CreateWindow(Settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, Settings.Width), std::max(1, Settings.Height),
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Window) {
        Debug::LogError(std::string("No window could be created (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!Renderer) Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!Renderer) {
        Debug::LogError(std::string("No renderer for the window (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    sdl_bridge::SetActiveRenderer(Renderer);
    UpdateDrawableSize();
    if (!MakeTarget()) {
        Debug::LogError(std::string("The window's renderer cannot draw into a texture (") + SDL_GetError() +
                        "); drawing offscreen without a display");
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(Renderer, &info) == 0) RendererName = info.name;
    SoftwareRects = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || RendererName == "software";
    return true;
}

bool RenderSystem::Impl::OpenHeadless(int width, int height) {
    Surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Surface) return false;
    Renderer = SDL_CreateSoftwareRenderer(Surface);
    if (!Renderer) return false;
    sdl_bridge::SetActiveRenderer(Renderer);
    Width = Surface->w;
    Height = Surface->h;
    RendererName = "software (offscreen)";
    SoftwareRects = true;
    return true;
}

void RenderSystem::Impl::Close() {
    sdl_bridge::SetActiveRenderer(nullptr);
    if (Target) SDL_DestroyTexture(Target);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Surface) SDL_FreeSurface(Surface);
    if (Window) SDL_DestroyWindow(Window);
    if (VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
    Screen::SetSize(Width, Height, ww > 0 ? static_cast<float>(Width) / ww : 1);
}

bool RenderSystem::Impl::MakeTarget() {
    if (Target) {
        int w = 0, h = 0;
        SDL_QueryTexture(Target, nullptr, nullptr, &w, &h);
        if (w == Width && h == Height) return true;
        SDL_DestroyTexture(Target);
    }
    Target = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
    return Target != nullptr;
}

RenderSystem::RenderSystem(Engine& engine, RenderSettings settings)
    : clearColor(settings.ClearColor), _impl(std::make_unique<Impl>(engine, std::move(settings))) {
    auto& s = _impl->Settings;
    if (!s.Headless && !_impl->OpenWindow()) _impl->Close();
    if (!_impl->Renderer && !_impl->OpenHeadless(s.Width, s.Height)) {
        Debug::LogError(std::string("No offscreen renderer could be made: ") + SDL_GetError());
    }
    _impl->UpdateDrawableSize();
    Debug::Log("Renderer: " + _impl->RendererName + ", " + std::to_string(_impl->Width) + " x " +
               std::to_string(_impl->Height) + " pixels");
    BuiltinSprites::Warm();
    g_current = this;
    _impl->InputCallback = engine.AddPhaseCallback(FramePhase::Input, [this] { PollEvents(); });
    _impl->RenderCallback = engine.AddPhaseCallback(FramePhase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() {
    _impl->Owner.RemovePhaseCallback(_impl->InputCallback);
    _impl->Owner.RemovePhaseCallback(_impl->RenderCallback);
    _impl->Close();
    if (g_current == this) g_current = nullptr;
    Screen::Reset();
}

RenderSystem* RenderSystem::Current() { return g_current; }
bool RenderSystem::headless() const { return _impl->Window == nullptr; }
int RenderSystem::width() const { return _impl->Width; }
int RenderSystem::height() const { return _impl->Height; }
const std::string& RenderSystem::rendererName() const { return _impl->RendererName; }
const RenderStats& RenderSystem::lastFrameStats() const { return _impl->Stats; }

void RenderSystem::Resize(int width, int height) {
    if (_impl->Window) {
        SDL_SetWindowSize(_impl->Window, std::max(1, width), std::max(1, height));
        _impl->UpdateDrawableSize();
        _impl->MakeTarget();
        return;
    }
    if (!_impl->Surface) return;
    _impl->Close();
    _impl->OpenHeadless(width, height);
    _impl->UpdateDrawableSize();
}

// ---- drawing ---------------------------------------------------------------------------------------

void RenderSystem::RenderFrame() { _impl->Draw(*this); }

void RenderSystem::Impl::Draw(RenderSystem& self) {
    if (!Renderer) return;
    Stats = {};
    if (Window) {
        UpdateDrawableSize();
        if (!MakeTarget()) return;
        SDL_SetRenderTarget(Renderer, Target);
    }
    Canvas::willRenderCanvases().Invoke();

    std::vector<Canvas*> canvases;
    for (Scene* scene : {&Owner.ActiveScene(), &Owner.PersistentScene()})
        for (const auto& root : scene->roots()) {
            std::vector<Canvas*> found;
            root->GetComponentsInChildren<Canvas>(found, false);
            for (Canvas* c : found)
                if (c->enabled() && c->isRootCanvas()) canvases.push_back(c);
        }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    SDL_RenderSetClipRect(Renderer, nullptr);
    ClipApplied = false;
    const Color& c = self.clearColor;
    SDL_SetRenderDrawColor(Renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderClear(Renderer);
    SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_BLEND); // untextured triangles blend like textured ones
    for (Canvas* canvas : canvases) {
        canvas->FitToScreen(Width, Height);
        DrawObject(*canvas->gameObject(), Matrix2D::Identity(), Rect{}, 1, Clip{}, canvas->scaleFactor());
    }
    Flush();
    SDL_RenderSetClipRect(Renderer, nullptr);
    ClipApplied = false;

    if (Window) {
        SDL_SetRenderTarget(Renderer, nullptr);
        SDL_RenderCopy(Renderer, Target, nullptr, nullptr);
        SDL_RenderPresent(Renderer);
    }
}

void RenderSystem::Impl::DrawObject(const GameObject& object, const Matrix2D& parentWorld, const Rect& parentRect,
                                    float alpha, Clip clip, float pixelScale) {
    if (!object.activeInHierarchy()) return;
    RectTransform& rt = object.transform();
    rt.SyncIn(parentRect);
    Rect rect = rt.RectIn(parentRect);
    Matrix2D world = parentWorld * rt.LocalMatrixIn(parentRect);

    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
            float a = std::clamp(group->alpha, 0.0f, 1.0f);
            alpha = group->ignoreParentGroups ? a : alpha * a;
        } else if (dynamic_cast<RectMask2D*>(component.get())) {
            Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
            for (Vector2 p : {rect.min(), rect.max(), Vector2{rect.xMin(), rect.yMax()}, Vector2{rect.xMax(), rect.yMin()}}) {
                Vector2 s = world.TransformPoint(p);
                lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            }
            SDL_Rect area{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(Height - hi.y)),
                          static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)),
                          static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
            if (clip.Active) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&clip.Area, &area, &both)) both = {0, 0, 0, 0};
                area = both;
            }
            clip = {true, area};
        }
    }
    if (clip.Active && (clip.Area.w <= 0 || clip.Area.h <= 0)) return; // clipped away entirely

    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        Scratch.Clear();
        graphic->PopulateMesh(Scratch, rect, pixelScale);
        ++Stats.Graphics;
        if (!Scratch.empty() && alpha > 0) Submit(Scratch, world, alpha, graphic->mainTexture(), clip);
    }
    for (const auto& child : object.children()) DrawObject(*child, world, rect, alpha, clip, pixelScale);
}

void RenderSystem::Impl::Submit(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture,
                                const Clip& clip) {
    if (SoftwareRects && mesh.rectsOnly && DrawRects(mesh, world, alpha, texture, clip)) return;
    SDL_Texture* native = texture ? sdl_bridge::AcquireTexture(*texture) : nullptr;
    if (native != BatchTexture || !(clip == BatchClip)) {
        Flush();
        BatchTexture = native;
        BatchClip = clip;
    }
    int base = static_cast<int>(Vertices.size());
    const float h = static_cast<float>(Height);
    // Unturned rectangles land on whole pixels, so labels and icons stay crisp with smooth sampling.
    bool snap = mesh.rectsOnly && world.b == 0 && world.c == 0;
    for (const auto& v : mesh.vertices) {
        Vector2 p = world.TransformPoint(v.position);
        if (snap) p = {std::round(p.x), std::round(p.y)};
        SDL_Vertex out;
        out.position = {p.x, h - p.y};
        out.color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a * alpha)};
        out.tex_coord = {v.uv.x, v.uv.y};
        Vertices.push_back(out);
    }
    for (int i : mesh.indices) Indices.push_back(base + i);
}

void RenderSystem::Impl::ApplyClip(const Clip& clip) {
    if (ClipApplied && AppliedClip == clip) return;
    SDL_RenderSetClipRect(Renderer, clip.Active ? &clip.Area : nullptr);
    AppliedClip = clip;
    ClipApplied = true;
}

// Unturned, unmirrored rectangles of one colour each as copies; false (nothing drawn) otherwise.
bool RenderSystem::Impl::DrawRects(const Mesh& mesh, const Matrix2D& world, float alpha, const Texture* texture,
                                   const Clip& clip) {
    if (world.b != 0 || world.c != 0 || world.a <= 0 || world.d <= 0) return false;
    const auto& v = mesh.vertices;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        const Color& c = v[q].color;
        if (!(v[q + 1].color == c && v[q + 2].color == c && v[q + 3].color == c)) return false;
        if (v[q + 2].uv.x < v[q].uv.x || v[q + 2].uv.y > v[q].uv.y) return false; // mirrored
        if (v[q + 2].position.x < v[q].position.x || v[q + 2].position.y < v[q].position.y) return false;
    }
    SDL_Texture* native = texture ? sdl_bridge::AcquireTexture(*texture) : nullptr;
    if (texture && !native) return false;
    Flush();
    ApplyClip(clip);
    float tw = texture ? static_cast<float>(texture->width()) : 1, th = texture ? static_cast<float>(texture->height()) : 1;
    const float h = static_cast<float>(Height);
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        Vector2 lo = world.TransformPoint(v[q].position), hi = world.TransformPoint(v[q + 2].position);
        lo = {std::round(lo.x), std::round(lo.y)};
        hi = {std::round(hi.x), std::round(hi.y)};
        SDL_FRect dst{lo.x, h - hi.y, hi.x - lo.x, hi.y - lo.y};
        const Color& c = v[q].color;
        if (native) {
            SDL_Rect src{static_cast<int>(std::lround(v[q].uv.x * tw)), static_cast<int>(std::lround(v[q + 2].uv.y * th)),
                         static_cast<int>(std::lround((v[q + 2].uv.x - v[q].uv.x) * tw)),
                         static_cast<int>(std::lround((v[q].uv.y - v[q + 2].uv.y) * th))};
            if (src.w <= 0 || src.h <= 0) continue;
            SDL_SetTextureColorMod(native, Channel(c.r), Channel(c.g), Channel(c.b));
            SDL_SetTextureAlphaMod(native, Channel(c.a * alpha));
            SDL_RenderCopyF(Renderer, native, &src, &dst);
        } else {
            SDL_SetRenderDrawColor(Renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a * alpha));
            SDL_RenderFillRectF(Renderer, &dst);
        }
        ++Stats.DrawCalls;
        Stats.Triangles += 2;
    }
    return true;
}

void RenderSystem::Impl::Flush() {
    if (Indices.empty()) return;
    ApplyClip(BatchClip);
    SDL_RenderGeometry(Renderer, BatchTexture, Vertices.data(), static_cast<int>(Vertices.size()), Indices.data(),
                       static_cast<int>(Indices.size()));
    ++Stats.DrawCalls;
    Stats.Triangles += static_cast<int>(Indices.size() / 3);
    Vertices.clear();
    Indices.clear();
}

// ---- reading the frame -----------------------------------------------------------------------------

SDL_Surface* RenderSystem::Impl::ReadFrame() const {
    if (!Renderer) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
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

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) const {
    SDL_Surface* frame = _impl->ReadFrame();
    if (!frame) {
        Debug::LogError("Screenshot failed: nothing has been drawn");
        return false;
    }
    // Opaque output: the window shows the frame over nothing, so its alpha carries no meaning.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    bool ok = IMG_SavePNG(frame, path.string().c_str()) == 0;
    if (!ok) Debug::LogError("Screenshot failed: cannot write " + path.string() + " (" + IMG_GetError() + ")");
    SDL_FreeSurface(frame);
    return ok;
}

Color RenderSystem::ReadPixel(int x, int y) const {
    auto& impl = *_impl;
    if (!impl.Renderer || x < 0 || y < 0 || x >= impl.Width || y >= impl.Height) return Color::Clear();
    Uint32 pixel = 0;
    if (impl.Surface) {
        pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(impl.Surface->pixels) + y * impl.Surface->pitch)[x];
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
    return ReadPixel(static_cast<int>(std::floor(p.x)), _impl->Height - 1 - static_cast<int>(std::floor(p.y)));
}

// ---- events ----------------------------------------------------------------------------------------

Vector2 RenderSystem::Impl::FromWindowPoint(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(Window, &ww, &wh);
    float rx = ww > 0 ? static_cast<float>(Width) / ww : 1;
    float ry = wh > 0 ? static_cast<float>(Height) / wh : 1;
    return {x * rx, Height - y * ry};
}

int RenderSystem::Impl::FingerIndex(SDL_FingerID finger, bool release) {
    auto it = Fingers.find(finger);
    int index = 0;
    if (it != Fingers.end()) {
        index = it->second;
    } else {
        std::vector<int> used;
        for (const auto& f : Fingers) used.push_back(f.second);
        while (std::find(used.begin(), used.end(), index) != used.end()) ++index;
        Fingers[finger] = index;
    }
    if (release) Fingers.erase(finger);
    return index;
}

void RenderSystem::Impl::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        Application::NotifyQuit();
        Owner.Quit();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Owner.SetApplicationPaused(true);
        Application::NotifyPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Owner.SetApplicationPaused(false);
        Application::NotifyPause(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        UpdateDrawableSize();
        MakeTarget();
        break;
    default: break;
    }
}

void RenderSystem::PollEvents() {
    auto& impl = *_impl;
    if (impl.VideoStarted) Impl::ReadSdlEvents(impl);
    InputEvents::BeginFrame(); // what arrived since the last frame becomes this frame's events
}

void RenderSystem::Impl::ReadSdlEvents(Impl& impl) {
    double now = Time::unscaledTime();
    SDL_Event e;
    auto push = [&](InputEvent ev) {
        ev.Time = now;
        InputEvents::Push(ev);
    };
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT:
            Application::NotifyQuit();
            impl.Owner.Quit();
            break;
        case SDL_WINDOWEVENT: impl.HandleWindowEvent(e.window); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break; // the finger events carry it
            ev.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            ev.PointerId = MouseButtonId(e.button.button);
            ev.Position = impl.FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            push(ev);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            ev.Type = InputEventType::PointerMove;
            ev.PointerId = (e.motion.state & SDL_BUTTON_RMASK) ? InputEvent::kMouseRight : InputEvent::kMouseLeft;
            ev.Position = impl.FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            push(ev);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            ev.Type = InputEventType::Scroll;
            ev.Position = InputEvents::pointerPosition();
            ev.ScrollDelta = {e.wheel.preciseX, e.wheel.preciseY};
            push(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ev.Type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                      : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                               : InputEventType::PointerMove;
            ev.IsTouch = true;
            ev.PointerId = impl.FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            ev.Position = {e.tfinger.x * impl.Width, (1 - e.tfinger.y) * impl.Height};
            push(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            ev.Type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            ev.Key = MapKey(e.key.keysym.sym);
            ev.RawKey = e.key.keysym.sym;
            ev.Position = InputEvents::pointerPosition();
            push(ev);
            break;
        default: break;
        }
    }
}

} // namespace engine
