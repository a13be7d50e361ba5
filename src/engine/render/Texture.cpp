/*
 * Keeps a texture's pixels in an ARGB8888 surface in memory and makes the renderer's copy from it
 * only when a draw asks for one. Pixel and sampling changes touch just the surface side: they mark
 * the copy dirty and take a new content serial, and AcquireTexture rebuilds the copy later. A
 * second serial, renewed by SetActiveRenderer, tells copies of the current renderer from those
 * that went with an earlier one. Until a renderer is set, AcquireTexture returns null while pixel
 * access works as usual.
 */
#include "engine/render/Texture.h"

#include "engine/log/Debug.h"
#include "engine/render/SdlBridge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace engine {

struct Texture::Native {
    SDL_Surface* Surface = nullptr; // ARGB8888, the pixels of record
    SDL_Texture* Drawn = nullptr;   // copy for the renderer of DrawnSerial
    std::uint64_t DrawnSerial = 0;
    bool Dirty = true;
    std::uint64_t ContentSerial = 0; // new whenever the pixels or their sampling change

    // SDL frees a renderer's textures along with it, so a copy made under another serial is
    // already gone and must not be destroyed again. With no renderer the serial is 0, which no
    // copy carries.
    ~Native() {
        if (Drawn && DrawnSerial == sdl_bridge::ActiveRendererSerial()) {
            SDL_DestroyTexture(Drawn);
        }
        if (Surface) {
            SDL_FreeSurface(Surface);
        }
    }
};

namespace {
SDL_Renderer* g_renderer = nullptr;
std::uint64_t g_serial = 0;
// Counts on through a null renderer, so numbers don't repeat: set, clear, set gives 1, 0, 2.
std::uint64_t g_nextSerial = 0;
std::uint64_t g_lastContentSerial = 0;

void ContentChanged(Texture::Native& native, std::uint64_t& last) {
    native.Dirty = true;
    native.ContentSerial = ++last;
}

SDL_Surface* NewSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                          SDL_PIXELFORMAT_ARGB8888);
}

// Copies row by row because the surface's pitch may be wider than width * 4 bytes. The caller
// makes sure argb holds width * height values.
void CopyPixels(SDL_Surface* surface, int width, int height, const std::vector<std::uint32_t>& argb) {
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        std::memcpy(row, argb.data() + static_cast<std::size_t>(y) * width, sizeof(std::uint32_t) * width);
    }
    SDL_UnlockSurface(surface);
}
} // namespace

namespace sdl_bridge {

void SetActiveRenderer(SDL_Renderer* renderer) {
    g_renderer = renderer;
    g_serial = renderer ? ++g_nextSerial : 0;
}
SDL_Renderer* ActiveRenderer() {
    return g_renderer;
}
std::uint64_t ActiveRendererSerial() {
    return g_serial;
}

SDL_Texture* AcquireTexture(const Texture& texture) {
    auto& n = texture.native();
    if (!g_renderer || !n.Surface) {
        return nullptr;
    }
    // Has to come before the dirty check, which would otherwise destroy a texture that went with
    // its renderer.
    if (n.Drawn && n.DrawnSerial != g_serial) {
        n.Drawn = nullptr; // freed with its renderer
    }
    if (n.Drawn && n.Dirty) { // pixels changed: a fresh copy keeps the texture's own format right
        SDL_DestroyTexture(n.Drawn);
        n.Drawn = nullptr;
    }
    if (!n.Drawn) {
        n.Drawn = SDL_CreateTextureFromSurface(g_renderer, n.Surface);
        // Dirty stays set and Drawn null, so the next call tries again.
        if (!n.Drawn) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(n.Drawn, SDL_BLENDMODE_BLEND);
        // Set only when the copy is made, which is why SetSmooth has to mark it dirty.
        SDL_SetTextureScaleMode(n.Drawn, texture.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        n.DrawnSerial = g_serial;
        n.Dirty = false;
    }
    return n.Drawn;
}

// The surface is consumed even when conversion fails, so the caller must not free it in either
// case.
std::shared_ptr<Texture> AdoptSurface(SDL_Surface* surface, const char* name) {
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* converted = surface;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            return nullptr;
        }
    }
    auto texture = Texture::FromPixels(1, 1, {0}, name ? name : "");
    SDL_FreeSurface(texture->native().Surface);
    texture->native().Surface = converted;
    // The surface was swapped in without SetPixels, so the change is recorded here.
    ContentChanged(texture->native(), g_lastContentSerial);
    return texture;
}

// The texture keeps ownership; SetPixels with another size frees this surface.
SDL_Surface* SurfaceOf(const Texture& texture) {
    return texture.native().Surface;
}

std::uint64_t ContentSerial(const Texture& texture) {
    return texture.native().ContentSerial;
}

} // namespace sdl_bridge

Texture::Texture() : _native(std::make_unique<Native>()) {}
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<std::uint32_t>& argb,
                                             std::string name) {
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->_name = std::move(name);
    texture->SetPixels(width, height, argb);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& path) {
    SDL_Surface* surface = IMG_Load(path.string().c_str());
    if (!surface) {
        return nullptr;
    }
    return sdl_bridge::AdoptSurface(surface, path.filename().string().c_str());
}

void Texture::SetSmooth(bool smooth) {
    _smooth = smooth;
    ContentChanged(*_native, g_lastContentSerial);
}

int Texture::width() const {
    return _native->Surface ? _native->Surface->w : 0;
}
int Texture::height() const {
    return _native->Surface ? _native->Surface->h : 0;
}

// Outside the picture, or without a surface, the result is 0, transparent black.
std::uint32_t Texture::GetPixel(int x, int y) const {
    SDL_Surface* s = _native->Surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) {
        return 0;
    }
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  y * s->pitch)[x];
}

void Texture::SetPixels(int width, int height, const std::vector<std::uint32_t>& argb) {
    // Bad sizes or too few values shrink the texture to one pixel: 4 x 4 with 10 values keeps just
    // the first, and an empty list gives a transparent pixel.
    if (width <= 0 || height <= 0 || argb.size() < static_cast<std::size_t>(width) * height) {
        width = height = 1;
    }
    auto& n = *_native;
    if (!n.Surface || n.Surface->w != width || n.Surface->h != height) {
        if (n.Surface) {
            SDL_FreeSurface(n.Surface);
        }
        n.Surface = NewSurface(width, height);
    }
    if (argb.size() >= static_cast<std::size_t>(width) * height) {
        CopyPixels(n.Surface, width, height, argb);
    } else {
        SDL_FillRect(n.Surface, nullptr, 0);
    }
    ContentChanged(n, g_lastContentSerial);
}

} // namespace engine
