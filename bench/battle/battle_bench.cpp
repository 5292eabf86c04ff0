// What casting fighters cost a frame (drawing aside): 120 fighters of a booted host each
// playing a long cast whose hit events wait on their later targets, so that in the measured
// frames no event starts or ends, no hit fires and nothing is shot, against 12 doing the
// same. Such frames must allocate nothing once the pools are warm.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "battle/fight_data.h"
#include "battle/skill_act_table.h"
#include "battle/skill_control.h"
#include "battle_bench_world.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "harness.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/graphics_device.h"
#include "platform/physics/collider.h"
#include "platform/runtime/files.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace {
using namespace mavo;
namespace fs = std::filesystem;

constexpr int kCast = 900;

// A cast of 100000 s: four hit events, each hitting its first target at once and waiting
// 100000 s for the second.
constexpr std::string_view kRecord = R"(
dataList {
  skillId: 900
  sectionList {
    totalTime: 100000
    eventList { eventType: 22 data_HitEffect { section: 1 targetsDelay: 100000 } }
    eventList { startTime: 0.1 eventType: 22 data_HitEffect { section: 1 targetsDelay: 100000 } }
    eventList { startTime: 0.2 eventType: 22 data_HitEffect { section: 1 targetsDelay: 100000 } }
    eventList { startTime: 0.3 eventType: 22 data_HitEffect { section: 1 targetsDelay: 100000 } }
  }
}
)";

bench::BattleBenchWorld& TheWorld() {
    static bench::BattleBenchWorld world("battle", kRecord);
    return world;
}

// One measured frame of the fighters, out of line so that a profiler can count it alone.
[[gnu::noinline]] void FightersFrame(const std::vector<FightCharacter*>& fighters) {
    for (FightCharacter* fighter : fighters) fighter->Update();
    for (FightCharacter* fighter : fighters) fighter->LateUpdate();
}

void CastingFrame(benchmark::State& state, int count) {
    TheWorld();
    ThingsContainer& things = *ThingsContainer::Current();
    for (int i = 0; i < count; ++i) {
        auto info = Make<CCharacterInfo_Fight>();
        info->id = static_cast<uint32_t>(100 + i);
        info->type = 1;
        info->camp = 1 + i % 2;
        info->pos = {float(i % 12) * 4 - 24, 0, float(i / 12) * 4 - 20};
        info->moveSpeed = 4;
        things.CreateCharacter(Ref<CCharacterInfo>(info));
    }
    for (int i = 0; i < count; ++i) {
        FightCharacter* fighter = things.GetFightRole(static_cast<uint32_t>(100 + i));
        auto data = Make<FightData>();
        data->launchId = fighter->info->id;
        data->playID = kCast;
        data->sPosition = fighter->transform().position();
        uint32_t other = static_cast<uint32_t>(100 + (i + 1) % count);
        data->AddTarget(other, false);
        data->AddHitInfoList(other, -10, 1, 0, false);
        data->AddTarget(fighter->info->id, false);
        data->AddHitInfoList(fighter->info->id, -10, 1, 0, false);
        fighter->skillControl->NetUseSkill(*data);
    }
    auto& loop = FrameLoop::Instance();
    // Past the last event's start: from here on no event starts, ends or hits.
    for (int i = 0; i < 20; ++i) loop.RunFrame(1.0 / 30);
    // The fighters' own frame, as the frame loop runs it, apart from the rest of the game's.
    std::vector<FightCharacter*> fighters;
    for (int i = 0; i < count; ++i) fighters.push_back(things.GetFightRole(static_cast<uint32_t>(100 + i)));
    // The set-up frames' drawing may still run on the driver's threads: let it end first.
    GraphicsDevice::Instance().Finish();
    long before = bench::Allocations();
    for (auto _ : state) FightersFrame(fighters);
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
    things.ClearAllCharacter();
    loop.RunFrame(1.0 / 30);
}

void FrameOf120Casting(benchmark::State& state) {
    CastingFrame(state, 120);
}
void FrameOf12Casting(benchmark::State& state) {
    CastingFrame(state, 12);
}

BENCHMARK(FrameOf120Casting);
BENCHMARK(FrameOf12Casting);

}  // namespace
