// What flying bullets cost a frame: fighters of a booted host each shoot ten bullets that creep
// toward their target on records of their own, while the shooting event waits; in a measured
// step every bullet steps its timeline, moves and ages, and nothing starts, ends or is shot.
// 200 bullets against 20; such steps must allocate nothing.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "alloc_counter.h"
#include "battle/bullet_thing.h"
#include "battle/fight_data.h"
#include "battle/skill_act_table.h"
#include "battle_bench_world.h"
#include "character/character_info.h"
#include "character/fight_character.h"
#include "character/fighter_links.h"
#include "character/things_container.h"
#include "config/config_manager.h"
#include "core/app_facade.h"
#include "harness.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/runtime/files.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace {
using namespace mavo;
namespace fs = std::filesystem;

constexpr int kVolley = 910;
constexpr int kBulletsPerShooter = 10;

// Ten shots, one per step, then a wait of 100000 s before the next target; each bullet
// creeps at a thousandth of a unit per second and lives 100000 s.
constexpr std::string_view kRecords = R"(
dataList {
  skillId: 910
  sectionList {
    totalTime: 100000
    eventList {
      eventType: 4
      data_ShootBullet {
        bulletId: 911 eulerAngle { } position { y: 1 } oneTargetShootCount: 10 eachTargetDealy: 100000
        bulletLifeTime: 100000
      }
    }
  }
}
dataList {
  skillId: 911
  sectionList { eventList { eventType: 12 data_MoveToTarget { speed: 0.001 endTime: 100000 } } }
}
)";

bench::BattleBenchWorld& TheWorld() {
    static bench::BattleBenchWorld world("bullets", kRecords);
    return world;
}

void BulletsFrame(benchmark::State& state, int shooters) {
    TheWorld();
    ThingsContainer& things = *ThingsContainer::Current();
    // Shooters in one row, each facing a target 20 units ahead.
    for (int i = 0; i < 2 * shooters; ++i) {
        auto info = Make<CCharacterInfo_Fight>();
        info->id = static_cast<uint32_t>(100 + i);
        info->type = 1;
        info->camp = i < shooters ? 1 : 2;
        info->pos = {float(i % shooters) * 4 - 40, 0, i < shooters ? -10.0f : 10.0f};
        things.CreateCharacter(Ref<CCharacterInfo>(info));
    }
    for (int i = 0; i < shooters; ++i) {
        FightCharacter* fighter = things.GetFightRole(static_cast<uint32_t>(100 + i));
        const uint32_t target = static_cast<uint32_t>(100 + shooters + i);
        auto data = Make<FightData>();
        data->launchId = fighter->info->id;
        data->playID = kVolley;
        data->sPosition = fighter->transform().position();
        data->tPosition = things.GetFightRole(target)->transform().position();
        data->targetId = target;
        data->AddTarget(target, false);
        fighter->skillControl->NetUseSkill(*data);
    }
    auto& loop = FrameLoop::Instance();
    // Past the last shot: from here on nothing starts, ends or is shot.
    for (int i = 0; i < kBulletsPerShooter + 5; ++i) loop.RunFrame(1.0 / 30);
    // The bullets' own step of a frame (their timelines, moves and ageing), apart from what
    // the rest of the booted game does in a frame.
    std::vector<BulletThing*> bullets;
    for (const Handle<Object>& entry : things.dicLocalBullets.Values()) {
        if (auto* bullet = dynamic_cast<BulletThing*>(entry.Get())) bullets.push_back(bullet);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (BulletThing* bullet : bullets) bullet->Update();
    }
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
    state.counters["bullets"] = double(things.dicLocalBullets.Count());
    for (uint32_t id : std::vector<uint32_t>(things.dicLocalBullets.Keys())) things.DelBullet(id);
    things.ClearAllCharacter();
    loop.RunFrame(1.0 / 30);
}

void FrameOf200Bullets(benchmark::State& state) {
    BulletsFrame(state, 20);
}
void FrameOf20Bullets(benchmark::State& state) {
    BulletsFrame(state, 2);
}

BENCHMARK(FrameOf200Bullets);
BENCHMARK(FrameOf20Bullets);

}  // namespace
