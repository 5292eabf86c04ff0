// Characters turning, falling, moving and walking paths on a baked navigation mesh, in a
// booted host on its fixed clock with real physics. A small physics character stands in
// for the fighters: its frame step is the fighters' own (path, physics, turning).

#include <gtest/gtest.h>

#include <cmath>

#include "character/move_control.h"
#include "effects/effect_logic.h"
#include "character/nav_path_utils.h"
#include "character/physic_character.h"
#include "character/state_control.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_bake.h"
#include "platform/runtime/log.h"

namespace mavo::testing {
namespace {

// One step of the host's fixed clock in seconds. The frame counts in these tests are worked out
// from it, so they change if the clock does.
constexpr float kFrame = 1.0f / 30;

// A character whose end-of-path and run calls are counted, so a test can tell how often its path
// control used them.
class Walker final : public PhysicCharacter {
public:
    int pathOvers = 0;
    int runs = 0;
    void Update() override {
        PhysicCharacter::Update();
        UpdatePhysics();
        UpdateAngle();
    }
    // Counts and then hands on, since the base class still has its own work to do at the end of a
    // path.
    void PathOver() override {
        ++pathOvers;
        PhysicCharacter::PathOver();
    }
    // Counts without calling the base: the walker is built without a model, so there is no clip to
    // play.
    void PlayRun() override { ++runs; }
};

// Triangles for the mesh baker: quads and boxes.
struct Triangles {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // Takes the corners in order round the edge and splits the quad along the line from a to c.
    // The base index is read before the corners are added: with 4 vertices present the triangles
    // are 4, 5, 6 and 4, 6, 7.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void Floor(float x0, float z0, float x1, float z1) { Quad({x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}); }
    // Corners 0 to 3 go round the bottom and 4 to 7 lie above them in the same order. Five faces
    // are made, the top and four sides; the bottom is left out, as the box stands on the floor.
    void Box(Vector3 lo, Vector3 hi) {
        Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                        {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        Quad(c[4], c[5], c[6], c[7]);
        Quad(c[0], c[1], c[5], c[4]);
        Quad(c[1], c[2], c[6], c[5]);
        Quad(c[2], c[3], c[7], c[6]);
        Quad(c[3], c[0], c[4], c[7]);
    }
};

// A 20 by 20 floor with a wall across the middle (x from -0.5 to 0.5, z from -4 to 4),
// both as colliders and as a baked mesh; a second floor far away is an island of its own.
class WalkingTest : public ::testing::Test {
protected:
    // The two corners feed both the collider and the baked mesh, so physics and navigation agree
    // on where the wall is.
    static constexpr Vector3 kWallLo{-0.5f, 0, -4};
    static constexpr Vector3 kWallHi{0.5f, 2, 4};

