// The 3D world through its front door: scene objects with colliders, the frame loop's
// physics steps, queries and the messages scripts receive.

#include <gtest/gtest.h>

#include "message_log.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace mavo {
namespace {

using testing::MessageLog;

// The tests share one frame loop, and the fixture makes sure the log type is registered before a
// log gets its first message.
class Physics3D : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterMessageLog(); }

    Ref<SceneObject> Box(const char* name, Vector3 position, Vector3 size, int layer = 0) {
        auto o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>().SetSize(size);
        return o;
    }
    // One frame of 0.02 s is counted as one physics step in the expected values below.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(0.02);
    }
};

TEST_F(Physics3D, FallingBoxLandsOnGroundAndReportsOneCollision) {
    auto ground = Box("Ground", {0, 0, 0}, {20, 1, 20});
    auto crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
    auto& body = crate->AddComponent<Rigidbody>();
    auto& log = crate->AddComponent<MessageLog>();
    auto& groundLog = ground->AddComponent<MessageLog>();

    // After 0.2 s of free fall the speed is about -1.96, so the crate is clearly moving and still
    // in the air.
    Frames(10);
    EXPECT_LT(crate->transform().position().y, 5.0f);
    EXPECT_LT(body.velocity().y, -1.0f);
    // The 4 units down to the ground take about 0.9 s, or 45 frames. The crate then rests for some
    // 150 frames, in which the contact may neither end nor be reported again.
    Frames(190);
    // The ground's top is at 0.5 and the crate's half height is 0.5, so its centre comes to rest
    // at 1.
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.1f);
    EXPECT_EQ(log.Count("OnCollisionEnter Ground"), 1);
    EXPECT_EQ(groundLog.Count("OnCollisionEnter Crate"), 1);
    EXPECT_EQ(log.Count("OnCollisionExit Ground"), 0);
}

TEST_F(Physics3D, TransformWritesTeleportBodiesAndKeepTheirVelocity) {
    auto crate = Box("Crate", {0, 50, 0}, {1, 1, 1});
    auto& body = crate->AddComponent<Rigidbody>();
    Frames(25);
    float before = body.velocity().y;
    ASSERT_LT(before, -4.5f);
    crate->transform().SetPosition({7, 100, 0});
    Frames(1);
    EXPECT_NEAR(crate->transform().position().x, 7, 1e-4f);
    // The jump keeps the fall going: a speed of about -4.905 becomes -5.101 in the next step,
    // which moves the crate 0.102 down from 100.
    EXPECT_NEAR(crate->transform().position().y, 100 + (before - 9.81f * 0.02f) * 0.02f, 2e-3f);
    EXPECT_NEAR(body.velocity().y, before - 9.81f * 0.02f, 2e-3f);

    auto lift = Box("Lift", {0, 0, 10}, {2, 0.2f, 2});
    auto& kinematic = lift->AddComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    // A kinematic body doesn't fall; it reaches the target within the next frame.
    kinematic.MovePosition({0, 1, 10});
    Frames(1);
    EXPECT_NEAR(lift->transform().position().y, 1, 1e-5f);
}

