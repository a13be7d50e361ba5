#pragma once
// A picture to draw: a texture, the part of it the picture covers (in pixels, from the top-left) and the
// border that a sliced image keeps unscaled. A cheap value handle; an empty Sprite draws as plain white.
// Pictures of the packaged assets load once and stay cached for the run. A picture that is missing or
// unreadable is reported once by name and replaced by a magenta and black checker, so a broken asset
// shows on screen instead of stopping the game.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// Border widths in pixels: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    Sprite() = default;
    // The whole texture, or a part of it given in pixels from the texture's top-left corner.
    static Sprite Create(std::shared_ptr<Texture> texture, std::string name = {}, SpriteBorder border = {});
    static Sprite Create(std::shared_ptr<Texture> texture, Rect pixelRect, std::string name = {},
                         SpriteBorder border = {});
    // A picture of the packaged assets by name, such as "animals/03" (see Resources::PicturePath).
    static Sprite Load(std::string_view pictureName);
    // A picture file anywhere (downloaded icons), read afresh on every call since such files change.
    static Sprite LoadFile(const std::filesystem::path& path);
    // The checker drawn for pictures that could not be loaded.
    static Sprite Placeholder();
    // Forgets loaded pictures (and the names already reported), e.g. between tests.
    static void ClearCache();

    explicit operator bool() const { return static_cast<bool>(_data); }
    bool operator==(const Sprite& other) const { return _data == other._data; }

    const std::shared_ptr<Texture>& texture() const;
    Rect textureRect() const;
    Vector2 size() const { return textureRect().size(); }
    SpriteBorder border() const;
    const std::string& name() const;
    bool isPlaceholder() const;

private:
    struct Data;
    std::shared_ptr<const Data> _data;
};

} // namespace engine
