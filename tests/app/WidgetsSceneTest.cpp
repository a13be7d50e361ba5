// The widgets screen builds, animates and draws offscreen: its animated panel ends shown, its particles
// run, and the frame holds the colours of its pieces.
#include "app/WidgetsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIParticleSystem.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;

namespace {

struct SoftwareVideo {
    SoftwareVideo() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
};

TEST(WidgetsScene, BuildsAnimatesAndDraws) {
    SoftwareVideo video;
    Resources::Initialize();
    Engine engine;
    RenderSystem render(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    pairpath::RegisterWidgetsScene(engine);
    ASSERT_TRUE(engine.HasScene("widgets"));
    engine.LoadScene("widgets");
    engine.RunFrames(40);

    auto* animator = FindObjectOfType<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->GetComponent<CanvasGroup>()->alpha, 1) << "Show = true has finished";
    auto* sparks = FindObjectOfType<UIParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_GT(sparks->particleCount(), 10);

    // The filled bar's left half is the accent colour, its right half the track.
    Color bar = render.ReadPixel(290, 160), track = render.ReadPixel(370, 160);
    EXPECT_GT(bar.r, 0.9f);
    EXPECT_GT(bar.g, 0.7f);
    EXPECT_LT(track.r, 0.4f);
    EXPECT_GE(render.lastFrameStats().Graphics, 60) << "every piece of the page draws";
}

} // namespace