TEST_F(Physics3D, RaysSelectByLayerMaskAndSeeMovedColliders) {
    auto near = Box("Near", {0, 0, 5}, {1, 1, 1}, 0);
    auto far = Box("Far", {0, 0, 10}, {1, 1, 1}, 8);
    auto trigger = Box("Zone", {0, 0, 2}, {1, 1, 1}, 0);
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expect;  // null: no hit
        float distance;
    };
    // Expected distances run to the front face, half a unit before each centre: 4.5, 9.5 and 1.5.
    // The zone is nearest but counts only when triggers are asked for.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Near", 4.5f},
        {1 << 8, QueryTriggerInteraction::Ignore, "Far", 9.5f},
        {1 << 3, QueryTriggerInteraction::Collide, nullptr, 0},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, "Zone", 1.5f},
        {Physics::IgnoreRaycastLayer, QueryTriggerInteraction::Ignore, nullptr, 0},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Vector3{0, 0, 0}, Vector3::forward(), hit, 100, c.mask, c.triggers);
        ASSERT_EQ(found, c.expect != nullptr) << c.mask;
        if (!c.expect) {
            // A miss leaves no collider in the result.
            EXPECT_EQ(hit.collider.Get(), nullptr);
            continue;
        }
        EXPECT_EQ(hit.collider->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the hit point's z equals the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    // Too short a ray misses.
    EXPECT_FALSE(Physics::Raycast(Vector3{0, 0, 0}, Vector3::forward(), 3.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));

    // A transform write is seen by the next query without a physics step.
    near->transform().SetPosition({0, 0, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward()), hit, 100, 1, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // The hits are expected nearest first: the zone at 1.5, the moved box at 2.5 and the far one
    // at 9.5.
    auto all = Physics::RaycastAll(Ray({0, 0, 0}, Vector3::forward()), 100, Physics::AllLayers, QueryTriggerInteraction::Collide);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "Zone");
    EXPECT_EQ(all[1].collider->name(), "Near");
    EXPECT_EQ(all[2].collider->name(), "Far");

    // A flat box, as widgets and click areas have, is hit on its face; so is a scaled one.
    auto panel = Box("Panel", {0, 5, 4}, {2, 1, 0});
    // The scale of 0.01 turns the size of 100 into one world unit, so the panel reaches 0.5 to
    // each side. A ray at x 0.3 hits it and one at 0.6 passes. Its depth is zero, so the distance
    // is the full 4.
    panel->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    panel->GetComponent<BoxCollider>()->SetSize({100, 100, 0});
    ASSERT_TRUE(Physics::Raycast(Vector3{0.3f, 5.2f, 0}, Vector3::forward(), hit, 100));
    EXPECT_EQ(hit.collider->name(), "Panel");
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3{0.6f, 5, 0}, Vector3::forward(), 100, 1));

    // A disabled collider is not hit.
    near->GetComponent<BoxCollider>()->SetEnabled(false);
    // With the near box disabled and the trigger ignored, the far box is what remains.
    ASSERT_TRUE(Physics::Raycast(Vector3{0, 0, 0}, Vector3::forward(), hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "Far");
}

// The world visits only the colliders whose transforms moved; moves above a collider, several
// between two queries, or after its placement was read, must all reach it.
TEST_F(Physics3D, QueriesSeeCollidersMovedByTheirAncestors) {
    // The collider sits two levels below the root, and the moves are made on the root and the
    // middle object, so the hand's own transform is not written after this setup.
    auto rig = SceneObject::Create("Rig");
    auto arm = SceneObject::Create("Arm");
    arm->transform().SetParent(&rig->transform(), false);
    auto hand = Box("Hand", {0, 0, 0}, {1, 1, 1});
    hand->transform().SetParent(&arm->transform(), false);
    // Casts from z -20, so the result is 19.5 plus the hand's z. A miss gives -1, which can't be
    // mistaken for a distance.
    auto distance = [] {
        RaycastHit hit;
        return Physics::Raycast(Vector3{0, 0, -20}, Vector3::forward(), hit, 100) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 19.5f, 1e-3f);
    struct Step {
        const char* what;
        SceneObject* moved;
        float z;
        bool readHand;  // the hand's placement is read before the query
        float expect;
    };
    // The moves add up from step to step. With the root at 5 and the arm at -2 the hand is at 3,
    // giving 22.5; the root at 1 then puts it at -1, giving 18.5.
    const Step steps[] = {
        {"the root moves", rig.Get(), 3, false, 22.5f},
        {"the root moves again", rig.Get(), 5, false, 24.5f},
        {"the middle moves (local)", arm.Get(), -2, true, 22.5f},
        {"the root moves after a read", rig.Get(), 1, false, 18.5f},
    };
    for (const Step& step : steps) {
        step.moved->transform().SetLocalPosition({0, 0, step.z});
        // Two moves before one query: the second one must count too.
        if (step.moved == rig.Get()) {
            // The position passes through a wrong value one unit short and then returns to the
            // right one. If a later write were dropped because the collider already counts as
            // moved, the distance would be off by 1.
            rig->transform().SetLocalPosition({0, 0, step.z - 1});
            rig->transform().SetLocalPosition({0, 0, step.z});
        }
        // Reading the position may settle the pending change, and the query that follows must
        // still learn of the move.
        if (step.readHand) (void)hand->transform().position();
        EXPECT_NEAR(distance(), step.expect, 1e-3f) << step.what;
    }
    // A collider that stops being mirrored no longer counts, and one added later does.
    hand->GetComponent<BoxCollider>()->SetEnabled(false);
    // The root moves while the collider is off, so enabling it has to fetch the current placement:
    // root 0 plus arm -2 puts the hand at -2, hence 17.5.
    rig->transform().SetLocalPosition({0, 0, 0});
    EXPECT_LT(distance(), 0) << "nothing left to hit";
    hand->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_NEAR(distance(), 17.5f, 1e-3f) << "back where its ancestors put it";
}

