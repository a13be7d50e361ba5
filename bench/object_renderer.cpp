// Off-screen pictures of scene objects with the software renderer: one 300 × 480 one-shot render of an
// object of 20 images, and one frame with that object kept rendering beside a small canvas.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Debug.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ObjectRenderer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace engine;
using Framework::Utility::ObjectRenderer;

// Builds one root circle and 19 stars under it, 20 images in all. The star offsets climb from (-1,
// 0) at i = 0 to (0.8, 0.9) at i = 18. Both benchmarks construct their Engine before calling this.
GameObject* Character() {
    auto* root = GameObject::Create("character");
    root->transform().sizeDelta = {1, 1};
    root->AddComponent<Image>()->sprite = BuiltinSprites::Circle();
    for (int i = 0; i < 19; ++i) {
        auto* part = GameObject::Create("part", root);
        part->transform().sizeDelta = {0.3f, 0.3f};
        part->transform().SetAnchoredPosition({-1.0f + 0.1f * i, 0.05f * i});
        part->AddComponent<Image>()->sprite = BuiltinSprites::Star();
    }
    return root;
}

void BM_OneShotRender300x480(benchmark::State& state) {
    // SDL reads both variables when it starts up, so they have to be set before the RenderSystem
    // is constructed.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Debug::SetConsoleEnabled(false);
    Engine engine;
    RenderSystem render(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    auto* character = Character();
    ObjectRenderer::RenderSettings settings;
    for (auto _ : state) {
        // The object and the settings are reused, so an iteration pays for the render and not for
        // building the scene.
        benchmark::DoNotOptimize(ObjectRenderer::Render(character, &settings));
    }
    // The cameras are static state; clearing them here, while the engine and render system still
    // live, keeps them from reaching the next benchmark.
    ObjectRenderer::RenderCameras.clear();
}

void BM_FrameWithAContinuousRender(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Debug::SetConsoleEnabled(false);
    Engine engine;
    RenderSystem render(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    GameObject::Create("Canvas")->AddComponent<Canvas>();
    ObjectRenderer::RenderSettings settings;
    auto renderer = ObjectRenderer::StartRendering(Character(), &settings);
    // One untimed step keeps first-frame work out of the measurement.
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
    }
    // Rendering stops before the cameras are cleared and the locals destroyed.
    renderer->StopRendering();
    ObjectRenderer::RenderCameras.clear();
}

BENCHMARK(BM_OneShotRender300x480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithAContinuousRender)->Unit(benchmark::kMillisecond);

} // namespace
