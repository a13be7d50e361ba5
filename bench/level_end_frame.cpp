// One frame of the level-end screen while its stars fly: the bar filling, a landed star pulsing with its
// sparks, the next star in the air and the buttons popping in. Measured as logic only (tweens, routines,
// particles, layout) and drawn offscreen with the software renderer at 540 × 960. Every 30 frames the
// screen is built afresh (not timed), so each measured frame is inside the flight window.
#include "app/LevelEndPrefabs.h"
#include "app/ScreenBuilder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ObservableValue.h"
#include "levels/GameData.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace engine;

constexpr int FramesPerScreen = 30;
constexpr double FlightStarts = 1.0 + 2.2; // the second star leaves its mark at 55 % of the 4 s fill

void LevelEndFrame(benchmark::State& state, bool draw) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Debug::SetConsoleEnabled(false);
    Resources::Initialize();
    Engine engine;
    AudioSystem audio;
    audio.Initialize(AudioOutput::Silent);
    std::optional<RenderSystem> render;
    if (draw) {
        render.emplace(engine, RenderSettings{.Headless = true, .Width = 540, .Height = 960});
    }
    pairpath::GameData gameData(
        R"({"Levels":[{"Height":4}]})",
        R"({"Difficulties":[{"Rewards":[{"Type":2,"Amount":1,"TargetPercent":30},)"
        R"({"Type":2,"Amount":1,"TargetPercent":55},{"Type":2,"Amount":1,"TargetPercent":80}],)"
        R"("Height":4}]})");
    auto& container = Framework::Utility::ServiceContainer::Instance();
    container.AddService<pairpath::GameData>(&gameData);
    Framework::Utility::ObservableValue<int> level{0}, stars{9}, maxStars{10};
    pairpath::LevelEndWiring wiring{{&level, &stars, &maxStars}, {}, {}, {}};
    auto* canvas = pairpath::CreateExpandingCanvas();
    GameObject* screen = nullptr;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FramesPerScreen == 0) {
            state.PauseTiming();
            if (screen) {
                DestroyImmediate(screen);
            }
            screen = Instantiate(pairpath::LevelEndPrefabs::LevelEndScreen(wiring), canvas);
            engine.RunFor(FlightStarts);
            state.ResumeTiming();
        }
        engine.Step(1.0 / 60);
    }
    if (render) {
        state.counters["draw_calls"] = render->lastFrameStats().DrawCalls;
        state.counters["triangles"] = render->lastFrameStats().Triangles;
    }
    container.RemoveService<pairpath::GameData>(&gameData);
}

void BM_LevelEndFrameStarsFlyingLogic(benchmark::State& state) {
    LevelEndFrame(state, false);
}
void BM_LevelEndFrameStarsFlyingDrawn(benchmark::State& state) {
    LevelEndFrame(state, true);
}

BENCHMARK(BM_LevelEndFrameStarsFlyingLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelEndFrameStarsFlyingDrawn)->Unit(benchmark::kMillisecond);

} // namespace
