/*
 * Draws the world's root objects into each camera's target texture. Enabled cameras keep
 * themselves in a shared list that RenderEnabled walks, while Render draws one camera on demand;
 * both end in RenderWith, which does nothing without a texture.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

namespace engine {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

void Camera::Render() {
    RenderWith(RenderSystem::Current());
}

void Camera::RenderEnabled(RenderSystem& render) {
    const auto cameras = Enabled(); // a camera may be switched off by what it draws
    for (Camera* camera : cameras) {
        // The pointer is only compared until it is found in the live list, so a camera removed
        // meanwhile is never dereferenced. One enabled during the pass waits for the next.
        if (std::find(Enabled().begin(), Enabled().end(), camera) != Enabled().end()) {
            camera->RenderWith(&render);
        }
    }
}

namespace {

// Draws the world roots seen from `eye`: canvases are the screen's, not the world's.
void DrawWorld(RenderSystem& render, const Matrix2D& view, float pixelScale, Vector3 eye, float far) {
    auto& engine = Engine::Current();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        for (const auto& root : scene->roots()) {
            if (!root->activeInHierarchy() || root->GetComponent<Canvas>()) {
                continue;
            }
            // Only the root's depth is tested, and its children follow it. Depth culls but does
            // not sort: roots are drawn in list order, the active scene first.
            const float depth = root->transform().position().z - eye.z;
            if (depth < 0 || depth > far) {
                continue;
            }
            CanvasRenderer::DrawTree(render, *root, view, pixelScale);
        }
    }
}

} // namespace

void Camera::RenderWith(RenderSystem* render) {
    auto* texture = targetTexture.get();
    if (!texture) {
        return;
    }
    const Color clear = clearFlags == ClearFlags::SolidColor ? backgroundColor : Color::Clear();
    if (!render || !Engine::Exists()) {
        // Nothing can draw: the picture is the background alone.
        const auto argb = (static_cast<std::uint32_t>(clear.a * 255) << 24) |
                          (static_cast<std::uint32_t>(clear.r * 255) << 16) |
                          (static_cast<std::uint32_t>(clear.g * 255) << 8) |
                          static_cast<std::uint32_t>(clear.b * 255);
        texture->SetPixels(
            texture->width(), texture->height(),
            std::vector<std::uint32_t>(static_cast<std::size_t>(texture->width()) * texture->height(),
                                       clear.a > 0 ? argb : 0));
        return;
    }
    const Vector3 eye = transform()->position();
    const Vector2 half{texture->width() * 0.5f, texture->height() * 0.5f};
    // Applied right to left: eye to the origin, units to pixels, origin to the texture's centre.
    // With a 200x100 texture, 100 pixels per unit and the eye at (1, 2), the point (1.5, 2) lands
    // on (150, 50). Eye z is not used, so distance does not change size.
    const Matrix2D view = Matrix2D::Translation(half) * Matrix2D::Scaling({pixelsPerUnit, pixelsPerUnit}) *
                          Matrix2D::Translation({-eye.x, -eye.y});
    render->RenderInto(*texture, clear, [&] { DrawWorld(*render, view, pixelsPerUnit, eye, farClipPlane); });
}

} // namespace engine