    void SetUp() override {
        // AddBox looks layers up by name, so the name has to exist before the wall is made.
        LayerMask::SetLayerName(21, "ColliderWithWall");
        game_ = std::make_unique<Harness>();
        game_->Frames(1);
        Log::SetFilter(LogLevel::Info);  // the start-up keeps errors only; these tests read every line
        AddBox("Floor", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
        // The midpoint and the difference of the corners give a centre of (0, 1, 0) and a size of
        // (1, 2, 8).
        AddBox("Wall", (kWallLo + kWallHi) * 0.5f, kWallHi - kWallLo, "ColliderWithWall");
        Triangles mesh;
        mesh.Floor(-10, -10, 10, 10);
        mesh.Box(kWallLo, kWallHi);
        mesh.Floor(100, -5, 110, 5);
        std::vector<uint8_t> bytes = BakeNavMesh(mesh.vertices, mesh.indices);
        ASSERT_FALSE(bytes.empty());
        NavMesh::Load(bytes);
        Log::OnMessage().Add([this](LogLevel level, const std::string& line) { logs_.emplace_back(level, line); });
    }
    // The listener points to this fixture, and logs_ is destroyed before game_, so it must be gone
    // before a closing host can log another line.
    void TearDown() override { Log::OnMessage().Clear(); }

    void AddBox(const char* name, Vector3 centre, Vector3 size, const char* layer) {
        auto object = SceneObject::Create(name);
        object->SetLayer(LayerMask::NameToLayer(layer));
        object->transform().SetPosition(centre);
        object->AddComponent<BoxCollider>().SetSize(size);
        objects_.push_back(object);
    }

    // Builds a walker whose position is at its feet: a capsule 2 high with its centre at 1 begins
    // at 0. The controller and the record are in place before Init. objects_ keeps the object, so
    // the returned reference holds for the whole test.
    Walker& MakeWalker(Vector3 at, float speed = 4) {
        auto object = SceneObject::Create("walker");
        auto& controller = object->AddComponent<CharacterController>();
        controller.SetHeight(2);
        controller.SetRadius(0.4f);
        controller.SetCenter({0, 1, 0});
        object->transform().SetPosition(at);
        auto& walker = object->AddComponent<Walker>();
        auto info = Make<CCharacterInfo_Fight>();
        info->moveSpeed = speed;
        walker.info = info;
        walker.Init();
        objects_.push_back(object);
        return walker;
    }

    std::unique_ptr<Harness> game_;
    std::vector<Ref<SceneObject>> objects_;
    LogLines logs_;
};

TEST_F(WalkingTest, TurnsSmoothlyOnlyWithinTheTweenLimit) {
    Walker& w = MakeWalker({-5, 0.1f, 5});
    // 90 degrees with tween: 0.125 s at 720 degrees a second; the target is reported at once.
    w.LookAtDirection({1, 0, 0});
    EXPECT_NEAR(w.turnTotalTime, 0.125f, 1e-5f);
    EXPECT_NEAR(w.curLookAngle(), 90, 0.01f);
    EXPECT_NEAR(w.transform().eulerAngles().y, 0, 0.01f);
    // A vertical direction leaves the running turn alone.
    w.LookAtDirection({0, 1, 0});
    EXPECT_NEAR(w.turnTotalTime, 0.125f, 1e-5f);
    // 3 frames are 0.1 s, short of the 0.125 s of the turn; the fourth, at 0.133 s, completes it.
    game_->Frames(3);
    EXPECT_LT(w.transform().eulerAngles().y, 90);
    game_->Frames(1);
    EXPECT_EQ(w.turnTotalTime, 0);
    EXPECT_NEAR(w.transform().eulerAngles().y, 90, 0.01f);

    struct Case {
        float yaw;
        bool tween;
        float expectedYaw;
    };
    // Both ends of the limit: with tween, 136 degrees is too far and is taken at once, while 1
    // degree is too little and is ignored. Without tween even 1 degree is applied. No case leaves
    // a turn running.
    for (Case c : {Case{136, true, 136}, Case{1, true, 0}, Case{1, false, 1}}) {
        w.LookAtEuler({0, 0, 0});
        const float rad = c.yaw * Mathf::Deg2Rad;
        // Yaw is measured from the z axis toward x, so the sine goes to x and the cosine to z; 90
        // degrees would give (1, 0, 0).
        w.LookAtDirection({std::sin(rad), 0, std::cos(rad)}, c.tween);
        EXPECT_EQ(w.turnTotalTime, 0) << c.yaw;
        EXPECT_NEAR(w.transform().eulerAngles().y, c.expectedYaw, 0.01f) << c.yaw << (c.tween ? " tween" : "");
    }
}

TEST_F(WalkingTest, StandsOnTheGroundAndFallsOffItsEdgeFasterEachFrame) {
    Walker& w = MakeWalker({0, 5, 8});
    w.SetPosition(3, 8);
    EXPECT_NEAR(w.transform().position().y, 0.1f, 1e-4f);
    // No ground and no mesh within 100 units: the character stays put.
    w.SetPosition(500, 500);
    EXPECT_NEAR(w.transform().position().x, 3, 1e-4f);

    w.enableAutoGravity = true;
    game_->Frames(5);
    ASSERT_TRUE(w.characterController()->isGrounded());
    const Vector3 rested = w.transform().position();
    game_->Frames(3);
    EXPECT_EQ(w.transform().position(), rested) << "a grounded zero step does not move";

    // Off the edge: walk out, then fall.
    w.SetPosition(Vector3(9.3f, rested.y, 8));
    // The floor ends at x = 10. From 9.3 to 14 is 4.7 units, at 6 a second about 24 frames, so
    // after 30 the move is over and nothing is below the walker.
    w.StartPhysicMove({14, 0, 8}, 6);
    game_->Frames(30);
    ASSERT_FALSE(w.isPhysicsMove);
    std::vector<float> drops;
    float last = w.transform().position().y;
    for (int i = 0; i < 5; ++i) {
        game_->Frames(1);
        float y = w.transform().position().y;
        drops.push_back(last - y);
        last = y;
    }
    // Each drop must be larger than the one before, so a fall at constant speed would fail.
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_GT(drops[i], drops[i - 1]) << i;
    // The fall velocity is added per frame as it is: the n-th frame drops by n times 9.8 / 30.
    EXPECT_NEAR(drops[1] - drops[0], 9.8f * kFrame, 0.02f);
    EXPECT_TRUE(w.inAir());
}

TEST_F(WalkingTest, APhysicsMoveEndsInTheFrameThatReachesItsTargetWithoutOvershoot) {
    Walker& w = MakeWalker({-8, 0.1f, 8});
    game_->Frames(3);
    w.StartPhysicMove({-5, 0, 8}, 7);
    int frames = 0;
    // The bound ends the loop even if the move does not finish.
    while (w.isPhysicsMove && frames < 60) {
        game_->Frames(1);
        ++frames;
        EXPECT_LE(w.transform().position().x, -5 + 1e-4f);
    }
    // 7 / 30 a frame covers 3 units in the 13th frame.
    EXPECT_EQ(frames, 13);
    EXPECT_TRUE(w.isPhysicMoveDone);
    EXPECT_NEAR(w.transform().position().x, -5, 1e-3f);
}

TEST_F(WalkingTest, WalksRoundTheWallAlongTheMeshAndStopsAtTheEnd) {
    Walker& w = MakeWalker({-5, 0.1f, 0});
    game_->Frames(2);
    // The search leaves its result in the shared path of NavPathUtils, which a later search fills
    // again, so it is used right away.
    ASSERT_TRUE(NavPathUtils::FindPath(w.transform().position(), {5, 0, 0}));
    w.moveControl->StartMoveByPath(*NavPathUtils::helpsNavMeshPath());
    ASSERT_TRUE(w.isMoving());
    int arrived = 0;
    w.moveControl->callFun_Arrive = Callback<void()>([&] { ++arrived; });
    for (int i = 0; i < 300 && w.isMoving(); ++i) {
        game_->Frames(1);
        const Vector3 p = w.transform().position();
        EXPECT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 4) << "inside the wall at " << p.x << ", " << p.z;
    }
    EXPECT_FALSE(w.isMoving());
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(w.pathOvers, 1);
    // Start and goal face each other across the wall, so the path has at least one corner between
    // them and thus two legs or more.
    EXPECT_GE(w.runs, 2) << "one run per waypoint";
    const Vector3 end = w.transform().position();
    EXPECT_NEAR(end.x, 5, 0.05f);
    EXPECT_NEAR(end.z, 0, 0.05f);
    EXPECT_EQ(w.moveControl->GetDestination(), Vector3::zero()) << "the path is emptied at the end";
}

TEST_F(WalkingTest, APointListIsWalkedAsItIsAndStaysTheCallers) {
    Walker& w = MakeWalker({-5, 0.1f, 6});
    game_->Frames(2);
    auto one = Make<MoveControl::PathList>(std::vector<Vector3>{{-5, 0, 6}});
    w.moveControl->StartMoveByPath(one);
    EXPECT_FALSE(w.isMoving()) << "a single point starts nothing";

    auto list = Make<MoveControl::PathList>(std::vector<Vector3>{{-5, 0, 6}, {-2, 0, 6}});
    w.moveControl->StartMoveByPath(list);
    EXPECT_EQ(w.moveControl->GetPathList(), list) << "the list itself is the path";
    // 3 units at speed 4 take 0.75 s, about 23 frames; 60 leave room to spare.
    game_->Frames(60);
    EXPECT_FALSE(w.isMoving());
    EXPECT_NEAR(w.transform().position().x, -2, 0.05f);
    EXPECT_EQ(list->Count(), 2) << "stopping leaves the caller's list as it was";
    // After the stop the control holds a different list, so emptying its path cannot touch the
    // caller's.
    EXPECT_NE(w.moveControl->GetPathList(), list);
}

TEST_F(WalkingTest, AJoystickStepStopsAtTheWallOnTheGroundThere) {
    Walker& w = MakeWalker({-3, 0.1f, 0}, 5);
    game_->Frames(2);
    // Reach 5 x 1.2 = 6 units to the right would cross the wall at x = -0.5.
    w.moveControl->StartMoveByDirection({1, 0, 0});
    ASSERT_TRUE(w.isMoving());
    const auto& path = w.moveControl->GetPathList()->items;
    ASSERT_EQ(path.size(), 2u);
    // The step would lead from -3 to 3. It ends at the near face of the wall, and its height is
    // that of the ground there plus 0.1.
    EXPECT_NEAR(path[1].x, -0.5f, 0.05f);
    EXPECT_NEAR(path[1].y, 0.1f, 1e-3f);
}

TEST_F(WalkingTest, NavigationToolboxAnswers) {
    // Starts from a value no answer would give, so the zero below shows that a failed search
    // overwrites the result.
    Vector3 sampled{7, 7, 7};
    EXPECT_FALSE(NavPathUtils::SampleNavPosition({50, 0, 50}, sampled));
    EXPECT_EQ(sampled, Vector3::zero());
    EXPECT_TRUE(NavPathUtils::SampleNavPosition({3, 1, 3}, sampled));

    // Slightly off the mesh: the sampled retry finds the path, after one information line.
    EXPECT_TRUE(NavPathUtils::FindPath({-5, 0, 10.5f}, {5, 0, 10.5f}));
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Info, "first search error"), 1);
    EXPECT_FALSE(NavPathUtils::FindPath({-5, 0, 30}, {5, 0, 0}));
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Warning, "NavSearch error Start Postion: (-5, 0, 30)"), 1);

    // Two different failures: 0 when the goal is near no mesh, -1 when both ends are on a mesh but
    // no path joins them. A caller cannot read 0 as having arrived.
    EXPECT_EQ(NavPathUtils::FindPathDis({-5, 0, 0}, {500, 0, 0}), 0);
    EXPECT_EQ(NavPathUtils::FindPathDis({-5, 0, 0}, {105, 0, 0}), -1) << "two islands";
    // The wall ends at z = 4, so at z = 6 the way is straight.
    EXPECT_NEAR(NavPathUtils::FindPathDis({-5, 0, 6}, {5, 0, 6}), 10, 0.2f);

    // Corner copies: end index n - 1 and beyond, or -1, take every corner.
    ASSERT_TRUE(NavPathUtils::FindPath({-5, 0, 0}, {5, 0, 0}));
    const NavMeshPath& path = *NavPathUtils::helpsNavMeshPath();
    const int n = static_cast<int>(path.corners().size());
    ASSERT_GE(n, 3);
    MoveControl::PathList list;
    struct Copy {
        int start, end, returned, count;
    };
    // The return value is the index after the last corner taken, not the number copied: from 1 to
    // 1 gives 2 with one corner, and from 2 to 1 gives 2 with none. The counts do not add up from
    // case to case, so each call refills the list.
    for (Copy c : {Copy{0, 1, 2, 2}, Copy{0, -1, n, n}, Copy{0, n - 1, n, n}, Copy{0, 10, n, n}, Copy{1, 1, 2, 1},
                   Copy{2, 1, 2, 0}}) {
        EXPECT_EQ(NavPathUtils::CopyToPathBuffer(path, list, c.start, c.end), c.returned) << c.start << "," << c.end;
        EXPECT_EQ(list.Count(), c.count) << c.start << "," << c.end;
    }
    EXPECT_EQ(list.Count(), 0);

    // The index is that of the highest bit set: 12 is 8 + 4 and gives 3. Zero and negative masks
    // give 0, the same as mask 1.
    for (auto [area, index] : {std::pair{8, 3}, {1, 0}, {12, 3}, {0, 0}, {-4, 0}}) {
        EXPECT_EQ(NavPathUtils::GetMaskAreaFrom2P(area), index) << area;
    }

    const Vector3 jump = NavPathUtils::GetJumpPosition({-5, 0, 6}, {0, 0, 6}, 2);
    EXPECT_LE(std::hypot(jump.x + 5, jump.z - 6), 2.01f);
    EXPECT_TRUE(NavMesh::SamplePosition(jump, *std::make_unique<NavMeshHit>(), 0.2f, NavMesh::AllAreas));
    // When the landing point has no mesh, the start comes back, so the jump goes nowhere.
    EXPECT_EQ(NavPathUtils::GetJumpPosition({-5, 0, 6}, {-5, 0, 60}, 100), Vector3(-5, 0, 6)) << "no mesh there";
}

