// What walking characters cost a frame (drawing aside): 200 characters walking back and forth
// on a baked floor, each turning toward its waypoint, moving through its controller under
// gravity and playing a looping clip, against 20 doing the same.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "character/move_control.h"
#include "character/physic_character.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_driver.h"
#include "platform/animation/legacy_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_bake.h"

namespace {

using namespace mavo;

// The fighters' frame step: the path, then the physics move, then the turn.
class Walker final : public PhysicCharacter {
public:
    // Must be set before the first frame, since Update hands it to StartMoveByPath as soon as the
    // walker stands still.
    Ref<MoveControl::PathList> route;
    void Update() override {
        // True on the first frame and again at the end of each lap. The route ends where it began,
        // so restarting it keeps the walker going for as long as the bench runs.
        if (!isMoving()) moveControl->StartMoveByPath(route);
        PhysicCharacter::Update();
        UpdatePhysics();
        UpdateAngle();
    }
};

// Parses a one-second clip from text in memory, so the bench needs no asset file. The last
// rotation key equals the first, so the loop joins without a jump.
Ref<AnimationClip> Swing() {
    const std::string text =
        R"({"wrapMode": "Loop", "channels": [{"path": "Arm", "property": "rotation", "times": [0, 0.5, 1],)"
        R"( "values": [0, 0, 0, 1, 0, 0.38, 0, 0.92, 0, 0, 0, 1]}]})";
    auto clip = AnimationClip::Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "swing.clip");
    clip->SetName("Run");
    return clip;
}

// Bakes a square of side 2 * half at y = 0 from two triangles sharing the diagonal from vertex 0
// to vertex 2. With half = 60 it spans -60 to 60, which holds all the routes: for 200 walkers x
// stays within -54 to 49 and z within -30 to -3.
void BakeFloor(float half) {
    std::vector<Vector3> vertices{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    std::vector<uint32_t> indices{0, 1, 2, 0, 2, 3};
    NavMesh::Load(BakeNavMesh(vertices, indices));
}

// Runs before and after each bench, so that neither inherits the other's scene or clock.
void ResetEngine() {
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    Time::Reset();
    Time::SetFixedFrameStep(1.0 / 30);
}

void WalkingFrame(benchmark::State& state, int count) {
    ResetEngine();
    AnimationDriver::Instance().Install();
    // The number must match the layer given to the floor below.
    LayerMask::SetLayerName(9, "Ground");
    constexpr float kHalf = 60;
    BakeFloor(kHalf);
    std::vector<Ref<SceneObject>> objects;
    auto floor = SceneObject::Create("Floor");
    floor->SetLayer(9);
    // The box is 1 high, so centring it at -0.5 puts its top at y = 0, level with the baked mesh.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>().SetSize({2 * kHalf, 1, 2 * kHalf});
    objects.push_back(floor);
    Ref<AnimationClip> swing = Swing();

    for (int i = 0; i < count; ++i) {
        // Rows 3 units apart, each walker 8 units to and fro.
        const Vector3 start{float(i % 20) * 5 - 50, 0.1f, float(i / 20) * 3 - 30};
        auto object = SceneObject::Create("walker");
        object->transform().SetPosition(start);
        auto& controller = object->AddComponent<CharacterController>();
        controller.SetCenter({0, 1, 0});
        auto arm = SceneObject::Create("Arm");
        // The clip's channel addresses the path "Arm", so this child needs that name and this
        // parent for the clip to move anything.
        arm->transform().SetParent(&object->transform(), false);
        auto& animation = object->AddComponent<Animation>();
        animation.AddClip(swing, "Run");
        animation.Play("Run");
        auto& walker = object->AddComponent<Walker>();
        auto info = Make<CCharacterInfo_Fight>();
        info->moveSpeed = 4;
        walker.info = info;
        walker.enableAutoGravity = true;
        // For the first walker x runs -50, -46, -54, -50: a lap of 4 + 8 + 4 = 16 units.
        walker.route = Make<MoveControl::PathList>(std::vector<Vector3>{start, start + Vector3(4, 0, 0), start - Vector3(4, 0, 0), start});
        walker.Init();
        objects.push_back(object);
    }
    auto& loop = FrameLoop::Instance();
    // These frames keep first-frame work and the first path request out of both the time and the
    // allocation count.
    for (int i = 0; i < 10; ++i) loop.RunFrame(1.0 / 30);
    long before = bench::Allocations();
    for (auto _ : state) loop.RunFrame(1.0 / 30);
    state.counters["allocs_per_iter"] = double(bench::Allocations() - before) / double(state.iterations());
    objects.clear();
    ResetEngine();
}

void FrameOf200Walking(benchmark::State& state) { WalkingFrame(state, 200); }
void FrameOf20Walking(benchmark::State& state) { WalkingFrame(state, 20); }

BENCHMARK(FrameOf200Walking);
BENCHMARK(FrameOf20Walking);

}  // namespace
