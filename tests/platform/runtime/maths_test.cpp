/*
 * Pins down the conventions of the vector, quaternion, matrix, scalar and colour helpers: angles
 * in degrees, yaw about up, and fixed answers for input without a meaningful result. Rotations are
 * compared by what they do to vectors, not by their components, because different components can
 * describe one rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/maths.h"

namespace mavo {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two quaternions that turn every vector the same way (q and -q are one rotation).
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // A rotation is linear, so agreeing on the three axes means agreeing on every vector.
    for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) ExpectNear(a * v, b * v);
}

TEST(Quaternion, YawNinetyFacesPlusX) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());  // pitch down
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());      // roll
}

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    // The rightmost factor touches the vector first, so this product rolls by 10, pitches by 20,
    // then yaws by 30. Euler takes the same angles in x, y, z order.
    Quaternion composed = Quaternion::AngleAxis(30, Vector3::up()) *
                          Quaternion::AngleAxis(20, Vector3::right()) *
                          Quaternion::AngleAxis(10, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(20, 30, 10), composed);
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
    // At a pitch of 90 or 270 yaw and roll turn about the same line, so many angle triples give
    // one rotation. That is why the loop compares the rebuilt rotation and not the angles
    // themselves.
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},  {350, 10, 200}, {-30, -45, -60},
                             {45, 359, 1}, {80, 180, 90}, {90, 30, 0},    {270, 0, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            // The range is half open: a full turn has to come back as 0, not 360.
            EXPECT_LT(a, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q);
    }
    // Negative angles return with one turn added: -30 gives 330, -45 gives 315 and -60 gives 300.
    // The tolerance is wider because these are degrees, not unit-length components.
    ExpectNear(Quaternion::Euler(-30, -45, -60).EulerAngles(), {330, 315, 300}, 1e-3f);
}

TEST(Quaternion, LookRotationFacesTheDirectionWithUpKeptUp) {
    Vector3 direction = Vector3(1, 0, 1).Normalized();
    Quaternion q = Quaternion::LookRotation(direction);
    ExpectNear(q * Vector3::forward(), direction);
    ExpectNear(q * Vector3::up(), Vector3::up());
    ExpectNear(q.EulerAngles(), {0, 45, 0}, 1e-3f);
    // Straight up or down: the up hint is useless, so the turn is the shortest pitch.
    Quaternion up = Quaternion::LookRotation(Vector3::up());
    ExpectNear(up * Vector3::forward(), Vector3::up());
    ExpectNear(up * Vector3::right(), Vector3::right());
    Quaternion down = Quaternion::LookRotation(Vector3::down());
    ExpectNear(down * Vector3::forward(), Vector3::down());
    ExpectNear(down * Vector3::right(), Vector3::right());
    // A zero vector has no direction to face, so the answer is exactly the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Matrix4x4, TrsMovesPointsAndInverseUndoesIt) {
    Quaternion rotation = Quaternion::Euler(0, 90, 0);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 2, 2});
    // Scale, then rotate, then translate: forward 1 becomes right 2, then moves.
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward()), {3, 2, 3});
    // A vector takes scale and rotation but no translation, so it stays at 2, 0, 0 where the point
    // above moved on to 3, 2, 3.
    ExpectNear(m.MultiplyVector(Vector3::forward()), {2, 0, 0});
    ExpectNear(m.GetPosition(), {1, 2, 3});
    ExpectNear(m.LossyScale(), {2, 2, 2});
    ExpectSameRotation(m.Rotation(), rotation);
    Matrix4x4 product = m * m.Inverse();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    }
    ExpectNear(m.Inverse().MultiplyPoint({3, 2, 3}), Vector3::forward());
}

TEST(Mathf, SaturatesFloatToInteger) {
    struct Case {
        double value;
        int32_t expected;
    };
    // A plain C++ cast is undefined for NaN and for values outside the target's range, so those
    // cases need fixed answers: 0 for NaN and the nearest limit otherwise. Values in range drop
    // their fraction towards zero, so -7.9 gives -7.
    const Case cases[] = {
        {std::nan(""), 0},
        {1e30, INT32_MAX},
        {-1e30, INT32_MIN},
        {2147483647.5, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {-7.9, -7},
        {std::numeric_limits<double>::infinity(), INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::SaturateToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);  // to even
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, RepeatAndAnglesStayInRange) {
    // Repeat wraps negative input upwards: -30 + 360 = 330, while 725 - 2 * 360 = 5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::forward()), 90);
    // The angle to a zero vector is defined as 0, so no division by its length may leak out as
    // NaN.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::zero(), Vector3::forward()), 0);
    // Yaw 10 and yaw 350 are 20 degrees apart the short way round, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20, 1e-3);
}

TEST(Color, ParsesHexOrRefuses) {
    Color c;
    ASSERT_TRUE(Color::TryParseHex("#FF800040", c));
    // The digits are read in pairs as red, green, blue, alpha: 80 is 128 and 40 is 64, each
    // divided by 255.
    EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(c.a, 64 / 255.0f);
    EXPECT_FALSE(Color::TryParseHex("FF80", c));
    EXPECT_FALSE(Color::TryParseHex("GG0000", c));
}

}  // namespace
}  // namespace mavo