// Stands in for the drawing layer's mesh: positions and indices behind an object.
class TestMesh final : public Object {
public:
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
};

TEST_F(Physics3D, MeshCollidersTakeTheirTrianglesFromAMesh) {
    // The reader is how the collider gets at triangles without knowing the mesh's type. It returns
    // false for an object of another type, and that makes SetSharedMesh throw when it is given a
    // Collision below.
    MeshCollider::SetMeshReader([](const Object& mesh, std::vector<Vector3>& positions, std::vector<uint32_t>& indices) {
        auto* m = dynamic_cast<const TestMesh*>(&mesh);
        if (!m) return false;
        positions = m->positions;
        indices = m->indices;
        return true;
    });
    auto quad = Make<TestMesh>();
    quad->positions = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    auto ground = SceneObject::Create("Terrain");
    auto& mesh = ground->AddComponent<MeshCollider>();
    mesh.SetSharedMesh(quad);
    EXPECT_EQ(mesh.sharedMesh(), quad.Get());
    EXPECT_THROW(mesh.SetSharedMesh(Make<Collision>()), ArgumentError);
    // One position allows index 0 alone, so the 1 is out of range.
    EXPECT_THROW(mesh.SetTriangles({{0, 0, 0}}, {0, 0, 1}), ArgumentError);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{3, 5, 3}, Vector3::down(), hit, 10));
    EXPECT_EQ(hit.collider.Get(), &mesh);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);

    // A convex mesh moves with a body and lands on the triangles.
    auto rock = SceneObject::Create("Rock");
    rock->transform().SetPosition({0, 3, 0});
    auto& hull = rock->AddComponent<MeshCollider>();
    // The eight corners of a unit cube are given without indices; being convex, the shape follows
    // from the points alone.
    hull.SetTriangles({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                       {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
                      {});
    hull.SetConvex(true);
    rock->AddComponent<Rigidbody>();
    Frames(150);
    // The lowest corners are 0.5 below the rock's origin and the ground is at y 0, so it rests at
    // 0.5.
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.06f);
}

