// The motion helpers of movement and bullet events: arcs, curves, the integrator, the
// tweened progress and the Bezier flight, driven through the frame loop.

#include "battle/bezier.h"
#include "battle/motion_utils.h"
#include "battle/move_by_bezier.h"
#include "battle/t_tween_move_util.h"
#include "battle_fixture.h"
#include "platform/engine/transform.h"
#include "platform/tween/tweener.h"

namespace mavo::test {
namespace {

// Each axis is checked on its own, so a failure names the one that is off. The tolerance is
// absolute; callers with larger rounding error pass a wider one.
void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(Bezier, ArcEndsAreExactAndMatchesTheCurveOfItsThreePoints) {
    BezierData arc;
    arc.SetData({0, 0, 0}, {1, 4, 0}, {2, 0, 3});
    // Parameters outside 0 to 1 are held at the arc's ends, whereas the curve utility in the next
    // test runs on past its last point.
    EXPECT_EQ(arc.Lerp(-1), arc.p0);
    EXPECT_EQ(arc.Lerp(1), arc.p2);
    EXPECT_EQ(arc.Lerp(2), arc.p2);
    // At t = 0.5 the three points weigh 1/4, 1/2 and 1/4, so y is 4 / 2 = 2 and z is 3 / 4 = 0.75.
    ExpectNear({1, 2, 0.75f}, arc.Lerp(0.5f));

    std::vector<Vector3> three{arc.p0, arc.p1, arc.p2};
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) ExpectNear(arc.Lerp(t), BezierCurveUtil::GetPos(three, t));
}

TEST(Bezier, CurveThroughFewPointsAndBeyondItsEnds) {
    // A curve needs at least two points: with one, the result is zero rather than that point.
    EXPECT_EQ(BezierCurveUtil::GetPos(std::vector<Vector3>{}, 0.5f), Vector3::zero());
    EXPECT_EQ(BezierCurveUtil::GetPos(std::vector<Vector3>{{5, 5, 5}}, 0.5f), Vector3::zero());
    std::vector<Vector3> line{{0, 0, 0}, {10, 0, -4}};
    ExpectNear({3, 0, -1.2f}, BezierCurveUtil::GetPos(line, 0.3f));
    ExpectNear({15, 0, -6}, BezierCurveUtil::GetPos(line, 1.5f));  // not clamped
    // Five points: the binomial weights 1 4 6 4 1 at t = 0.5 are 1/16, 4/16, 6/16 ...
    std::vector<Vector3> five{{0, 0, 0}, {0, 16, 0}, {0, 0, 0}, {0, 16, 0}, {16, 0, 0}};
    // x is 16 * 1/16 = 1; y is 16 * 4/16 taken twice = 8.
    ExpectNear({1, 8, 0}, BezierCurveUtil::GetPos(five, 0.5f));
    // The scratch list is static and outlives the call, so it must hold just this curve's points
    // and none from earlier ones.
    EXPECT_EQ(BezierCurveUtil::tmpPoss.size(), 5u);
}

TEST(Motion, StepsVelocityUnderBothAccelerations) {
    MotionUtils motion;
    motion.speedVec = {0, 4, 0};
    motion.gravityVec = {0, -9.8f, 0};
    // The step is v * t + a * t * t / 2: 4 * 0.5 - 9.8 * 0.125 = 0.775. The speed then drops by
    // 4.9 to -0.9.
    ExpectNear({0, 0.775f, 0}, motion.Update(0.5f));
    ExpectNear({0, -0.9f, 0}, motion.speedVec);
    motion.accSpeedVec = {2, 0, 0};
    // This step starts from the speed the first one left, so the order of the two updates matters.
    ExpectNear({1, -0.9f - 4.9f, 0}, motion.Update(1), 1e-4f);
    motion.Clear();
    EXPECT_EQ(motion.speedVec, Vector3::zero());
    EXPECT_EQ(motion.accSpeedVec, Vector3::zero());
    EXPECT_EQ(motion.gravityVec, Vector3::zero());
}

TEST_F(BattleTest, TweenedProgressEasesToOneAndStopsWhereItIs) {
    TTweenMoveUtil quad;
    quad.Start(5, 1.0f);  // quadratic ease-in
    Frames(25, 0.02);     // half a second
    // The margin allows for a frame more or less: 0.52 squared is 0.27, still within 0.03.
    EXPECT_NEAR(quad.t, 0.25f, 0.03f);
    Frames(30, 0.02);
    EXPECT_EQ(quad.t, 1.0f);
    EXPECT_FALSE(quad.tween) << "a completed tween is let go";

    TTweenMoveUtil linear;
    linear.Start(1, 1.0f);
    Frames(20, 0.02);
    linear.Stop();
    float stopped = linear.t;
    EXPECT_GT(stopped, 0.3f);
    Frames(20, 0.02);
    EXPECT_EQ(linear.t, stopped);
    EXPECT_FALSE(linear.tween);

    linear.Start(1, 1.0f);
    EXPECT_EQ(linear.t, 0.0f) << "a restart begins at zero";
    // Start puts a new tween in the field, so the old one is held here to be checked afterwards.
    Ref<Tweener> first = linear.tween;
    linear.Start(8, 1.0f);
    EXPECT_FALSE(first->IsActive()) << "a restart kills the running tween";
}

TEST_F(BattleTest, BezierFlightArrivesAndReportsOnce) {
    auto thrown = SceneObject::Create("Thrown");
    auto& flight = thrown->AddComponent<MoveByBezier>();
    EXPECT_FALSE(flight.enabled()) << "idle until it goes";
    flight.startPos = {0, 0, 0};
    flight.desPos = {10, 0, 0};
    flight.height = 3;
    flight.totalTime = 1;
    flight.isLookForDir = true;
    int calls = 0;
    flight.fnComplete = [&](MoveByBezier* done) {
        ++calls;
        EXPECT_EQ(done, &flight);
    };
    flight.Go();
    Frames(25, 0.02);
    ExpectNear({5, 3, 0}, thrown->transform().position(), 1e-3f);  // the top, height above the middle
    // The path is level at its top, so the facing is purely along x only around this moment.
    EXPECT_NEAR(thrown->transform().forward().x, 1, 1e-3);
    Frames(30, 0.02);
    EXPECT_EQ(thrown->transform().position(), Vector3(10, 0, 0));
    // The extra frames after arrival must not call back again.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(flight.enabled());

    auto kept = SceneObject::Create("Kept");
    auto& open = kept->AddComponent<MoveByBezier>();
    open.desPos = {0, 0, 4};
    open.totalTime = 0;  // arrives at once rather than dividing by zero
    open.Go();
    Frames(2, 0.02);
    EXPECT_EQ(kept->transform().position(), Vector3(0, 0, 4));
    EXPECT_TRUE(open.enabled()) << "without a callback it stays on at the end";
}

}  // namespace
}  // namespace mavo::test