TEST_F(WalkingTest, StateBitsReportEachChangeOnce) {
    Walker& w = MakeWalker({-5, 0.1f, -8});
    // The first call creates the control and later ones return the same object.
    auto* state = w.GetCustomControl<StateControl>();
    EXPECT_EQ(w.GetCustomControl<StateControl>(), state) << "registered once";
    EXPECT_EQ(state->owner.Get(), &w);
    int calls = 0;
    state->InitControl(&w, StateControl::ChangeCallback([&](int32_t, bool) { ++calls; }));
    state->SetState(static_cast<int32_t>(EnumState::State_CantMove), true);
    state->SetState(static_cast<int32_t>(EnumState::State_CantMove), true);
    EXPECT_EQ(calls, 1);
    // Clears all bits at once, so State_CantMove from above cannot affect the next checks.
    // State_JianSu alone blocks neither moving nor skills.
    state->baseState = 0;
    state->SetState(static_cast<int32_t>(EnumState::State_JianSu), true);
    EXPECT_TRUE(state->canMove());
    EXPECT_TRUE(state->canReleaseSkill());
    // Each of these bits must block both on its own, so the state is cleared before each round.
    for (EnumState blocking : {EnumState::State_Dizziness, EnumState::State_ContControl}) {
        state->baseState = 0;
        state->SetState(static_cast<int32_t>(blocking), true);
        EXPECT_FALSE(state->canMove());
        EXPECT_FALSE(state->canReleaseSkill());
    }
}

}  // namespace
}  // namespace mavo::testing
