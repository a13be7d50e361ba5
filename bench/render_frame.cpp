// One frame of a busy screen drawn offscreen with the software renderer: 300 images (pictures, sliced
// panels, fills) and 60 labels on a 540 × 960 canvas, the load of a full board with its interface.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Debug.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

using namespace engine;

// Fills the current scene and appends each label to `texts`. The pointers are borrowed from the
// scene, so the caller must not use them once the engine is gone.
void Build(int images, int labels, bool textChanges, std::vector<Text*>& texts) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Sprite pictures[] = {Sprite::Load("animals/00"), Sprite::Load("food/01"), BuiltinSprites::RoundedPanel(),
                         BuiltinSprites::Circle(), BuiltinSprites::Star()};
    for (int i = 0; i < images; ++i) {
        auto* o = GameObject::Create("Image", canvas);
        auto& rt = o->transform();
        rt.sizeDelta = {100, 100};
        // Fifteen images a row, 68 units apart and 90 between rows. At 100 units square they
        // overlap their neighbours, so there is overdraw. Image 299 lands in column 14, row 19, at
        // (472, 810).
        rt.SetAnchoredPosition({-480.0f + (i % 15) * 68, -900.0f + (i / 15) * 90});
        auto* image = o->AddComponent<Image>();
        image->sprite = pictures[i % 5];
        if (i % 5 == 2) {
            image->type = Image::Type::Sliced;
        }
        // Runs after the sliced test and overrides it: image 7 passes both and ends up Filled. Of
        // 300 images, 43 are filled, 51 stay sliced and 206 keep the default type.
        if (i % 7 == 0) {
            image->type = Image::Type::Filled;
            image->fillAmount = 0.6f;
        }
    }
    for (int i = 0; i < labels; ++i) {
        auto* o = GameObject::Create("Label", canvas);
        auto& rt = o->transform();
        rt.sizeDelta = {300, 60};
        // Three labels a row with 60 units between them; label 59 sits at (360, 830).
        rt.SetAnchoredPosition({-360.0f + (i % 3) * 360, -880.0f + (i / 3) * 90});
        auto* text = o->AddComponent<Text>();
        text->text = "<b>Level</b> " + std::to_string(i + 1);
        text->fontSize = 40;
        texts.push_back(text);
    }
    (void)textChanges;
}

void RenderFrame(benchmark::State& state, bool textChanges) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Debug::SetConsoleEnabled(false);
    Engine engine;
    RenderSystem render(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    std::vector<Text*> texts;
    Build(300, 60, textChanges, texts);
    engine.Step(1.0 / 60); // first frame rasterises the labels and uploads the pictures
    int frame = 0;
    for (auto _ : state) {
        if (textChanges) {
            // Changes one label per frame in turn, and the 60 must not exceed the number of labels
            // built. Label 0 reads "Score 0", then "Score 60" a full round later, so the assigned
            // text differs each time.
            texts[static_cast<std::size_t>(frame % 60)]->text = "Score " + std::to_string(frame);
        }
        ++frame;
        engine.Step(1.0 / 60);
    }
    // Both counters describe the last frame drawn, not a sum over the iterations.
    state.counters["draw_calls"] = render.lastFrameStats().DrawCalls;
    state.counters["triangles"] = render.lastFrameStats().Triangles;
}

void BM_Frame300Images60Labels(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_Frame300Images60LabelsOneLabelChanging(benchmark::State& state) {
    RenderFrame(state, true);
}

BENCHMARK(BM_Frame300Images60Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300Images60LabelsOneLabelChanging)->Unit(benchmark::kMillisecond);

} // namespace
