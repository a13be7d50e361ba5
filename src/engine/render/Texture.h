#pragma once
// Pixels the UI draws from: a picture file, a procedural sprite sheet or a rendered label. The pixels stay
// in memory (straight alpha, RGBA) so that a texture outlives any renderer; the GPU or software copy is
// made on first draw by the renderer in use and made again after the renderer changes or the pixels do.
// Shared by handle (std::shared_ptr); main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    // Pixels as 0xAARRGGBB words, rows from the top, `width` × `height` of them.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<std::uint32_t>& argb,
                                               std::string name = {});
    // A PNG (or another format SDL_image reads); nothing when the file is missing or unreadable.
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& path);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const;
    int height() const;
    const std::string& name() const { return _name; }
    // 0xAARRGGBB of one pixel (x from the left, y from the top); 0 outside.
    std::uint32_t GetPixel(int x, int y) const;
    // Replaces all pixels; the size may change. The drawn copy is refreshed on the next draw.
    void SetPixels(int width, int height, const std::vector<std::uint32_t>& argb);

    // Smooth (linear) sampling when scaled, the default; off for pixel patterns such as the placeholder.
    bool smooth() const { return _smooth; }
    void SetSmooth(bool smooth);

    // Renderer side: the opaque native pieces (an SDL_Surface, an SDL_Texture for a renderer).
    struct Native;
    Native& native() const { return *_native; }

private:
    Texture();
    std::unique_ptr<Native> _native;
    std::string _name;
    bool _smooth = true;
};

} // namespace engine
