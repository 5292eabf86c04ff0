// What still objects cost a physics step: 1,000 colliders that do not move against the same
// 1,000 moved every step, in the 3D and the 2D world.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"

namespace {

using namespace mavo;
// Laid out below as 25 rows of 40, since 1000 / 40 = 25.
constexpr int kCount = 1000;

// C picks the collider and step the world to simulate, so the four benchmarks share one set-up and
// one loop. A still run and a moving run differ only in the branch on moving.
template <class C, class Step>
void StepWith(benchmark::State& state, bool moving, Step step) {
    SceneManager::Reset();
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < kCount; ++i) {
        auto o = SceneObject::Create("o");
        // A grid with a spacing of 3: object 85 has column 85 % 40 = 5 and row 85 / 40 = 2, so it
        // stands at (15, 0, 6).
        o->transform().SetPosition({float(i % 40) * 3, 0, float(i / 40) * 3});
        o->AddComponent<C>();
        objects.push_back(o);
    }
    // Two steps run before the allocation count is read, so whatever they allocate for the new
    // colliders stays out of allocs_per_iter.
    step();
    step();
    long before = bench::Allocations();
    float shift = 0;
    for (auto _ : state) {
        if (moving) {
            shift = shift > 0 ? 0 : 0.01f;
            for (auto& o : objects) o->transform().SetPosition(o->transform().position() + Vector3(shift, 0, 0));
        }
        step();
    }
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
    // This function's own references go first, so that they do not keep the objects alive past the
    // scene reset.
    objects.clear();
    SceneManager::Reset();
}

void Still3D(benchmark::State& state) { StepWith<BoxCollider>(state, false, [] { Physics::Simulate(0.02f); }); }
void Moving3D(benchmark::State& state) { StepWith<BoxCollider>(state, true, [] { Physics::Simulate(0.02f); }); }
void Still2D(benchmark::State& state) { StepWith<BoxCollider2D>(state, false, [] { Physics2D::Simulate(0.02f); }); }
void Moving2D(benchmark::State& state) { StepWith<BoxCollider2D>(state, true, [] { Physics2D::Simulate(0.02f); }); }

BENCHMARK(Still3D);
BENCHMARK(Moving3D);
BENCHMARK(Still2D);
BENCHMARK(Moving2D);

}  // namespace
