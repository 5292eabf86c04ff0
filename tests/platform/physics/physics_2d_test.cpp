// The 2D world through its front door: scene objects with 2D bodies and colliders, the
// frame loop's physics steps, queries and the messages scripts receive.

#include <gtest/gtest.h>

#include "message_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {
namespace {

using testing::MessageLog;

// The frame loop is one shared instance, so tests act on objects, call Steps, and then read
// transforms, bodies and logs.
class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterMessageLog(); }

    static Ref<SceneObject> Object(const char* name, Vector2 position) {
        auto o = SceneObject::Create(name);
        o->transform().SetPosition({position.x, position.y, 0});
        return o;
    }
    static Ref<SceneObject> Box(const char* name, Vector2 position, Vector2 size) {
        auto o = Object(name, position);
        o->AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }
    // Each frame lasts 0.02 s, and the expected numbers below count it as one physics step.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(0.02);
    }
};

// Gravity scale 0 must leave the second body exactly where it was, which is why its check has no
// tolerance.
TEST_F(Physics2DTest, BodiesFallUnderDefaultGravityScaledPerBody) {
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    auto falling = Box("Falling", {0, 0}, {1, 1});
    auto& body = falling->AddComponent<Rigidbody2D>();
    auto floating = Box("Floating", {5, 0}, {1, 1});
    floating->AddComponent<Rigidbody2D>().SetGravityScale(0);
    Steps(50);  // one second
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.05f);
    // The exact fall is 4.905. Stepping updates the velocity before the position, so 50 steps add
    // up to 9.81 * 0.0004 * 1275, about 5.0; the tolerance of 0.15 covers that difference.
    EXPECT_NEAR(falling->transform().position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_EQ(floating->transform().position().y, 0.0f);
}

TEST_F(Physics2DTest, ForcesConstraintsAndMoves) {
    auto a = Box("A", {0, 0}, {1, 1});
    auto& body = a->AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetMass(2);
    body.AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without a step: 4 divided by the mass 2 gives 2.
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-4f);
    // A continuous force acts for one step: 10 N on 2 kg for 0.02 s.
    body.SetVelocity({0, 0});
    body.AddForce({10, 0});
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 0.1f, 1e-4f);

    // The freeze has to win over a velocity set afterwards. Over 5 steps a speed of 3 would carry
    // the body 0.3 along x, yet x stays at the 0.002 gained earlier (0.1 * 0.02), while y moves on
    // by about 0.1.
    body.SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    body.SetVelocity({3, 1});
    Steps(5);
    EXPECT_NEAR(a->transform().position().x, 0.002f, 1e-3f);  // only the step before freezing
    EXPECT_GT(a->transform().position().y, 0.05f);

    auto platform = Box("Platform", {10, 0}, {2, 0.2f});
    auto& kinematic = platform->AddComponent<Rigidbody2D>();
    kinematic.SetBodyType(RigidbodyType2D::Kinematic);
    // The target is reached in a single step, however far it is. Half a unit in 0.02 s amounts to
    // a speed of 25, and none of it may remain: the velocity reads zero afterwards.
    kinematic.MovePosition({10.5f, 1});
    Steps(1);
    EXPECT_NEAR(platform->transform().position().x, 10.5f, 1e-5f);
    EXPECT_NEAR(platform->transform().position().y, 1.0f, 1e-5f);
    EXPECT_EQ(kinematic.velocity(), Vector2(0, 0));
}

