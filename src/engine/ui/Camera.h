#pragma once
// An off-screen view of the world: the objects of the scene that no root canvas holds (a character, a
// board preview) drawn into a texture as a picture for the UI. The engine is 2D, so a camera looks
// straight down the z axis: it sees a rectangle of targetTexture's size / pixelsPerUnit world units
// centred on its position, and objects whose world z lies from its own z to farClipPlane in front.
// Only an enabled camera with a target texture draws, once per frame before the canvases; Render draws
// at once. Cameras far apart never see each other's objects.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {

class RenderSystem;
class Texture;

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    std::shared_ptr<Texture> targetTexture; // none: the camera draws nothing
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color::Clear();
    float farClipPlane = 1000;
    float pixelsPerUnit = 100; // texture pixels per world unit

    // Draws the view into targetTexture now (nothing without one).
    void Render();
    // Every enabled camera with a target texture, into its texture; the frame drawer calls it.
    static void RenderEnabled(RenderSystem& render);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RenderWith(RenderSystem* render);
    static std::vector<Camera*>& Enabled();
};

} // namespace engine
