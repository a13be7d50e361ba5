// One frame of the level-end screen while its stars fly: the bar filling, a landed star pulsing with its
// sparks, the next star in the air and the buttons popping in. Measured as logic only (tweens, routines,
// particles, layout) and drawn offscreen with the software renderer at 540 × 960. Every 30 frames the
// screen is built afresh (not timed), so each measured frame is inside the flight window.
// The same frame in the whole game scene (logic only): the screen over the emptied board of level 2 with
// the top bar sliding away, the unlock message on top and the star counter counting; the level is won
// again (not timed) whenever the flights are over.
#include "app/GameScene.h"
#include "app/LevelEndPrefabs.h"
#include "app/ScreenBuilder.h"
#include "board/BoardBehaviour.h"
#include "board/BoardItem.h"
#include "board/BoardLogic.h"
#include "board/BoardSocket.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ApplicationInstaller.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ObservableValue.h"
#include "levels/GameData.h"
#include "play/DisplayRewardBehaviour.h"
#include "play/GamePlayer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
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

// Level 2 of the packaged game won by taps, up to the moment its first star leaves the bar.
class WonLevelInTheGame {
public:
    WonLevelInTheGame() {
        Debug::SetConsoleEnabled(false);
        Resources::Initialize();
        Random::InitState(1);
        _folder = std::filesystem::temp_directory_path() / "pairpath-bench-level-end";
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Prefs::Open(_folder);
        Prefs::SetInt("RateAppShown", 1); // the show, not the rate popup after it
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        Framework::Utility::ApplicationInstaller::UseLevelCatalogue<pairpath::GameData>();
        Framework::Utility::ApplicationInstaller::Initialize();
        pairpath::RegisterGameScene(*_engine, 1);
        _engine->LoadScene(pairpath::GameSceneName);
        _engine->RunFor(1);
        _player = FindObjectOfType<pairpath::GamePlayer>();
    }
    ~WonLevelInTheGame() {
        _engine.reset();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        Prefs::Close();
        std::filesystem::remove_all(_folder);
    }
    WonLevelInTheGame(const WonLevelInTheGame&) = delete;
    WonLevelInTheGame& operator=(const WonLevelInTheGame&) = delete;

    // Plays the level again from the screen's replay button (or from the start) and wins it.
    bool Win() {
        if (auto* screen = FindObjectOfType<pairpath::DisplayRewardBehaviour>()) {
            screen->gameObject()
                ->Find("Page")
                ->Find("Replay")
                ->GetComponentInChildren<Button>()
                ->onClick.Invoke();
            _engine->RunFor(1);
        }
        auto& board = *_player->Board();
        for (int pairs = 0; pairs < 40 && !board.Logic()->IsGameComplete(); ++pairs) {
            const auto move = board.Logic()->TryGetLongestMove();
            if (!move) {
                return false;
            }
            for (pairpath::BoardSocket* end : {move->Start, move->Stop}) {
                pairpath::BoardItem* tile = end->Child();
                tile->Clicked.Invoke(tile);
            }
            _engine->RunFor(0.4);
        }
        for (int frame = 0; frame < 600 && !FindObjectOfType<pairpath::DisplayRewardBehaviour>(); ++frame) {
            _engine->Step(1.0 / 60);
        }
        _engine->RunFor(1.0 + 1.6); // the first star is about to leave its mark
        return FindObjectOfType<pairpath::DisplayRewardBehaviour>() != nullptr;
    }
    void Step() { _engine->Step(1.0 / 60); }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    pairpath::GamePlayer* _player = nullptr;
};

void BM_LevelEndFrameInTheGameScene(benchmark::State& state) {
    constexpr int FlightFrames = 120; // two seconds of flights, then the level is won again
    WonLevelInTheGame game;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FlightFrames == 0) {
            state.PauseTiming();
            if (!game.Win()) {
                state.SkipWithError("level 2 was not won");
                return;
            }
            state.ResumeTiming();
        }
        game.Step();
    }
}

BENCHMARK(BM_LevelEndFrameStarsFlyingLogic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelEndFrameInTheGameScene)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_LevelEndFrameStarsFlyingDrawn)->Unit(benchmark::kMillisecond);

} // namespace
