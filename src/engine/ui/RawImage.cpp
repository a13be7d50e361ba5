#include "engine/ui/RawImage.h"

#include "engine/render/Mesh.h"

namespace engine {

void RawImage::PopulateMesh(Mesh& mesh, const Rect& rect, float /*pixelScale*/) {
    // Texture rows run downwards, so v flips.
    mesh.AddRect(rect.min(), rect.max(), color, {uvRect.xMin(), 1 - uvRect.yMin()},
                 {uvRect.xMax(), 1 - uvRect.yMax()});
}

} // namespace engine
