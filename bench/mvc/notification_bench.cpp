// A facade send to ten mediators against calling the same mediators' handlers directly.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/mvc/facade.h"

namespace {

using namespace mavo;
using namespace mavo::mvc;
constexpr int kMediators = 10;
constexpr const char* kName = "LOADING_UPDATE_SCENE_PROGRESS";

// A mediator whose handler does next to nothing, so the benchmarks show the cost of reaching it.
// Each call adds the body, 0.5 in both benchmarks, so ten sends bring sum to 5.
class Progress : public SimpleMediator {
public:
    using SimpleMediator::SimpleMediator;
    std::vector<std::string> ListNotificationInterests() const override { return {kName}; }
    void HandleNotification(const Notification& n) override { sum += n.Body().ToDouble(); }
    double sum = 0;
};

std::vector<Ref<Progress>> MakeMediators() {
    std::vector<Ref<Progress>> mediators;
    // Each one gets its own name, because a facade keeps its mediators by name.
    for (int i = 0; i < kMediators; ++i) mediators.push_back(Make<Progress>("progress" + std::to_string(i)));
    return mediators;
}

void SendToTenMediators(benchmark::State& state) {
    auto facade = Make<Facade>();
    auto mediators = MakeMediators();
    for (auto& m : mediators) facade->RegisterMediator(m);
    const Value body(0.5);
    // Read after registration, so that only the sends are counted.
    long before = bench::Allocations();
    for (auto _ : state) facade->SendNotification(kName, body, "scene");
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
    benchmark::DoNotOptimize(mediators[0]->sum);
}

void DirectCallsToTenMediators(benchmark::State& state) {
    auto mediators = MakeMediators();
    // Plain pointers are enough, as the vector of references above keeps the mediators alive.
    std::vector<Mediator*> targets;
    for (auto& m : mediators) targets.push_back(m.Get());
    const Value body(0.5);
    for (auto _ : state) {
        // Built inside the loop, so that making a notification is part of the direct side's cost.
        const Notification notification(kName, body, "scene");
        for (Mediator* m : targets) m->HandleNotification(notification);
        // Makes the compiler assume that memory is read here, so the additions to sum cannot be
        // merged across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(mediators[0]->sum);
}

BENCHMARK(SendToTenMediators);
BENCHMARK(DirectCallsToTenMediators);

}  // namespace
