// Preparing and submitting moving renderers: 1,000 should cost at most 12 times 100, and a
// steady frame should allocate nothing. Prints both figures after the benchmark table.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/window.h"

namespace {
// Draws a grid of moving cubes through the render pipeline and derives two figures: the time ratio
// between 1000 and 100 cubes, and the allocations in a steady frame. The replaced operator new
// feeds this counter, which is atomic because any thread may allocate. RatioReporter collects the
// times while the benchmarks run; main then prints the ratio and measures allocations in a
// separate scene.
std::atomic<long> allocations{0};
}

// Counting every allocation: the replacements pair malloc with free, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be taken for exhausted memory here, so at least one
    // byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced too, so that both forms release with free what malloc gave.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace mavo;

struct Scene {
    std::vector<Ref<SceneObject>> objects;
    Ref<SceneObject> cameraObject;
    Ref<Material> material;

    explicit Scene(int count) {
        material = Material::Create(Shader::Find("Mavo/Unlit"));
        cameraObject = SceneObject::Create("camera");
        auto& camera = cameraObject->AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        cameraObject->transform().SetPosition({0, 0, -30});
        for (int i = 0; i < count; ++i) {
            auto o = SceneObject::Create("cube");
            o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Cube()));
            o->AddComponent<MeshRenderer>().SetSharedMaterial(material.Get());
            // A grid 40 wide: cube 0 sits at (-20, -12), and cube 999 at column 39, row 24, so at
            // (19, 12).
            o->transform().SetPosition({static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, 0});
            o->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            objects.push_back(o);
        }
    }
    void MoveAll(float t) {
        for (size_t i = 0; i < objects.size(); ++i) {
            auto& tr = objects[i]->transform();
            Vector3 p = tr.localPosition();
            // Only z changes, by at most 0.1, so the cubes keep their places in the grid while
            // every transform is written each frame. Adding the index shifts each cube's phase.
            tr.SetLocalPosition({p.x, p.y, std::sin(t + static_cast<float>(i)) * 0.1f});
        }
    }
    // Destroys the objects at once, so the next scene is not drawn together with this one's cubes.
    // The material reference is released after this body, when the renderers using it are gone.
    ~Scene() {
        for (auto& o : objects) o->DestroyNow();
        cameraObject->DestroyNow();
    }
};

// Made on the first call and kept until the process ends. AllocationsPerFrame does not call this
// itself: it relies on main having done so.
Window& TheWindow() {
    static Window window(WindowOptions{"bench", 360, 640, true, true});
    return window;
}

void RunFrame(Scene& scene, float t) {
    scene.MoveAll(t);
    RenderPipeline::Instance().RenderFrame();
}

void BM_PrepareAndSubmit(benchmark::State& state) {
    TheWindow();
    Scene scene(static_cast<int>(state.range(0)));
    float t = 0;
    for (int i = 0; i < 5; ++i) RunFrame(scene, t += 0.016f);  // warm caches and buffers
    for (auto _ : state) {
        RunFrame(scene, t += 0.016f);
        // Inside the timed loop, so the figure includes waiting for the submitted drawing to end.
        GraphicsDevice::Instance().Finish();
    }
}
}  // namespace

namespace {
long AllocationsPerFrame(int count) {
    Scene scene(count);
    float t = 0;
    for (int i = 0; i < 5; ++i) RunFrame(scene, t += 0.016f);
    long before = allocations.load();
    const int frames = 20;
    for (int i = 0; i < frames; ++i) RunFrame(scene, t += 0.016f);
    return (allocations.load() - before) / frames;
}

/// Keeps each run's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // Skips aggregate rows such as mean and median. If a benchmark is repeated, the last
            // repetition's time stays.
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
}  // namespace

BENCHMARK(BM_PrepareAndSubmit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TheWindow();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The key must match the name the library builds from the function and its Arg. If a filter
    // left the benchmark out, the lookup yields 0 and no ratio is printed.
    double small = reporter.times["BM_PrepareAndSubmit/100"];
    double large = reporter.times["BM_PrepareAndSubmit/1000"];
    if (small > 0 && large > 0) {
        // Both times are in microseconds, so 50 and 400 would print 8.00.
        std::printf("ratio 1000/100 renderers: %.2f (budget 12)\n", large / small);
    }
    std::printf("allocations per frame with 1000 moving renderers: %ld (budget 0)\n", AllocationsPerFrame(1000));
    benchmark::Shutdown();
    return 0;
}
