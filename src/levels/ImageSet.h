#pragma once
// One tile picture set: its number (levels name it by ImageSetIndex), the tint every tile of a level
// played with it gets, its pictures in order, and whether it is exclusive (starts switched off and is
// listed first in the settings panel). The packaged sets come from the manifest "pictures/sets"; their
// pictures are loaded the first time Sprites() is asked for, so sets nobody plays cost nothing.
// A set lives for the whole run and is shared by reference, like an editor-authored asset.
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace pairpath {

class ImageSet {
public:
    // A set whose pictures are packaged assets, named as Sprite::Load takes them ("animals/03").
    ImageSet(int index, std::string name, bool isExclusive, engine::Color color,
             std::vector<std::string> pictureNames);
    // A set over pictures already at hand.
    ImageSet(int index, std::string name, bool isExclusive, engine::Color color,
             std::vector<engine::Sprite> sprites);

    bool IsExclusive = false;
    engine::Color color = engine::Color::White();
    int Index = 0;

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& PictureNames() const { return _pictureNames; }
    std::size_t PictureCount() const;
    const std::vector<engine::Sprite>& Sprites() const;

private:
    std::string _name;
    std::vector<std::string> _pictureNames;
    mutable std::vector<engine::Sprite> _sprites;
    mutable bool _spritesLoaded = false;
};

} // namespace pairpath
