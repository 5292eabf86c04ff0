/*
 * Pins down the geometry of transforms: which way angles turn, how parents carry their children,
 * and what happens at zero scale. Expected positions are worked out by hand and compared with a
 * small tolerance, since rotations leave rounding errors. The last tests cover the version number
 * that tells whether a world placement changed, and the parent links and child indexes that are
 * refused.
 */
#include <cmath>

#include "engine_fixture.h"

namespace mavo::testing {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(EngineTest, YawNinetyFacesPlusX) {
    auto o = SceneObject::Create("o");
    o->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(o->transform().forward(), {1, 0, 0});
    ExpectNear(o->transform().eulerAngles(), {0, 90, 0});
    o->transform().SetEulerAngles({0, -90, 0});
    ExpectNear(o->transform().eulerAngles(), {0, 270, 0});  // angles read back in [0, 360)
}

TEST_F(EngineTest, ChildFollowsParentAndKeepsWorldPlacementWhenAsked) {
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetPosition({10, 0, 2});
    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().position(), {10, 0, 2});
    // The child sits 2 along world z from the parent. With yaw 90 the parent's own x axis points
    // along world -z, so that is -2 in its frame, and dividing by the scale of 2 gives -1.
    ExpectNear(child->transform().localPosition(), {-1, 0, 0});
    parent->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().position(), {0, 0, 2});

    auto other = SceneObject::Create("o");
    other->transform().SetLocalPosition({1, 0, 0});
    other->transform().SetParent(&parent->transform(), false);
    ExpectNear(other->transform().localPosition(), {1, 0, 0});
    // The local offset is kept this time: 1 along the parent's x, doubled by the scale, lands 2
    // along world -z.
    ExpectNear(other->transform().position(), {0, 0, -2});
}

TEST_F(EngineTest, ZeroScaleNeverGivesNaN) {
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    // A scale of zero on x cannot be inverted, so each world to local conversion below would
    // divide by zero if done plainly.
    parent->transform().SetLocalScale({0, 1, 1});
    Vector3 local = parent->transform().InverseTransformPoint({5, 5, 5});
    EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y) || std::isnan(local.z));
    child->transform().SetPosition({3, 3, 3});
    Vector3 p = child->transform().localPosition();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    Matrix4x4 m = parent->transform().worldToLocalMatrix();
    for (float v : m.m) EXPECT_FALSE(std::isnan(v));
}

TEST_F(EngineTest, LookAtAndLossyScale) {
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    parent->transform().SetLocalScale({2, 3, 4});
    child->transform().SetLocalScale({0.5f, 1, 1});
    // Scales multiply down the tree: 2 * 0.5 = 1 on x, while y and z keep the parent's 3 and 4.
    ExpectNear(child->transform().lossyScale(), {1, 3, 4});
    child->transform().SetPosition({0, 0, 0});
    child->transform().LookAt(Vector3{0, 0, -5});
    ExpectNear(child->transform().forward(), {0, 0, -1});
}

TEST_F(EngineTest, UnmovedTransformKeepsItsVersion) {
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    uint32_t v = child->transform().WorldVersion();
    (void)child->transform().position();
    // Reading a position must not count as a change, whereas moving the parent must change the
    // child's version too.
    EXPECT_EQ(child->transform().WorldVersion(), v);
    parent->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(child->transform().WorldVersion(), v);
}

TEST_F(EngineTest, CannotParentUnderOwnDescendant) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    b->transform().SetParent(&a->transform());
    // This link would close a loop, since b is already below a.
    EXPECT_THROW(a->transform().SetParent(&b->transform()), ArgumentError);
    // There is only one child, so index 3 is out of range.
    EXPECT_THROW(a->transform().GetChild(3), ArgumentError);
}

}  // namespace
}  // namespace mavo::testing
