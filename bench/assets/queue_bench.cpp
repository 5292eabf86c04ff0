// Queueing loads: ten times the requests should cost about ten times as much, not more.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "assets/game_loader.h"
#include "platform/engine/scene.h"

namespace mavo {
namespace {

// Times a burst of Load calls on a paused loader, in two sizes, and empties the queue between
// iterations so that each burst starts from nothing.
void QueueLoads(benchmark::State& state, int count) {
    SceneManager::Reset();
    GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
    loader.BaseUrl = "/nonexistent/";
    std::vector<std::string> names;
    // The paths are made before the timed loop, so string building is not part of the figure.
    for (int i = 0; i < count; ++i) names.push_back("Items/item" + std::to_string(i) + ".mavo3d");
    LoadDataItem::CompleteFn done([] {});
    loader.PauseLoad(true);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            // For 1000 loads, indices 0, 3, ..., 999 give 334 requests at pri_hight and 666 at 0.
            loader.Load(names[static_cast<size_t>(i)], done, {}, {}, {}, i % 3 == 0 ? LoadDataItem::pri_hight : 0);
        }
        benchmark::DoNotOptimize(loader.queue_LoadDataItem.size());
        state.PauseTiming();
        loader.queue_LoadDataItem.clear();
        state.ResumeTiming();
    }
    SceneManager::Reset();
}

void Queue1000Loads(benchmark::State& state) { QueueLoads(state, 1000); }
void Queue10000Loads(benchmark::State& state) { QueueLoads(state, 10000); }

BENCHMARK(Queue1000Loads);
BENCHMARK(Queue10000Loads);

}  // namespace
}  // namespace mavo
