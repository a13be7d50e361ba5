// Cost of the interactive UI per frame: the layout phase when nothing changed (it still compares every
// controller's signature) and when a list changes every frame, and a tap routed through a full screen.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputEvents.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A board grid of `cells` cells and a fitted list of `rows` rows, under one canvas.
struct Screen {
    explicit Screen(int cells, int rows) {
        Debug::SetConsoleEnabled(false);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        auto* board = GameObject::Create("Board", canvas);
        board->transform().sizeDelta = {1000, 1000};
        auto* grid = board->AddComponent<GridLayoutGroup>();
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 10;
        grid->cellSize = {40, 40};
        for (int i = 0; i < cells; ++i) {
            auto* cell = GameObject::Create("Cell", board);
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();
        }
        list = GameObject::Create("List", canvas);
        list->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
        list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < rows; ++i) {
            auto* row = GameObject::Create("Row", list);
            row->AddComponent<LayoutElement>()->SetPreferredHeight(50);
        }
        engine.Step(1.0 / 60);
    }

    Engine engine;
    GameObject* canvas = nullptr;
    GameObject* list = nullptr;
};

void BM_LayoutPhaseUnchanged(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto before = LayoutRebuilder::RebuildCount();
    for (auto _ : state) {
        LayoutRebuilder::RebuildDirtyLayouts();
    }
    state.counters["rebuilds"] = static_cast<double>(LayoutRebuilder::RebuildCount() - before);
}
BENCHMARK(BM_LayoutPhaseUnchanged)->Args({100, 40})->Args({400, 200})->Unit(benchmark::kMicrosecond);

void BM_LayoutPhaseWithAChangingList(benchmark::State& state) {
    Screen screen(100, static_cast<int>(state.range(0)));
    auto* first = screen.list->GetChild(0)->GetComponent<LayoutElement>();
    float height = 50;
    for (auto _ : state) {
        height = height == 50 ? 60 : 50;
        first->SetPreferredHeight(height);
        LayoutRebuilder::RebuildDirtyLayouts();
    }
}
BENCHMARK(BM_LayoutPhaseWithAChangingList)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

// One tap (down and up) on the last cell of the board: two raycasts over every graphic and the dispatch.
void BM_TapThroughAFullScreen(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), 40);
    auto* last = screen.canvas->Find("Board")->GetChild(static_cast<int>(state.range(0)) - 1);
    Vector2 at = last->transform().TransformPoint({0, 0});
    InputEvent e;
    e.Position = at;
    for (auto _ : state) {
        e.Type = InputEventType::PointerDown;
        InputEvents::Push(e);
        e.Type = InputEventType::PointerUp;
        InputEvents::Push(e);
        screen.engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_TapThroughAFullScreen)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
