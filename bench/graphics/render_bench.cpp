// Preparing and submitting moving renderers: the cost of 1,000 against 100 (linear would be
// 10), and the allocations of a steady frame. Drawn off-screen with real GL calls.

#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/window.h"

namespace {
using namespace mavo;

// Built on the first call and kept until the process ends, so both benchmarks and their repeated
// runs share one window.
Window& TheWindow() {
    static Window window(WindowOptions{"bench", 360, 640, true, true});
    return window;
}

/// A grid of cubes in front of one camera; every frame each cube moves a little.
struct Grid {
    std::vector<Ref<SceneObject>> objects;
    Ref<SceneObject> cameraObject;
    Ref<Material> material;

    explicit Grid(int count) {
        material = Material::Create(Shader::Find("Mavo/Unlit"));
        cameraObject = SceneObject::Create("camera");
        cameraObject->AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
        cameraObject->transform().SetPosition({0, 0, -30});
        for (int i = 0; i < count; ++i) {
            auto o = SceneObject::Create("cube");
            o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Cube()));
            o->AddComponent<MeshRenderer>().SetSharedMaterial(material.Get());
            // Forty cubes to a row, one unit apart, with rows rising from -12: cube 85 is column 5
            // of row 2, at (-15, -10). The division must stay an integer one to give whole rows.
            o->transform().SetPosition({static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, 0});
            o->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            objects.push_back(o);
        }
    }
    // Takes the objects out explicitly, so that the next run's grid is measured without leftovers
    // from this one.
    ~Grid() {
        for (auto& o : objects) o->DestroyNow();
        cameraObject->DestroyNow();
    }
    void Frame(float t) {
        for (size_t i = 0; i < objects.size(); ++i) {
            auto& tr = objects[i]->transform();
            Vector3 p = tr.localPosition();
            // Only z is replaced, so x and y do not drift over many frames; the index shifts the
            // phase, which keeps the cubes from moving in unison.
            tr.SetLocalPosition({p.x, p.y, std::sin(t + static_cast<float>(i)) * 0.1f});
        }
        RenderPipeline::Instance().RenderFrame();
        GraphicsDevice::Instance().Finish();
    }
};

void PrepareAndSubmit(benchmark::State& state, int count) {
    // The window comes before the grid, whose shader and material need a graphics context.
    TheWindow();
    Grid grid(count);
    float t = 0;
    for (int i = 0; i < 5; ++i) grid.Frame(t += 0.016f);  // buffers and programs are made once
    // Read after the warm-up, so that only the measured frames count: 30 allocations over 10
    // iterations would be reported as 3.
    long before = bench::Allocations();
    for (auto _ : state) grid.Frame(t += 0.016f);
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
}

void PrepareAndSubmit100(benchmark::State& state) {
    PrepareAndSubmit(state, 100);
}
void PrepareAndSubmit1000(benchmark::State& state) {
    PrepareAndSubmit(state, 1000);
}

}  // namespace

BENCHMARK(PrepareAndSubmit100)->Unit(benchmark::kMicrosecond);
BENCHMARK(PrepareAndSubmit1000)->Unit(benchmark::kMicrosecond);
