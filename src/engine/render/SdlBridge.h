#pragma once
// The renderer's private handshake with textures and the window code. Forward declarations only: the
// SDL headers stay in the .cpp files. Only src/engine .cpp files include this.
#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

namespace sdl_bridge {

// The renderer that draws now and a number that changes whenever it is replaced; textures made for an
// earlier renderer are stale (SDL freed them with it) and are made again.
void SetActiveRenderer(SDL_Renderer* renderer);
SDL_Renderer* ActiveRenderer();
std::uint64_t ActiveRendererSerial();

// The drawable copy of the texture for the active renderer, made or refreshed as needed; null on failure.
SDL_Texture* AcquireTexture(const Texture& texture);
// Takes ownership of a surface (any format; converted to ARGB8888).
std::shared_ptr<Texture> AdoptSurface(SDL_Surface* surface, const char* name);
SDL_Surface* SurfaceOf(const Texture& texture);
// A number that no other texture's pixels ever had and that changes with this texture's pixels or
// sampling: a frame that draws the same textures with the same serials draws the same pixels.
std::uint64_t ContentSerial(const Texture& texture);

} // namespace sdl_bridge
} // namespace engine
