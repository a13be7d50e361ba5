/*
 * Holds a picture set built either from names, whose sprites are loaded on the first Sprites()
 * call, or from ready sprites, which count as loaded at once.
 */
#include "levels/ImageSet.h"

namespace pairpath {

ImageSet::ImageSet(int index, std::string name, bool isExclusive, engine::Color tint,
                   std::vector<std::string> pictureNames)
    : IsExclusive(isExclusive), color(tint), Index(index), _name(std::move(name)),
      _pictureNames(std::move(pictureNames)) {}

ImageSet::ImageSet(int index, std::string name, bool isExclusive, engine::Color tint,
                   std::vector<engine::Sprite> sprites)
    : IsExclusive(isExclusive), color(tint), Index(index), _name(std::move(name)), _sprites(std::move(sprites)),
      _spritesLoaded(true) {}

// Counting doesn't trigger loading; both counts agree because Sprites() adds one sprite per name.
std::size_t ImageSet::PictureCount() const { return _spritesLoaded ? _sprites.size() : _pictureNames.size(); }

const std::vector<engine::Sprite>& ImageSet::Sprites() const {
    // A flag rather than an emptiness test, so a set without pictures also counts as loaded.
    if (!_spritesLoaded) {
        _sprites.reserve(_pictureNames.size());
        // A missing picture comes back as the engine's placeholder, which is reported once by name.
        for (const auto& name : _pictureNames) _sprites.push_back(engine::Sprite::Load(name));
        _spritesLoaded = true;
    }
    return _sprites;
}

} // namespace pairpath
