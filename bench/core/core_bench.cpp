// The frame timer pass, a string event dispatch and a facade notification to scene
// mediators, each against the same calls made directly; all three must not allocate.

#include <benchmark/benchmark.h>

#include <functional>

#include "alloc_counter.h"
#include "core/app_facade.h"
#include "core/behaviour_mediator.h"
#include "core/tick_utils.h"
#include "core/u_event_dispatcher.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace {

using namespace mavo;
// Three pairs of benches do the same small work twice: once through the timers, the dispatcher or
// the facade, and once through a plain loop, so the difference is the price of the machinery. The
// callbacks add to sums that are handed to DoNotOptimize at the end, which keeps the compiler from
// dropping the work. The machinery benches read the allocation counter after their set-up and pass
// it to ReportAllocations; the direct ones report time alone.
constexpr int kTimers = 100;
constexpr int kListeners = 10;
constexpr const char* kEvent = "SceneLogic_Event_SkillHit";  // longer than a short string

// Call it after the timed loop, with a count taken just before that loop. It reports an average:
// 300 new allocations over 100 iterations show as 3.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
}

// Repeating timers due every pass: each pass subtracts, fires and re-arms all of them.
void TimerPassOf100Timers(benchmark::State& state) {
    Time::Reset();
    // Begins one frame of 1/30 s by hand. The frame loop never runs here, so every Update call
    // falls within this same frame.
    Time::BeginFrame(1.0 / 30);
    Ref<SceneObject> object = SceneObject::Create("timers");
    TickUtils& tick = object->AddComponent<TickUtils>();
    double sum = 0;
    // Each timer passes its own index, so a pass that fires all 100 adds 0 + 1 + ... + 99 = 4950
    // to the sum.
    for (int i = 0; i < kTimers; ++i) tick.SetInterval(0, [&sum](const Value& v) { sum += v.ToDouble(); }, Value(i));
    long before = bench::Allocations();
    for (auto _ : state) tick.Update();
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(sum);
    SceneManager::Reset();
}

void DirectCallsTo100Timers(benchmark::State& state) {
    struct Plain {
        std::function<void(const Value&)> fn;
        Value param;
        float cur = 0, delay = 0;
    };
    std::vector<Plain> timers;
    double sum = 0;
    for (int i = 0; i < kTimers; ++i) timers.push_back({[&sum](const Value& v) { sum += v.ToDouble(); }, Value(i)});
    const float delta = 1.0f / 30;
    for (auto _ : state) {
        for (auto& t : timers) {
            t.cur -= delta;
            // With a delay of 0 this holds on every pass: cur goes from 0 to about -0.033, the
            // call is made and cur returns to 0.
            if (t.cur <= 0) {
                t.fn(t.param);
                t.cur = t.delay;
            }
        }
        // Makes the compiler treat memory as read and written here, so it cannot merge the work of
        // several passes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sum);
}

// Shared by both listener benches, so the work per call is the same and only the way of reaching
// On differs.
struct Counter : Object {
    double sum = 0;
    void On(const UEventData& e) { sum += e.data.ToDouble(); }
};

void DispatchToTenListeners(benchmark::State& state) {
    auto events = Make<UEventDispatcher>();
    // Holds the listeners for the whole run, as the callbacks are given plain pointers.
    std::vector<Ref<Counter>> counters;
    for (int i = 0; i < kListeners; ++i) {
        counters.push_back(Make<Counter>());
        UEventDispatcher::EventCallBack callBack;
        callBack.Add(counters.back().Get(), &Counter::On);
        events->AddEventListener(kEvent, callBack);
    }
    const Value data(0.5);
    events->DispatcherEvent(kEvent, data);  // warms the snapshot list
    long before = bench::Allocations();
    for (auto _ : state) events->DispatcherEvent(kEvent, data);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(counters[0]->sum);
}

void DirectCallsToTenListeners(benchmark::State& state) {
    std::vector<Ref<Counter>> counters;
    for (int i = 0; i < kListeners; ++i) counters.push_back(Make<Counter>());
    const UEventData data{kEvent, Value(0.5), nullptr};
    for (auto _ : state) {
        for (auto& c : counters) c->On(data);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters[0]->sum);
}

class Panel : public BehaviourMediator {
public:
    std::string name;
    double sum = 0;
    std::string MediatorName() const override { return name; }
    std::optional<std::vector<std::string>> GetListNotificationInterests() override {
        // Must be the same string the bench sends, or the panels would not be told and the figure
        // would cover an empty delivery.
        return std::vector<std::string>{"LOADING_UPDATE_SCENE_PROGRESS"};
    }
    void HandleNotification(const mvc::Notification& n) override { sum += n.Body().ToDouble(); }
};

void NotifyTenMediatorComponents(benchmark::State& state) {
    std::vector<Panel*> panels;
    for (int i = 0; i < kListeners; ++i) {
        Panel& panel = SceneObject::Create("panel")->AddComponent<Panel>();
        // Set before RegisterMediator, because MediatorName returns this field; the index keeps
        // the ten names distinct.
        panel.name = "panel" + std::to_string(i);
        panel.RegisterMediator();
        panels.push_back(&panel);
    }
    AppFacade& facade = *AppFacade::instance();
    const Value body(0.5);
    long before = bench::Allocations();
    for (auto _ : state) facade.SendNotification("LOADING_UPDATE_SCENE_PROGRESS", body, "scene");
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(panels[0]->sum);
    // The panels are plain pointers to components of scene objects, so this has to come before the
    // scene is reset.
    for (Panel* p : panels) p->ClearMediator();
    SceneManager::Reset();
}

void DirectCallsToTenMediatorComponents(benchmark::State& state) {
    std::vector<Panel*> panels;
    for (int i = 0; i < kListeners; ++i) panels.push_back(&SceneObject::Create("panel")->AddComponent<Panel>());
    const Value body(0.5);
    for (auto _ : state) {
        // Built once per iteration and shared by the ten panels, so the baseline includes making
        // one notification.
        const mvc::Notification n("LOADING_UPDATE_SCENE_PROGRESS", body, "scene");
        for (Panel* p : panels) p->HandleNotification(n);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(panels[0]->sum);
    SceneManager::Reset();
}

BENCHMARK(TimerPassOf100Timers);
BENCHMARK(DirectCallsTo100Timers);
BENCHMARK(DispatchToTenListeners);
BENCHMARK(DirectCallsToTenListeners);
BENCHMARK(NotifyTenMediatorComponents);
BENCHMARK(DirectCallsToTenMediatorComponents);

}  // namespace
