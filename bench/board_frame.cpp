// Cost of the board's frames in the board scene: a full 16 x 10 board while every tile pops in, and a
// frame while a 12-cell line grows and its stars pop in and fly. Arg 1 draws each frame with the
// software renderer at 540 x 960; arg 0 runs the game's side of the frame only (logic, tweens, layout).
// Also a reshuffle of that board.
#include "app/BoardScene.h"
#include "board/BoardBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/PointerEventData.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>

namespace {

using namespace pairpath;

constexpr double Frame = 1.0 / 60;

class BoardBench {
public:
    explicit BoardBench(bool draw) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        engine::Debug::SetConsoleEnabled(false);
        engine::Resources::Initialize();
        engine::Random::InitState(1);
        if (draw) {
            render.emplace(engine, engine::RenderSettings{.Headless = true, .Width = 540, .Height = 960});
        }
        // 16 columns of 10 rows, as a wide level would give.
        BoardBehaviour::SetupBoardWidth.Add([] { return 16; });
        RegisterBoardScene(engine, {10, 0, BoardRotateLogic::RotateLogic::None, 0});
        engine.LoadScene("board");
        engine.RunFrames(60);
        sandbox = engine::FindObjectOfType<BoardSandbox>();
    }
    ~BoardBench() { BoardBehaviour::SetupBoardWidth.Clear(); }
    BoardBench(const BoardBench&) = delete;
    BoardBench& operator=(const BoardBench&) = delete;

    BoardBehaviour& Board() { return *sandbox->Board(); }
    BoardItem& Tile(int x, int y) { return *Board().Elements()->At(x, y)->Child(); }

    // Every tile paired with its neighbour below (so the board always has moves), then the top row
    // cleared between two matching tiles 12 cells apart, and the pair tapped.
    void StartTwelveCellMatch() {
        int k = 0;
        for (BoardItem* item : Board().IterateItems()) {
            item->SetIdentifier(k++ / 2);
        }
        for (int x = 2; x <= 11; ++x) {
            Tile(x, 1).SetIsFree(true);
        }
        Tile(1, 1).SetIdentifier(1000);
        Tile(12, 1).SetIdentifier(1000);
        engine::PointerEventData press;
        Tile(1, 1).OnPointerDown(press);
        Tile(12, 1).OnPointerDown(press);
    }

    engine::Engine engine;
    std::optional<engine::RenderSystem> render;
    BoardSandbox* sandbox = nullptr;
};

void BM_FullBoardPoppingIn(benchmark::State& state) {
    BoardBench bench(state.range(0) != 0);
    constexpr int popInFrames = 36; // the slowest tile is full size after 0.6 seconds
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % popInFrames == 0) {
            state.PauseTiming();
            bench.sandbox->NewBoard();
            bench.engine.Step(Frame); // the frame that lays the new cells out
            state.ResumeTiming();
        }
        bench.engine.Step(Frame);
    }
    state.counters["tiles"] = static_cast<double>(std::ranges::distance(bench.Board().IterateItems()));
}
BENCHMARK(BM_FullBoardPoppingIn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Building the board: cells, tiles, pictures and the first frame's layout.
void BM_DealFullBoard(benchmark::State& state) {
    BoardBench bench(false);
    for (auto _ : state) {
        bench.sandbox->NewBoard();
        bench.engine.Step(Frame);
    }
}
BENCHMARK(BM_DealFullBoard)->Unit(benchmark::kMicrosecond);

// A reshuffle of the full board as the controller does it, pictures shown at once: the tries, usually
// one, and every tile's new picture.
void BM_Reshuffle(benchmark::State& state) {
    BoardBench bench(false);
    for (auto _ : state) {
        bench.Board().Reshuffle(false, false);
    }
}
BENCHMARK(BM_Reshuffle)->Unit(benchmark::kMicrosecond);

void BM_LineGrowingAndStarsFlying(benchmark::State& state) {
    BoardBench bench(state.range(0) != 0);
    constexpr int matchFrames = 90; // the line, the stars' pop-in and the start of their flights
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % matchFrames == 0) {
            state.PauseTiming();
            bench.sandbox->NewBoard();
            bench.engine.RunFrames(40, Frame);
            bench.StartTwelveCellMatch();
            state.ResumeTiming();
        }
        bench.engine.Step(Frame);
    }
}
BENCHMARK(BM_LineGrowingAndStarsFlying)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
