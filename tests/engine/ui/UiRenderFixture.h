#pragma once
// An engine with an offscreen software renderer of 540 × 960 pixels (half the reference resolution, so
// one canvas unit is half a pixel) and helpers to build UI and read the frame back.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

// Runs before the renderer exists so the binary works without ctest's environment too.
struct SoftwareVideo {
    SoftwareVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

class UiRenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    UiRenderTest() {
        engine::Resources::Initialize(); // the source tree's assets, whatever an earlier test chose
        render.clearColor = engine::Color::Black();
        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }

    // A child rectangle of `parent` (the canvas by default) with centre anchors, given in canvas units
    // from the canvas centre.
    engine::GameObject* Box(const char* name, engine::Vector2 centre, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        auto* o = engine::GameObject::Create(name, parent ? parent : canvas->gameObject());
        auto& rt = o->transform();
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        return o;
    }

    void Frame() { engine.Step(1.0 / 60.0); }

    // Pixel at image column x, row y (from the top).
    engine::Color At(int x, int y) const { return render.ReadPixel(x, y); }
    static bool Near(engine::Color a, engine::Color b, float tolerance = 2.5f / 255) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    SoftwareVideo video;
    engine::Engine engine;
    engine::RenderSystem render{engine,
                                engine::RenderSettings{.Headless = true, .Width = kWidth, .Height = kHeight}};
    engine::Canvas* canvas = nullptr;
};

} // namespace testing_support
