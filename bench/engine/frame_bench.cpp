// The frame loop's cost per updating component against a bare loop of virtual calls.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace {

using namespace mavo;
// Compares RunFrame over objects that update, objects that do not and no objects at all with bare
// loops that call Update themselves. FrameWith sets up and measures the three frame cases, which
// differ just in component type and count. The scene, frame loop and clock are shared by the whole
// process, so the benches that use them reset them before and after.
constexpr int kCount = 10000;

class Spinner : public Behaviour {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// Overrides nothing: set against Spinner it shows the price of updating, and set against the empty
// frame the price of merely being there.
class Inert : public Behaviour {};

struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Leaf : Base {
    void Update() override { ++ticks; }
    int ticks = 0;
};

// The fixed step is set last, after the clock's own reset.
void ResetEngine() {
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    Time::Reset();
    Time::SetFixedFrameStep(1.0 / 30);
}

template <class C>
void FrameWith(benchmark::State& state, int count) {
    ResetEngine();
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(SceneObject::Create("o"));
        objects.back()->AddComponent<C>();
    }
    auto& loop = FrameLoop::Instance();
    for (int i = 0; i < 3; ++i) loop.RunFrame(1.0 / 30);  // starts run in the first frame
    long before = bench::Allocations();
    for (auto _ : state) loop.RunFrame(1.0 / 30);
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
    objects.clear();
    ResetEngine();
}

void FrameOf10000Updating(benchmark::State& state) { FrameWith<Spinner>(state, kCount); }
void FrameOf10000Inert(benchmark::State& state) { FrameWith<Inert>(state, kCount); }
// No object is made with a count of 0, so the component type plays no part here.
void EmptyFrame(benchmark::State& state) { FrameWith<Inert>(state, 0); }

void BareVirtualLoop10000(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> leaves;
    for (int i = 0; i < kCount; ++i) leaves.push_back(std::make_unique<Leaf>());
    // Calls go through base pointers, as in the component loop, so both pay for a pointer read and
    // a virtual call.
    std::vector<Base*> pointers;
    for (auto& l : leaves) pointers.push_back(l.get());
    for (auto _ : state) {
        for (Base* b : pointers) b->Update();
        benchmark::ClobberMemory();
    }
}

// The same components, called in a bare loop: what the frame's pass adds is the difference.
void BareVirtualLoopOverComponents(benchmark::State& state) {
    ResetEngine();
    std::vector<Ref<SceneObject>> objects;
    std::vector<Component*> components;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(SceneObject::Create("o"));
        // These plain pointers hold only while the objects vector keeps its references, so it is
        // cleared after the timed loop.
        components.push_back(&objects.back()->AddComponent<Spinner>());
    }
    for (auto _ : state) {
        for (Component* c : components) c->Update();
        benchmark::ClobberMemory();
    }
    objects.clear();
    ResetEngine();
}

BENCHMARK(FrameOf10000Updating);
BENCHMARK(BareVirtualLoopOverComponents);
BENCHMARK(FrameOf10000Inert);
BENCHMARK(EmptyFrame);
BENCHMARK(BareVirtualLoop10000);

}  // namespace