TEST_F(Physics3D, SweepsAndOverlapsFindWhatLiesInTheWay) {
    auto wall = Box("Wall", {0, 1, 6}, {4, 2, 1}, 0);
    auto post = SceneObject::Create("Post");
    post->SetLayer(8);
    post->transform().SetPosition({0, 1, 9});
    post->AddComponent<CapsuleCollider>().SetRadius(0.5f);
    RaycastHit buffer[1];
    // A capsule 0.5 thick reaches the wall's face at z 5.5 after 5 units.
    int n = Physics::CapsuleCastNonAlloc({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, Vector3::forward(), buffer, 20);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(buffer[0].collider->name(), "Wall");
    EXPECT_NEAR(buffer[0].distance, 5.0f, 0.05f);
    EXPECT_EQ(Physics::CapsuleCastAll({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, Vector3::forward(), 20).size(), 2u);
    // By layer: only the post, whose round side is met 8 units on.
    ASSERT_EQ(Physics::CapsuleCastNonAlloc({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f, Vector3::forward(), buffer, 20, 1 << 8), 1);
    EXPECT_EQ(buffer[0].collider->name(), "Post");
    // The post's centre at z 9 less its radius of 0.5 and the moving capsule's 0.5 leaves 8.
    EXPECT_NEAR(buffer[0].distance, 8.0f, 0.05f);
    EXPECT_NEAR(buffer[0].normal.z, -1.0f, 1e-3f);
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, Vector3::back(), hit, 20));

    // The sphere spans z 6.3 to 8.7 and so just touches both: the wall ends at 6.5 and the post
    // begins at 8.5.
    auto found = Physics::OverlapSphere({0, 1, 7.5f}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(Physics::CheckSphere({0, 1, 9}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({5, 1, 9}, 0.1f));
}

TEST_F(Physics3D, TriggerReportsEnterAndExitOnceEachAndExitOnDisable) {
    auto zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    auto& zoneCollider = *zone->GetComponent<BoxCollider>();
    zoneCollider.SetIsTrigger(true);
    auto& zoneLog = zone->AddComponent<MessageLog>();
    auto mover = SceneObject::Create("Mover");
    mover->transform().SetPosition({5, 0, 0});
    mover->AddComponent<SphereCollider>();
    // The mover is kinematic, so gravity leaves it alone and it moves when the test writes its
    // transform.
    mover->AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& moverLog = mover->AddComponent<MessageLog>();

    Frames(3);
    EXPECT_TRUE(zoneLog.received.empty());
    mover->transform().SetPosition({0.5f, 0, 0});
    // Several frames of lasting overlap must add no further enter on either side.
    Frames(5);
    EXPECT_EQ(zoneLog.received, std::vector<std::string>{"OnTriggerEnter Mover"});
    EXPECT_EQ(moverLog.received, std::vector<std::string>{"OnTriggerEnter Zone"});
    mover->transform().SetPosition({5, 0, 0});
    Frames(5);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit Mover"), 1);
    EXPECT_EQ(moverLog.Count("OnTriggerExit Zone"), 1);

    mover->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(zoneLog.Count("OnTriggerEnter Mover"), 2);
    // Switching the zone off while the mover is inside ends the overlap, and both sides must still
    // hear of the exit, the disabled one included.
    zoneCollider.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(moverLog.Count("OnTriggerExit Zone"), 2);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit Mover"), 2);
    // The mover hasn't left the spot, so switching the zone on again counts as a new enter, the
    // third.
    zoneCollider.SetEnabled(true);
    Frames(3);
    EXPECT_EQ(zoneLog.Count("OnTriggerEnter Mover"), 3);
}

class Controller3D : public Physics3D {
protected:
    void SetUp() override {
        // The base setup has to run too, since it registers the log type used by the trigger test.
        Physics3D::SetUp();
        // One unit thick and centred at -0.5, the floor has its top at y 0, so the hero's height
        // can be read straight from its position.
        floor_ = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        hero_ = SceneObject::Create("Hero");
        hero_->transform().SetPosition({0, 1.2f, 0});
        controller_ = &hero_->AddComponent<CharacterController>();
        controller_->SetCenter({0, 1, 0});  // the object stands at the capsule's foot
    }
    Ref<SceneObject> floor_, hero_;
    CharacterController* controller_ = nullptr;
};

TEST_F(Controller3D, LandsOnFloorAndReportsGrounded) {
    EXPECT_FALSE(HasFlag(controller_->Move({0, 0.1f, 0}), CollisionFlags::Below));
    EXPECT_FALSE(controller_->isGrounded());
    // The hero is about 1.3 above the floor and asks for 3 down; the move must stop at the floor
    // and report the contact below.
    CollisionFlags flags = controller_->Move({0, -3, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_TRUE(controller_->isGrounded());
    // The capsule doesn't quite touch the floor: it rests about a skin's width above it.
    EXPECT_NEAR(hero_->transform().position().y, controller_->skinWidth, 0.03f);
    // A walk on the floor keeps it on the floor.
    controller_->Move({2, -0.1f, 0});
    EXPECT_TRUE(controller_->isGrounded());
    EXPECT_NEAR(hero_->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(hero_->transform().position().y, controller_->skinWidth, 0.03f);
}

TEST_F(Controller3D, SlidesAlongAWallInsteadOfPassingThrough) {
    auto wall = Box("Wall", {3, 1, 0}, {1, 4, 20});  // face at x 2.5
    controller_->Move({0, -2, 0});
    // The wanted 4 units along x would end behind the wall face at 2.5. The capsule has to stop
    // with its side short of the face, within 0.2 of it, and still make most of the 2 units along
    // z.
    CollisionFlags flags = controller_->Move({4, 0, 2});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    Vector3 p = hero_->transform().position();
    EXPECT_LE(p.x + controller_->radius(), 2.5f + 1e-3f);
    EXPECT_GT(p.x + controller_->radius(), 2.3f);
    EXPECT_GT(p.z, 1.5f);  // the motion along the wall survives
}

TEST_F(Controller3D, FollowsDirectTransformWrites) {
    controller_->Move({0, -2, 0});
    // The controller must start its next move from the written position, not from where its own
    // last move ended.
    hero_->transform().SetPosition({10, 0.5f, -4});
    controller_->Move({0, -1, 0});
    Vector3 p = hero_->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.z, -4, 1e-4f);
    EXPECT_TRUE(controller_->isGrounded());
    // Other queries meet the controller where it was put.
    hero_->transform().SetPosition({-6, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{-6, 1, -10}, Vector3::forward(), hit, 20));
    EXPECT_EQ(hit.collider.Get(), controller_);
    // The ray covers 10 units to the capsule's axis less the radius of 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 0.01f);
}

TEST_F(Controller3D, WalksIntoTriggersWithoutBeingStopped) {
    auto zone = Box("Zone", {4, 1, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone->AddComponent<MessageLog>();
    controller_->Move({0, -2, 0});
    Frames(2);
    // The move ends in the middle of the zone, which spans x 3 to 5. Triggers must not shorten it,
    // so the full 4 units are expected.
    controller_->Move({4, 0, 0});
    EXPECT_NEAR(hero_->transform().position().x, 4, 1e-3f);
    // Move itself doesn't run the loop; the frames after it give the world the chance to find the
    // overlap and deliver the message.
    Frames(2);
    EXPECT_EQ(zoneLog.received, std::vector<std::string>{"OnTriggerEnter Hero"});
    controller_->Move({6, 0, 0});
    Frames(2);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit Hero"), 1);
}

TEST_F(Controller3D, StepsUpLowLedgesOnly) {
    controller_->Move({0, -2, 0});
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
        hero_->transform().SetPosition({-10, 0.1f, 10});
        // Centring the ledge at half its height stands it on the floor. It spans x -8 to -6.
        auto ledge = Box("Ledge", {-7, c.height / 2, 10}, {2, c.height, 4});
        // Twenty moves of 0.2 cover 4 units, from x -10 to -6. The small downward part keeps the
        // hero on the ground while it walks.
        for (int i = 0; i < 20; ++i) controller_->Move({0.2f, -0.2f, 0});
        Vector3 p = hero_->transform().position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.height + controller_->skinWidth, 0.03f);
            EXPECT_NEAR(p.x, -6, 0.15f);  // the climb costs a little of the way
        } else {
            EXPECT_LT(p.y, 0.2f);
            // The ledge's face is at -8, so a hero that can't climb stops with its axis near -8.5,
            // a radius away.
            EXPECT_LT(p.x, -8.4f);
        }
        // The next ledge stands in the same place, so this one has to go first.
        ledge->SetActive(false);
    }
}

TEST_F(Controller3D, ClimbsGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case c : {Case{30, true}, Case{60, false}}) {
        Quaternion tilt = Quaternion::Euler(c.degrees, 0, 0);
        // Picks whichever sign of the angle makes the ramp rise towards +z, so the test doesn't
        // depend on the direction of rotation.
        if ((tilt * Vector3::forward()).y < 0) tilt = Quaternion::Euler(-c.degrees, 0, 0);
        Vector3 along = tilt * Vector3::forward();  // rises towards +z
        // The ramp is 30 long and its centre lies 15 along the slope, which puts the lower end at
        // z 0, in front of the hero at z -2.
        auto ramp = Box("Ramp", Vector3{10, 0, 0} + along * 15, {4, 0.2f, 30});
        ramp->transform().SetRotation(tilt);
        hero_->transform().SetPosition({10, 0.1f, -2});
        // Forty moves cover 8 units along z, of which 6 are over the ramp. At 30 degrees that
        // could raise the hero by about 3.5, so a height above 1 shows a real climb; at 60 it must
        // stay near the floor.
        for (int i = 0; i < 40; ++i) controller_->Move({0, -0.3f, 0.2f});
        float height = hero_->transform().position().y;
        if (c.climbs) {
            EXPECT_GT(height, 1.0f) << c.degrees;
        } else {
            EXPECT_LT(height, 0.5f) << c.degrees;
        }
        ramp->SetActive(false);
    }
}

}  // namespace
}  // namespace mavo
