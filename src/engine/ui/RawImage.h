#pragma once
// A texture drawn as it is (no sprite, no slicing): downloaded pictures, rendered views. uvRect picks the
// part of the texture shown, in normalized coordinates from the lower-left corner.
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(Mesh& mesh, const Rect& rect, float pixelScale) override;
    const Texture* mainTexture() const override { return texture.get(); }
};

} // namespace engine
