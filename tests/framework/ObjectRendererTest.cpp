// Off-screen pictures of scene objects: the camera pool's parking places and reuse, the object put back
// after a one-shot render, and the picture's pixels.
#include "framework/ObjectRenderer.h"

#include "common/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using engine::GameObject;
using Framework::Utility::ObjectRenderer;

namespace {

// The camera pool is static and would carry over from one test to the next, so it is emptied on
// both sides. The destructor body runs before the members are destroyed, which means the pool lets
// go of its cameras while the engine still exists.
class ObjectRendererTest : public ::testing::Test {
protected:
    ObjectRendererTest() { ObjectRenderer::RenderCameras.clear(); }
    ~ObjectRendererTest() override { ObjectRenderer::RenderCameras.clear(); }

    // A red square one world unit wide, away from every camera.
    GameObject* Character(const char* name) {
        auto* object = GameObject::Create(name);
        object->transform().sizeDelta = {1, 1};
        // Position and all three angles differ from zero, so a test can tell an object that was
        // put back from one that was merely reset.
        object->transform().SetPosition({5, 7, 0});
        object->transform().localEulerAngles = {30, 10, 45};
        object->AddComponent<engine::Image>()->color = engine::Color(1, 0, 0, 1);
        return object;
    }

    // Must stay above render, which is built from it and has to be destroyed first.
    engine::Engine engine;
    engine::RenderSystem render{engine, engine::RenderSettings{.Headless = true, .Width = 64, .Height = 64}};
    ObjectRenderer::RenderSettings settings;
};

TEST_F(ObjectRendererTest, RunningRenderersParkApartAndAStoppedCameraIsReused) {
    // Parking places are 15 units apart going down from y = -100, so the second camera sits at
    // -115 while the first is running.
    auto first = ObjectRenderer::StartRendering(Character("a"), &settings);
    auto second = ObjectRenderer::StartRendering(Character("b"), &settings);
    ASSERT_NE(first->RenderingCamera(), second->RenderingCamera());
    EXPECT_FLOAT_EQ(first->RenderingCamera()->transform()->position().y, -100);
    EXPECT_FLOAT_EQ(second->RenderingCamera()->transform()->position().y, -115);

    auto* firstCamera = first->RenderingCamera();
    first->StopRendering();
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(first->Texture(), nullptr);
    first->PauseRendering(); // no longer valid: nothing happens
    // The stopped camera is taken again together with its place at -100, and the pool stays at two
    // cameras although three renderings were started.
    auto third = ObjectRenderer::StartRendering(Character("c"), &settings);
    EXPECT_EQ(third->RenderingCamera(), firstCamera);
    EXPECT_FLOAT_EQ(third->RenderingCamera()->transform()->position().y, -100);
    EXPECT_EQ(ObjectRenderer::RenderCameras.size(), 2u);

    third->PauseRendering();
    EXPECT_FALSE(firstCamera->enabled());
    third->ResumeRendering();
    EXPECT_TRUE(firstCamera->enabled());
}

TEST_F(ObjectRendererTest, OneShotRenderDrawsTheObjectAndPutsItBack) {
    auto* character = Character("hero");
    auto picture = ObjectRenderer::Render(character, &settings);
    ASSERT_NE(picture, nullptr);
    // The size comes from the settings' defaults, not from the 64 x 64 screen of the fixture.
    EXPECT_EQ(picture->width(), 300);
    EXPECT_EQ(picture->height(), 480);
    EXPECT_EQ(picture->name(), "ObjectRenderer");
    // 1.2 units below the view's centre at 100 pixels a unit: rows 310 to 410 from the top.
    EXPECT_EQ(picture->GetPixel(150, 360), 0xFFFF0000u);
    // The picture's centre lies above the square's top edge at row 310, so it is still background:
    // zero in every channel, alpha included.
    EXPECT_EQ(picture->GetPixel(150, 240), 0u);
    EXPECT_EQ(picture->GetPixel(0, 0), 0u);

    EXPECT_EQ(character->transform().position(), (engine::Vector3{5, 7, 0}));
    EXPECT_EQ(character->transform().localEulerAngles, (engine::Vector3{30, 10, 45}));
    // The camera stays in the pool for the next render, but switched off and without a target, so
    // it keeps no pointer to the picture handed to the caller.
    ASSERT_EQ(ObjectRenderer::RenderCameras.size(), 1u);
    EXPECT_EQ(ObjectRenderer::RenderCameras[0]->targetTexture, nullptr);
    EXPECT_FALSE(ObjectRenderer::RenderCameras[0]->enabled());
}

TEST_F(ObjectRendererTest, ObjectStaysUprightAndFacesTheCameraWhereverItIsPut) {
    settings.ToCameraOffset = {0, 2, 1.2f}; // above the camera
    auto* target = Character("hero");
    auto renderer = ObjectRenderer::StartRendering(target, &settings);
    // The character starts tilted by 30 and 45 degrees and sits above the camera, yet only the
    // turn about y may remain. The sign of that turn is ignored because 180 and -180 are the same
    // direction.
    EXPECT_FLOAT_EQ(target->transform().localEulerAngles.x, 0);
    EXPECT_FLOAT_EQ(target->transform().localEulerAngles.z, 0);
    EXPECT_FLOAT_EQ(std::abs(target->transform().localEulerAngles.y), 180);
    // The camera's place at -100 plus the offset of 2.
    EXPECT_FLOAT_EQ(target->transform().position().y, -98);

    renderer->StopRendering();
    EXPECT_EQ(target->transform().position(), (engine::Vector3{5, 7, 0}));
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(ObjectRendererTest, MissingObjectOrSettingsFailBeforeAnythingChanges) {
    EXPECT_THROW(ObjectRenderer::Render(nullptr, &settings), std::invalid_argument);
    EXPECT_THROW(ObjectRenderer::StartRendering(Character("hero"), nullptr), std::invalid_argument);
    // An empty pool shows that both calls threw before creating a camera.
    EXPECT_TRUE(ObjectRenderer::RenderCameras.empty());
}

TEST_F(ObjectRendererTest, AnUnusablePictureSizeIsLoggedAndDrawsTheDefaultSize) {
    struct Case {
        int Width, Height;
    };
    // Zero, negative width, negative height, and a size whose 10 billion pixels no longer fit a
    // 32-bit count. Each must fall back to 300 x 480 and still return a picture.
    for (const Case& size : {Case{0, 480}, Case{-5, 480}, Case{300, -1}, Case{100000, 100000}}) {
        // A fresh capture for each size, so a message logged for an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        settings.TextureWidth = size.Width;
        settings.TextureHeight = size.Height;
        const auto texture = ObjectRenderer::Render(Character("hero"), &settings);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 300) << size.Width << " x " << size.Height;
        EXPECT_EQ(texture->height(), 480) << size.Width << " x " << size.Height;
        EXPECT_TRUE(log.Contains("is not usable")) << size.Width << " x " << size.Height;
    }
}

} // namespace
