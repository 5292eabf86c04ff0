// 2D joints in the running world: a pendulum on a hinge, a rope that only pulls, and a body
// hung from another.

#include <gtest/gtest.h>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {
namespace {

void Steps(int n) {
    for (int i = 0; i < n; ++i) FrameLoop::Instance().RunFrame(0.02);
}

Ref<SceneObject> Weight(const char* name, Vector2 at) {
    auto o = SceneObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    o->AddComponent<Rigidbody2D>();
    return o;
}

TEST(Joint2D, HingeKeepsItsPointAndLetsTheBodySwing) {
    auto bob = Weight("Bob", {2, 0});
    auto& hinge = bob->AddComponent<HingeJoint2D>();
    hinge.SetAnchor({-2, 0});  // the world's origin
    Steps(25);
    Vector3 p = bob->transform().position();
    EXPECT_NEAR(Vector2::Distance({p.x, p.y}, {0, 0}), 2.0f, 0.02f);
    EXPECT_LT(p.y, -1.0f);
    EXPECT_NEAR(hinge.connectedAnchor().x, 0, 1e-4f);
    EXPECT_GT(std::fabs(hinge.jointAngle()), 20.0f);

    // Switched off, it falls freely.
    hinge.SetEnabled(false);
    Steps(50);
    EXPECT_LT(bob->transform().position().y, -5.0f);
}

TEST(Joint2D, RopeOnlyPullsAndBodiesHangFromBodies) {
    auto load = Weight("Load", {0, -1});
    auto& rope = load->AddComponent<DistanceJoint2D>();
    rope.SetMaxDistanceOnly(true);
    rope.SetAnchor({0, 0});
    rope.SetAutoConfigureConnectedAnchor(false);
    rope.SetConnectedAnchor({0, 1});  // a point 2 above the load
    Steps(100);
    EXPECT_NEAR(rope.distance(), 2.0f, 1e-4f);
    EXPECT_NEAR(load->transform().position().y, -1.0f, 0.03f);
    // Thrown up it goes slack and rises nearer the point.
    load->GetComponent<Rigidbody2D>()->SetVelocity({0, 4});
    Steps(10);
    EXPECT_GT(load->transform().position().y, -0.6f);

    auto carrier = Weight("Carrier", {10, 5});
    carrier->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto lamp = Weight("Lamp", {10, 4});
    auto& hook = lamp->AddComponent<HingeJoint2D>();
    hook.SetConnectedBody(carrier->GetComponent<Rigidbody2D>());
    hook.SetAnchor({0, 0.5f});
    Steps(20);
    carrier->GetComponent<Rigidbody2D>()->MovePosition({12, 5});
    Steps(60);
    Vector3 lampAt = lamp->transform().position();
    EXPECT_NEAR(Vector2::Distance({lampAt.x, lampAt.y}, {12, 4.5f}), 0.5f, 0.05f);
}

}  // namespace
}  // namespace mavo
