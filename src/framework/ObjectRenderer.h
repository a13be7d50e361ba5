#pragma once
// Renders a scene object into an off-screen texture so the UI can show it as a picture (a character or
// a board preview on a panel), once (Render) or every frame (StartRendering until StopRendering).
// Cameras are pooled and live for the run; each camera in use is parked at its own place far below
// the scene, 15 units apart, so renderers never see each other's objects. A pooled camera is free
// exactly when it has no target texture: that is the only record of its use.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/ui/Camera.h"

#include <memory>
#include <utility>
#include <vector>

namespace Framework::Utility {

class ObjectRenderer {
public:
    struct RenderSettings {
        engine::Vector3 ToCameraOffset{0, -1.2f, 1.2f}; // where the object goes, in the camera's space
        int TextureWidth = 300;
        int TextureHeight = 480;
        int TextureDepth = 16; // kept for the editor's data; a 2D view draws without depth
    };

    static std::vector<engine::Ref<engine::Camera>> RenderCameras;
    static const engine::Vector3 IndexOffset;

    // Keeps rendering the object into Texture() every frame.
    static std::unique_ptr<ObjectRenderer> StartRendering(engine::GameObject* characterInstance,
                                                          const RenderSettings* renderSettings);
    // Renders the object once and hands the texture to the caller; the object stays where it was.
    static std::shared_ptr<engine::Texture> Render(engine::GameObject* characterInstance,
                                                   const RenderSettings* renderSettings);
    static engine::Camera* CreateNewCamera();

    void StopRendering();
    void PauseRendering();
    void ResumeRendering();
    void ResetTransform();
    bool IsValid() const { return static_cast<bool>(_renderingCamera); }

    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }
    engine::Camera* RenderingCamera() const { return _renderingCamera.Get(); }

private:
    struct Placement {
        engine::Camera* Camera;
        engine::Vector3 Position;
        engine::Vector3 Rotation;
        std::shared_ptr<engine::Texture> Texture;
    };
    static std::pair<engine::Camera*, int> GetPooledCamera();
    static Placement Place(engine::GameObject& target, const RenderSettings& settings);
    // The settings' picture size, or the default size (logged) when a side is not a usable size.
    static std::pair<int, int> TextureSize(const RenderSettings& settings);

    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _originalPosition;
    engine::Vector3 _originalRotation; // Euler angles
    std::shared_ptr<engine::Texture> _texture;
    engine::Ref<engine::Camera> _renderingCamera;
};

} // namespace Framework::Utility
