// Replaying a pooled effect: taking it for its key, placing and playing it and returning it
// to the pool, against instantiating its template afresh. A replay must instantiate nothing;
// the benchmark counts the instances it made.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "effects/effect_thing.h"
#include "harness.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/runtime/files.h"

namespace {
using namespace mavo;
namespace fs = std::filesystem;

/// A booted host with one effect bundle of a few particle systems, loaded once.
struct World {
    fs::path root = fs::temp_directory_path() / ("mavo-bench-effects-" + std::to_string(::getpid()));
    std::unique_ptr<testing::Harness> game;

    World() {
        setenv("MAVO_SOURCE_DIR", MAVO_BENCH_SOURCE_DIR, 0);
        setenv("MAVO_BINARY_DIR", MAVO_BENCH_BINARY_DIR, 0);
        fs::remove_all(root);
        files::Replace(root / "content" / "Effect" / "fx_burst.mavo3d" / "fx_burst.prefab",
                       std::string_view(R"({"name": "fx_burst", "components": [{"type": "ParticleSystem"}],
                           "children": [{"name": "Spark", "components": [{"type": "ParticleSystem"}]},
                                        {"name": "Smoke", "components": [{"type": "ParticleSystem"}]}]})"));
        game = std::make_unique<testing::Harness>(std::vector<std::string>{"sample/base", (root / "content").string()});
        GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
        GameVars::loader = Handle<GameLoader>(&loader);
        loader.BaseUrl = game->Package().string() + "/";
        EffectThing* effect = EffectManager::ins().CreateEffectByName("fx_burst");
        effect->Play();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!effect->isLoaded() && std::chrono::steady_clock::now() < until) {
            game->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EffectManager::ins().RecoverEffect(effect);
    }
    ~World() { fs::remove_all(root); }
};

World& TheWorld() {
    static World world;
    return world;
}

void ReplayPooledEffect(benchmark::State& state) {
    TheWorld();
    EffectManager& manager = EffectManager::ins();
    long instantiated = 0;
    for (auto _ : state) {
        EffectThing* effect = manager.AddEffectToScene("fx_burst", Vector3(1, 0, 2), Vector3{}, Vector3::one());
        benchmark::DoNotOptimize(effect);
        // One instance under the holder, the one made at loading: anything else is new.
        if (!effect->isLoaded() || effect->sceneObject().transform().childCount() != 1) ++instantiated;
        manager.RecoverEffect(effect);
    }
    state.counters["instantiated_per_iter"] = double(instantiated) / double(state.iterations());
}

void InstantiateTemplate(benchmark::State& state) {
    TheWorld();
    Prefab* prefab = UEffectMovie::dicCachePrefab.at("Effect/fx_burst.mavo3d").Get();
    Ref<SceneObject> holder = SceneObject::Create("holder");
    for (auto _ : state) {
        Ref<SceneObject> instance = prefab->Instantiate(&holder->transform());
        benchmark::DoNotOptimize(instance.Get());
        DestroyImmediate(instance.Get());
    }
    DestroyImmediate(holder.Get());
}

}  // namespace

BENCHMARK(ReplayPooledEffect)->Unit(benchmark::kMicrosecond);
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);
