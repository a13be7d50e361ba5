#include "framework/ObjectRenderer.h"

#include "engine/core/RectTransform.h"
#include "engine/log/Debug.h"
#include "framework/CameraExtensions.h"

#include <cmath>
#include <fmt/format.h>
#include <numbers>
#include <stdexcept>

namespace Framework::Utility {

std::vector<engine::Ref<engine::Camera>> ObjectRenderer::RenderCameras;
const engine::Vector3 ObjectRenderer::IndexOffset{0, -15, 0};

namespace {
// Larger pictures than this are a typing slip in the settings, and would take gigabytes of memory.
constexpr int LargestSide = 8192;
} // namespace

std::pair<int, int> ObjectRenderer::TextureSize(const RenderSettings& settings) {
    auto fits = [](int side) { return side > 0 && side <= LargestSide; };
    if (fits(settings.TextureWidth) && fits(settings.TextureHeight)) {
        return {settings.TextureWidth, settings.TextureHeight};
    }
    const RenderSettings defaults;
    engine::Debug::LogError(fmt::format("Object picture size {0} x {1} is not usable; drawing {2} x {3}",
                                        settings.TextureWidth, settings.TextureHeight, defaults.TextureWidth,
                                        defaults.TextureHeight));
    return {defaults.TextureWidth, defaults.TextureHeight};
}

engine::Camera* ObjectRenderer::CreateNewCamera() {
    auto* object = engine::GameObject::Create("RenderCamera");
    engine::DontDestroyOnLoad(object);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Clear();
    camera->farClipPlane = 10;
    camera->SetEnabled(false);
    return camera;
}

// Reserves nothing: the camera stays free until Place gives it a target texture.
std::pair<engine::Camera*, int> ObjectRenderer::GetPooledCamera() {
    // Going backwards, erasing a destroyed camera shifts only entries already visited, so the
    // returned i is still right.
    for (int i = static_cast<int>(RenderCameras.size()) - 1; i >= 0; --i) {
        auto* camera = RenderCameras[static_cast<std::size_t>(i)].Get();
        if (!camera) {
            RenderCameras.erase(RenderCameras.begin() + i);
            continue;
        }
        if (!camera->targetTexture) {
            return {camera, i};
        }
    }
    auto* camera = CreateNewCamera();
    RenderCameras.emplace_back(camera);
    return {camera, static_cast<int>(RenderCameras.size()) - 1};
}

ObjectRenderer::Placement ObjectRenderer::Place(engine::GameObject& target, const RenderSettings& settings) {
    const auto [width, height] = TextureSize(settings);
    auto [camera, index] = GetPooledCamera();
    auto& cameraTransform = *camera->transform();
    const engine::Vector3 park = engine::Vector3{0, -100, 0} + IndexOffset * static_cast<float>(index);
    cameraTransform.SetPosition(park);

    auto& t = target.transform();
    Placement placement{camera, t.position(), t.localEulerAngles, nullptr};
    placement.Texture = engine::Texture::FromPixels(
        width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0),
        "ObjectRenderer");
    placement.Texture->SetSmooth(true);

    target.SetActive(true);
    const engine::Vector3 world = park + settings.ToCameraOffset; // the camera is never turned or scaled
    t.SetPosition(world);
    // Face the camera horizontally: only the yaw of the look direction counts, so the object stays upright
    // wherever it stands relative to the camera.
    const engine::Vector3 look = park - world;
    const float yaw = std::atan2(look.x, look.z) * 180.0f / std::numbers::pi_v<float>;
    t.localEulerAngles = {0, yaw, 0};

    camera->SetEnabled(true);
    camera->targetTexture = placement.Texture;
    CameraExtensions::RenderWithoutUIUpdate(*camera);
    return placement;
}

// The settings are read only during this call and need not outlive it.
std::unique_ptr<ObjectRenderer> ObjectRenderer::StartRendering(engine::GameObject* characterInstance,
                                                               const RenderSettings* renderSettings) {
    if (!characterInstance || !renderSettings) {
        throw std::invalid_argument(!characterInstance ? "characterInstance" : "renderSettings");
    }
    auto placement = Place(*characterInstance, *renderSettings);
    auto renderer = std::unique_ptr<ObjectRenderer>(new ObjectRenderer());
    renderer->_target = characterInstance;
    renderer->_renderingCamera = placement.Camera;
    renderer->_originalPosition = placement.Position;
    renderer->_originalRotation = placement.Rotation;
    renderer->_texture = placement.Texture;
    return renderer;
}

std::shared_ptr<engine::Texture> ObjectRenderer::Render(engine::GameObject* characterInstance,
                                                        const RenderSettings* renderSettings) {
    if (!characterInstance || !renderSettings) {
        throw std::invalid_argument(!characterInstance ? "characterInstance" : "renderSettings");
    }
    auto placement = Place(*characterInstance, *renderSettings);
    // Frees the camera for the next caller; the placement still shares ownership of the texture,
    // so the picture survives.
    placement.Camera->targetTexture = nullptr;
    placement.Camera->SetEnabled(false);
    auto& t = characterInstance->transform();
    t.SetPosition(placement.Position);
    t.localEulerAngles = placement.Rotation;
    return placement.Texture;
}

// Does not stop the camera: called on its own during rendering, it takes the object out of the
// picture while drawing goes on.
void ObjectRenderer::ResetTransform() {
    if (auto* target = _target.Get()) {
        target->transform().SetPosition(_originalPosition);
        target->transform().localEulerAngles = _originalRotation;
    }
}

void ObjectRenderer::StopRendering() {
    auto* camera = _renderingCamera.Get();
    if (!camera) {
        return;
    }
    ResetTransform();
    camera->targetTexture = nullptr;
    _texture.reset();
    camera->SetEnabled(false);
    // Forgetting the camera makes a repeated stop, pause or resume do nothing, so this renderer
    // cannot disturb a later user of the same camera.
    _renderingCamera = nullptr;
}

// The target texture stays set, so a paused camera still counts as in use and resuming continues
// into the same texture.
void ObjectRenderer::PauseRendering() {
    if (auto* camera = _renderingCamera.Get()) {
        camera->SetEnabled(false);
    }
}

void ObjectRenderer::ResumeRendering() {
    if (auto* camera = _renderingCamera.Get()) {
        camera->SetEnabled(true);
    }
}

} // namespace Framework::Utility