// The child has a collider but no body of its own, so its box has to act as part of the parent's
// body and carry it.
TEST_F(Physics2DTest, ChildColliderJoinsNearestAncestorBody) {
    auto ground = Box("Ground", {0, -0.5f}, {20, 1});
    auto hero = Object("Hero", {0, 3});
    auto& body = hero->AddComponent<Rigidbody2D>();
    auto feet = Object("Feet", {0, 0});
    feet->transform().SetParent(&hero->transform(), false);
    feet->transform().SetLocalPosition({0, -1, 0});
    auto& box = feet->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.attachedRigidbody(), &body);
    // The fall from 3 to 1.5 takes about 0.55 s; the rest of the three seconds lets the body
    // settle. It stops at 1.5 because the box hangs 1 below the body and is 0.5 high from its
    // centre down.
    Steps(150);
    // The body rests on its child's box: the box's bottom on the ground.
    EXPECT_NEAR(hero->transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(feet->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
}

// A position written by hand moves the body without being taken for motion, so the jump must not
// show up in the velocity.
TEST_F(Physics2DTest, TransformWriteTeleportsAndKeepsVelocity) {
    auto rock = Box("Rock", {0, 0}, {1, 1});
    auto& body = rock->AddComponent<Rigidbody2D>();
    Steps(25);
    float before = body.velocity().y;
    ASSERT_LT(before, -4.5f);
    rock->transform().SetPosition({7, 20, 0});
    Steps(1);
    EXPECT_NEAR(rock->transform().position().x, 7, 1e-4f);
    // With a speed of about -4.905 before the write, the next step makes it -5.101 and moves the
    // rock by -0.102, to about 19.898. This holds only if the write is taken over before the step
    // runs.
    EXPECT_NEAR(rock->transform().position().y, 20 + (before - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, before - 9.81f * 0.02f, 1e-3f);
}

TEST_F(Physics2DTest, TriggersMeetTriggersOncePerPairAndLeaveOnDisable) {
    // A concave zone cut into several pieces, all touching the probe at once.
    auto zone = Object("Zone", {0, 0});
    auto& poly = zone->AddComponent<PolygonCollider2D>();
    // The notch at the origin makes the outline concave. The sensor, 3 wide, reaches both sides of
    // the notch, so several pieces overlap it and still count as one pair.
    poly.SetPoints({{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {0, 0}, {-1, 1}, {-2, 1}});
    poly.SetIsTrigger(true);
    auto& zoneLog = zone->AddComponent<MessageLog>();

    auto probe = Object("Probe", {10, 0});
    probe->AddComponent<Rigidbody2D>().SetGravityScale(0);
    auto sensor = Box("Sensor", {10, 0}, {3, 1.5f});
    // Both objects stand at x 10 when they are joined, and the sensor keeps its world place. Its
    // offset is therefore zero, and it lands on the zone when the probe is moved to the origin.
    sensor->transform().SetParent(&probe->transform());
    auto& sensorBox = *sensor->GetComponent<BoxCollider2D>();
    sensorBox.SetIsTrigger(true);
    auto& sensorLog = sensor->AddComponent<MessageLog>();
    auto& probeLog = probe->AddComponent<MessageLog>();

    // At x 10 the sensor begins at 8.5, well clear of the zone's edge at 2, so nothing may be
    // reported yet.
    Steps(2);
    EXPECT_TRUE(zoneLog.received.empty());
    probe->transform().SetPosition({0, 0, 0});
    Steps(3);
    EXPECT_EQ(zoneLog.received, std::vector<std::string>{"OnTriggerEnter2D Sensor"});
    EXPECT_EQ(sensorLog.received, std::vector<std::string>{"OnTriggerEnter2D Zone"});
    EXPECT_EQ(probeLog.Count("OnTriggerEnter2D Zone"), 1);  // the body's object hears too
    // A resized trigger is rebuilt while touching: no exit and no second enter.
    sensorBox.SetSize({3.2f, 1.5f});
    Steps(2);
    EXPECT_EQ(zoneLog.received.size(), 1u);

    probe->transform().SetPosition({10, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit2D Sensor"), 1);
    EXPECT_EQ(sensorLog.Count("OnTriggerExit2D Zone"), 1);

    probe->transform().SetPosition({0, 0, 0});
    Steps(2);
    ASSERT_EQ(zoneLog.Count("OnTriggerEnter2D Sensor"), 2);
    // Disabling ends the touch, but the message waits for a step: the exit count stays at 1 here
    // and becomes 2 after Steps(1).
    sensorBox.SetEnabled(false);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit2D Sensor"), 1);  // queued until after the next step
    Steps(1);
    EXPECT_EQ(zoneLog.Count("OnTriggerExit2D Sensor"), 2);
    // Two enters and two exits make four, so no message slipped in unnoticed between the separate
    // counts.
    EXPECT_EQ(zoneLog.received.size(), 4u);
}

TEST_F(Physics2DTest, SolidContactsReportCollisionEnterOnce) {
    auto ground = Box("Ground", {0, -0.5f}, {20, 1});
    auto& groundLog = ground->AddComponent<MessageLog>();
    auto ball = Object("Ball", {0, 2});
    ball->AddComponent<CircleCollider2D>().SetRadius(0.5f);
    ball->AddComponent<Rigidbody2D>();
    auto& ballLog = ball->AddComponent<MessageLog>();
    // The ball lands after about 28 of the 100 steps and then lies on the ground. The long rest
    // shows that a lasting contact isn't reported as a new one.
    Steps(100);
    EXPECT_EQ(ballLog.Count("OnCollisionEnter2D Ground"), 1);
    EXPECT_EQ(groundLog.Count("OnCollisionEnter2D Ball"), 1);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(Physics2DTest, ALevelAfterAnEmptiedWorldPlaysAsTheFirst) {
    // Everything of the first round leaves the world (a level unloaded) before the second
    // round's bodies come: the second lands, touches, hinges and is hit by rays as the first.
    for (int round = 0; round < 2; ++round) {
        // Names the round in a failure message, since both rounds run the same checks.
        SCOPED_TRACE(round);
        auto ground = Box("Ground", {0, -0.5f}, {20, 1});
        auto ball = Object("Ball", {0, 2});
        ball->AddComponent<CircleCollider2D>().SetRadius(0.5f);
        ball->AddComponent<Rigidbody2D>();
        auto& ballLog = ball->AddComponent<MessageLog>();
        auto bob = Box("Bob", {6, 3}, {0.5f, 0.5f});
        bob->AddComponent<Rigidbody2D>();
        // The anchor lies straight above the centre, at (6, 4), so gravity has no lever to swing
        // the box and it should stay at y 3.
        bob->AddComponent<HingeJoint2D>().SetAnchor({0, 1});  // hangs from the world above it
        Steps(100);
        EXPECT_EQ(ballLog.Count("OnCollisionEnter2D Ground"), 1);
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
        EXPECT_NEAR(bob->transform().position().y, 3.0f, 0.05f);
        // The ray goes down at x -5, away from the ball at 0 and the box at 6, so the ground is
        // all it can meet.
        RaycastHit2D hit = Physics2D::Raycast({-5, 5}, {0, -1}, 20, 1);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->name(), "Ground");
        for (Ref<SceneObject>* o : {&ground, &ball, &bob}) DestroyImmediate(o->Get());
        // After the removal and one step the same ray must find nothing, which shows the world is
        // empty before the next round.
        Steps(1);
        EXPECT_FALSE(Physics2D::Raycast({-5, 5}, {0, -1}, 20, 1));
    }
}

TEST_F(Physics2DTest, ConcavePolygonsAndHolesHaveTheirShape) {
    // A cup: a ball dropped in rests on its inner floor, not on top of the walls.
    auto cup = Object("Cup", {0, 0});
    // The inner floor is at y 1, so a ball of radius 0.4 rests at 1.4. Were the notch filled in,
    // it would rest on the rim, at 3.4.
    cup->AddComponent<PolygonCollider2D>().SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    auto ball = Object("Ball", {0, 5});
    ball->AddComponent<CircleCollider2D>().SetRadius(0.4f);
    ball->AddComponent<Rigidbody2D>();
    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, 1.4f, 0.05f);

    auto ring = Object("Ring", {20, 0});
    auto& poly = ring->AddComponent<PolygonCollider2D>();
    // The path count is set first, so that paths 0 and 1 exist when they are filled.
    poly.SetPathCount(2);
    poly.SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    poly.SetPath(1, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});  // the hole, wound the other way
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The ring's material lies between 1 and 2 units from its centre at x 20: 21.5 is inside it,
    // 20 is in the hole and 23 is beyond the outer edge. The collider's own test and the world
    // query must agree.
    for (Case c : {Case{{21.5f, 0}, true}, Case{{20, 0}, false}, Case{{20, 1.5f}, true}, Case{{23, 0}, false}}) {
        EXPECT_EQ(poly.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == &poly, c.inside);
    }
}

TEST_F(Physics2DTest, SelfCrossingOutlinesKeepTheirTwoLobes) {
    // A bow tie: two triangles meeting at the origin; above and below the crossing is outside.
    auto tie = Object("Tie", {0, 0});
    auto& poly = tie->AddComponent<PolygonCollider2D>();
    // The two slanted edges cross at the origin, where the outline has no corner, so the crossing
    // has to be found from the edges. The points at y 0.6 and -0.6 lie within the bounds but
    // outside both lobes.
    poly.SetPoints({{-2, -1}, {2, 1}, {2, -1}, {-2, 1}});
    struct Case {
        Vector2 point;
        bool inside;
    };
    for (Case c : {Case{{-1.5f, 0}, true}, Case{{1.5f, 0}, true}, Case{{0, 0.6f}, false}, Case{{0, -0.6f}, false}}) {
        EXPECT_EQ(poly.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST_F(Physics2DTest, MirroredScaleMirrorsTheShape) {
    // A right triangle with its corner at the right; mirrored, the corner is on the left.
    for (float sx : {1.0f, -1.0f}) {
        auto o = Object("Wedge", {0, 0});
        // A negative scale also reverses the winding of the outline, and the shape must stay solid
        // all the same.
        o->transform().SetLocalScale({sx, 1, 1});
        auto& poly = o->AddComponent<PolygonCollider2D>();
        poly.SetPoints({{0, 0}, {2, 0}, {2, 2}});
        EXPECT_EQ(poly.OverlapPoint({1.8f, 1.5f}), sx > 0);
        EXPECT_EQ(poly.OverlapPoint({-1.8f, 1.5f}), sx < 0);
        // This point is above the slanted edge in both rounds; it would be inside if the shape had
        // grown into its bounding box.
        EXPECT_FALSE(poly.OverlapPoint({sx * 0.2f, 1.5f}));
        o->SetActive(false);
    }
}

TEST_F(Physics2DTest, RaysReturnTheNearestHitByLayerAndTriggerSetting) {
    auto near = Box("Near", {3, 0}, {1, 1});
    auto far = Box("Far", {8, 0}, {1, 1});
    far->SetLayer(8);
    auto sensor = Box("Sensor", {1.5f, 0}, {0.5f, 4});
    sensor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);

    struct Case {
        int mask;
        bool triggers;
        const char* expect;
        float distance;
    };
    // Distances run to the near face: 3 - 0.5 = 2.5, 1.5 - 0.25 = 1.25 and 8 - 0.5 = 7.5. No
    // object is on layer 4, so the last mask finds nothing.
    const Case cases[] = {
        {Physics2D::DefaultRaycastLayers, false, "Near", 2.5f},
        {Physics2D::DefaultRaycastLayers, true, "Sensor", 1.25f},
        {1 << 8, true, "Far", 7.5f},
        {1 << 4, true, nullptr, 0},
    };
    for (const auto& c : cases) {
        Physics2D::queriesHitTriggers = c.triggers;
        RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, c.mask);
        ASSERT_EQ(static_cast<bool>(hit), c.expect != nullptr) << c.mask;
        if (!c.expect) continue;
        EXPECT_EQ(hit.collider->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
        EXPECT_NEAR(hit.fraction, c.distance / 20, 1e-5f);
    }
    // The switch is static and outlives the loop; the checks below need triggers to be hit again.
    Physics2D::queriesHitTriggers = true;
    // The sensor's face is at 1.25, just out of reach of a ray of length 1.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f, 1));
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20).size(), 3u);
    // A ray that starts inside a collider hits it at once.
    RaycastHit2D inside = Physics2D::Raycast({3, 0}, {0, 1}, 5, 1);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->name(), "Near");
    EXPECT_EQ(inside.distance, 0.0f);
    // A moved collider is hit where it now is.
    near->transform().SetPosition({5, 0, 0});
    sensor->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No step has run since the move, so the query itself has to take over the new position: 5 -
    // 0.5 = 4.5.
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 20, 1).distance, 4.5f, 1e-4f);
}

TEST_F(Physics2DTest, CameraRaysFindCollidersInTheirPlane) {
    auto back = Box("Back", {0, 0}, {2, 2});
    back->transform().SetPosition({0, 0, 5});
    auto front = Box("Front", {0.5f, 0}, {1, 1});
    front->transform().SetPosition({0.5f, 0, 1});
    // At x 0.5 both boxes lie under the ray, and depth decides: the front one at z 1 is 11 units
    // from the start at z -10. At x -0.5 the front box is out of the way and the ray reaches the
    // back one.
    RaycastHit2D hit = Physics2D::GetRayIntersection(Ray({0.5f, 0, -10}, Vector3::forward()));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Front");
    EXPECT_NEAR(hit.distance, 11, 1e-4f);
    hit = Physics2D::GetRayIntersection(Ray({-0.5f, 0, -10}, Vector3::forward()));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "Back");
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({5, 0, -10}, Vector3::forward())));
}

}  // namespace
}  // namespace mavo
