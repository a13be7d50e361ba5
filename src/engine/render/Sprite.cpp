/*
 * Builds immutable sprite records and hands them out through shared handles, so copying a sprite
 * copies one pointer and two sprites are equal when they share a record. Loading by name resolves
 * the name to a path, then consults a process-wide cache keyed by that path; loading by path
 * bypasses the cache. Both fall back to one shared checker sprite and log through a second
 * process-wide set that silences repeats. Clearing empties the cache and that set together, while
 * sprites already handed out keep their records alive.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Debug.h"
#include "engine/render/Texture.h"
#include "engine/storage/Resources.h"

#include <map>
#include <set>
#include <vector>

namespace engine {

struct Sprite::Data {
    std::shared_ptr<Texture> Pixels;
    Rect PixelRect;
    SpriteBorder Border;
    std::string Name;
    bool IsPlaceholder = false;
};

namespace {

std::map<std::string, Sprite, std::less<>>& Cache() {
    static std::map<std::string, Sprite, std::less<>> cache;
    return cache;
}

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

// The insert reports true just for a key not yet in the set, so later failures under the same key
// stay silent until ClearCache.
void ReportOnce(const std::string& key, const std::string& message) {
    if (Reported().insert(key).second) {
        Debug::LogError(message);
    }
}

const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

std::shared_ptr<Texture> CheckerTexture() {
    constexpr int kSize = 16, kCell = 4;
    std::vector<std::uint32_t> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // The parity of the cell coordinates picks the colour: pixel (5, 2) is in cell (1, 0),
            // sum 1, so black; pixel (5, 6) is in cell (1, 1), sum 2, so magenta.
            pixels[y * kSize + x] = ((x / kCell + y / kCell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
        }
    }
    auto texture = Texture::FromPixels(kSize, kSize, pixels, "placeholder");
    texture->SetSmooth(false);
    return texture;
}

} // namespace

Sprite Sprite::Create(std::shared_ptr<Texture> texture, std::string name, SpriteBorder border) {
    if (!texture) {
        return {};
    }
    // The size is read before the texture is moved into the call below; afterwards the pointer
    // would be null.
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, std::move(name), border);
}

Sprite Sprite::Create(std::shared_ptr<Texture> texture, Rect pixelRect, std::string name,
                      SpriteBorder border) {
    if (!texture) {
        return {};
    }
    Sprite s;
    s._data =
        std::make_shared<const Data>(Data{std::move(texture), pixelRect, border, std::move(name), false});
    return s;
}

Sprite Sprite::Placeholder() {
    static Sprite placeholder = [] {
        Sprite s;
        auto texture = CheckerTexture();
        Rect whole{0, 0, 16, 16};
        // Filled in directly because Create always leaves the placeholder flag false. The 16 by 16
        // rectangle must match kSize in CheckerTexture.
        s._data = std::make_shared<const Data>(Data{texture, whole, {}, "placeholder", true});
        return s;
    }();
    return placeholder;
}

Sprite Sprite::Load(std::string_view pictureName) {
    // Keyed by the file found, so a change of assets folder (tests) finds the right one.
    std::string reportKey = "picture:" + std::string(pictureName);
    auto path = Resources::PicturePath(pictureName);
    if (!path) {
        // Nothing is cached for a name without a path, so the next Load asks for the path again.
        ReportOnce(reportKey,
                   "Picture not found: \"" + std::string(pictureName) + "\", drawing a placeholder");
        return Placeholder();
    }
    std::string key = "file:" + path->string();
    if (auto it = Cache().find(key); it != Cache().end()) {
        return it->second;
    }
    Sprite result;
    if (auto texture = Texture::LoadFile(*path)) {
        result = Create(std::move(texture), std::string(pictureName));
    } else {
        ReportOnce(reportKey, "Picture unreadable: \"" + std::string(pictureName) + "\" (" + path->string() +
                                  "), drawing a placeholder");
        result = Placeholder();
    }
    // A placeholder for an unreadable file is cached too, so the file is not decoded again until
    // ClearCache, even if it has been repaired.
    Cache().emplace(key, result);
    return result;
}

Sprite Sprite::LoadFile(const std::filesystem::path& path) {
    std::string key = "file:" + path.string();
    Sprite result;
    if (auto texture = Texture::LoadFile(path)) {
        result = Create(std::move(texture), path.stem().string());
    } else {
        ReportOnce(key, "Picture unreadable: \"" + path.string() + "\", drawing a placeholder");
        result = Placeholder();
    }
    return result;
}

void Sprite::ClearCache() {
    Cache().clear();
    Reported().clear();
}

const std::shared_ptr<Texture>& Sprite::texture() const {
    // The accessor returns a reference, so an empty sprite needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    return _data ? _data->Pixels : none;
}
Rect Sprite::textureRect() const {
    return _data ? _data->PixelRect : Rect{};
}
SpriteBorder Sprite::border() const {
    return _data ? _data->Border : SpriteBorder{};
}
const std::string& Sprite::name() const {
    return _data ? _data->Name : EmptyName();
}
bool Sprite::isPlaceholder() const {
    return _data && _data->IsPlaceholder;
}

} // namespace engine
