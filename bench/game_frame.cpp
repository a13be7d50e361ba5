// Cost of one frame of the game scene in play, logic only (no renderer): the tallest level of the list
// with the timer running, the top bar, aid buttons and popups in the scene, and the stars of a match
// flying to the counter. Whenever the stars have landed the next match is made (outside the timing), and
// a thinned board is dealt again, so every timed frame has stars in the air. Also drawn at 1080 x 1920.
#include "app/GameScene.h"
#include "board/BoardBehaviour.h"
#include "board/StarBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"
#include "framework/assets/DataAssets.h"
#include "framework/saving/ApplicationInstaller.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "framework/values/SharedValueNames.h"
#include "levels/GameData.h"
#include "play/ExplainGameBehaviour.h"
#include "play/GamePlayer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using namespace pairpath;

constexpr double Frame = 1.0 / 60;
constexpr int FewestTiles = 100;

// The level with the most rows, so the frame is measured on the largest board the game deals.
int TallestLevel() {
    const auto* catalogue = Framework::Utility::ServiceContainer::Instance().GetService<GameData>();
    int tallest = 0;
    for (std::size_t i = 0; catalogue && i < catalogue->LevelDatas.size(); ++i) {
        if (catalogue->LevelDatas[i]->BoardConfig.Height >
            catalogue->LevelDatas[static_cast<std::size_t>(tallest)]->BoardConfig.Height) {
            tallest = static_cast<int>(i);
        }
    }
    return tallest;
}

class GameBench {
public:
    // Drawn: every frame is also drawn by the software renderer at the reference resolution.
    explicit GameBench(bool drawn = false) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        if (drawn) {
            _render.emplace(*_engine,
                            engine::RenderSettings{.Headless = true, .Width = 1080, .Height = 1920});
        }
        engine::Debug::SetConsoleEnabled(false);
        engine::Resources::Initialize();
        engine::Random::InitState(1);
        _folder = std::filesystem::temp_directory_path() / "pairpath-bench-game";
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        engine::Prefs::Open(_folder);
        engine::Prefs::SetInt(ExplainGameBehaviour::ShownKey,
                              1); // the bombs explained: no card over the level
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        Framework::Utility::ApplicationInstaller::UseLevelCatalogue<GameData>();
        Framework::Utility::ApplicationInstaller::Initialize();
        // Not the first start: that one opens with the tutorial, which holds the level's clock.
        Framework::Utility::DataAssets::Get<Framework::Utility::ScriptableIntValue>(
            Framework::Utility::SharedValueNames::StartupCounter)
            ->SetValue(1);
        RegisterGameScene(*_engine, TallestLevel());
        _engine->LoadScene(GameSceneName);
        _engine->RunFor(1);
        player = engine::FindObjectOfType<GamePlayer>();
    }
    ~GameBench() {
        _render.reset();
        _engine.reset();
        Framework::Utility::ServiceContainer::Instance().Clear();
        Framework::Utility::DataAssets::Clear();
        engine::Prefs::Close();
        std::filesystem::remove_all(_folder);
    }
    GameBench(const GameBench&) = delete;
    GameBench& operator=(const GameBench&) = delete;

    BoardBehaviour& Board() { return *player->Board(); }
    int Tiles() {
        int tiles = 0;
        for (BoardItem* item : Board().IterateItems()) {
            tiles += item != nullptr ? 1 : 0;
        }
        return tiles;
    }
    int Live() {
        int live = 0;
        for (BoardItem* item : Board().IterateItems()) {
            live += item->IsFree() ? 0 : 1;
        }
        return live;
    }
    static bool StarsInFlight() { return engine::FindObjectOfType<StarBehaviour>() != nullptr; }

    // Taps the longest move's two tiles and lets its line grow until the stars take off.
    void Match() {
        if (Live() < FewestTiles) {
            player->Restart();
            _engine->RunFor(1);
        }
        const auto move = Board().Logic()->TryGetLongestMove();
        if (!move) {
            return;
        }
        for (BoardSocket* end : {move->Start, move->Stop}) {
            BoardItem* tile = end->Child();
            tile->Clicked.Invoke(tile);
        }
        _engine->RunFor(0.4);
    }
    void Step() { _engine->Step(Frame); }

    GamePlayer* player = nullptr;

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>();
    std::optional<engine::RenderSystem> _render;
};

// Arg 1 draws each frame with the software renderer at 1080 x 1920; arg 0 runs the game's side only.
void BM_GameFrameInPlay(benchmark::State& state) {
    GameBench bench(state.range(0) != 0);
    bench.Match();
    if (bench.player == nullptr || bench.Tiles() < FewestTiles || !bench.player->IsPlaying()) {
        state.SkipWithError("the tallest level is not in play");
        return;
    }
    state.counters["tiles"] = bench.Tiles();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            if (!GameBench::StarsInFlight()) {
                bench.Match();
            }
            state.ResumeTiming();
        }
        bench.Step();
    }
    if (auto* render = engine::RenderSystem::Current()) {
        state.counters["draw_calls"] = render->lastFrameStats().DrawCalls;
        state.counters["triangles"] = render->lastFrameStats().Triangles;
        state.counters["still_draws"] = render->lastFrameStats().StillDraws;
        state.counters["graphics"] = render->lastFrameStats().Graphics;
    }
}
BENCHMARK(BM_GameFrameInPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame drawn whole, every draw from nothing, as when everything on it changes at once (a new
// deal, a shuffle) or a new still picture is made: the software renderer's full cost at 1080 x 1920.
void BM_GameFrameInPlayDrawnWhole(benchmark::State& state) {
    GameBench bench(true);
    bench.Match();
    auto* render = engine::RenderSystem::Current();
    if (bench.player == nullptr || render == nullptr || !bench.player->IsPlaying()) {
        state.SkipWithError("the tallest level is not in play");
        return;
    }
    bench.Step();
    for (auto _ : state) {
        render->RedrawInFull();
    }
}
BENCHMARK(BM_GameFrameInPlayDrawnWhole)->Unit(benchmark::kMicrosecond);

} // namespace
