#pragma once
// Reads the picture set manifest (the asset "pictures/sets", written by tools/make-picture-sets) into
// picture sets. Each entry gives Index, Name, Folder, Color ("#RRGGBB"), Exclusive and Pictures (file
// names inside pictures/<Folder>/). A manifest that is not JSON, lacks Sets, has a malformed colour, an
// empty folder or a set without pictures, or gives one Index twice, raises ContentError naming the
// asset, the entry and the fault.
#include "levels/ImageSet.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pairpath {

class ImageSetManifest {
public:
    static constexpr std::string_view AssetName = "pictures/sets";

    static std::vector<std::shared_ptr<ImageSet>> Read(std::string_view text);
    // The packaged manifest; ContentError when it is missing or unusable.
    static std::vector<std::shared_ptr<ImageSet>> LoadPackaged();
};

} // namespace pairpath
