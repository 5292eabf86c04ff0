// The gravity tween over frames: linear across, eased up and down, the end callbacks, and
// the arrays it refuses.

#include "widget_game.h"

namespace mavo::testing {
namespace {

using GravityTest = WidgetGame;

// Play fills two parallel lists, one time per point, and clears them first so that a replay does
// not append to the earlier path. Pos joins the coordinates into one string for exact comparison.
constexpr const char* kSetUp = R"(
    mover = Engine.SceneObject("Mover")
    tween = mover:AddComponent(TypeOf(UITweenGravity))
    tween.target = mover
    ended = 0
    EventDelegate.Add(tween.fnPlayEnd, function() ended = ended + 1 end)
    function Play(points, times)
        tween.paths:Clear(); tween.useTs:Clear()
        for _, p in ipairs(points) do tween.paths:Add(Engine.Vector3(p[1], p[2], p[3])) end
        for _, t in ipairs(times) do tween.useTs:Add(t) end
        tween:Play()
    end
    function Pos() local p = mover.transform.localPosition; return p.x .. "," .. p.y .. "," .. p.z end
)";

TEST_F(GravityTest, ARisingSegmentEasesUpAndEndsAtItsLastPoint) {
    Run(kSetUp);
    Run(R"(Play({{0, 0, 0}, {100, 100, 0}}, {1, 1}))");
    // x is linear and reaches 23.33, while y follows the square root of the time share and is
    // already at about 48.3.
    Frames(7);  // 0.2333 s
    Frames(0);
    double u = 7.0 / 30;
    EXPECT_NEAR(std::stod(Text("mover.transform.localPosition.x")), 100 * u, 0.01);
    EXPECT_NEAR(std::stod(Text("mover.transform.localPosition.y")), 100 * std::sqrt(u), 0.01);
    // Together 32 frames make 1.067 s, just past the one-second segment.
    Frames(25);
    Run(R"(
        expectEq("100,100,0", Pos())
        expectEq(1, ended)
        expectEq(false, tween.enabled)
        expectEq(-1, tween.m_currIndex)
    )");
}

TEST_F(GravityTest, AFallingSegmentAccelerates) {
    Run(kSetUp);
    Run(R"(Play({{0, 100, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 1, 0}))");
    Frames(15);
    // Half a second into the fall the drop is the square of the time share: 100 * (1 - 0.25) = 75.
    EXPECT_NEAR(std::stod(Text("mover.transform.localPosition.y")), 75, 0.01);
}

TEST_F(GravityTest, ZeroDurationsStillFinishAndCallBack) {
    Run(kSetUp);
    Run(R"(Play({{0, 0, 0}, {5, 0, 0}, {9, 0, 0}}, {0, -1, 0}))");
    Frames(3);
    Run(R"(expectEq("9,0,0", Pos()); expectEq(1, ended))");
}

TEST_F(GravityTest, AnEndCallbackMayPlayTheTweenAgain) {
    Run(kSetUp);
    // This callback runs after the counting one, so it sees ended as 1, 2, then 3 and replays
    // twice. It enables the tween again because a finished run switches it off.
    Run(R"(
        EventDelegate.Add(tween.fnPlayEnd, function()
            if ended < 3 then
                tween.enabled = true
                tween:Play()
            end
        end)
        Play({{0, 0, 0}, {5, 0, 0}}, {0.1, 0.1})
    )");
    Frames(30);
    Run(R"(
        expectEq(3, ended, "each replay reached its end")
        expectEq(false, tween.enabled, "the last run switched the tween off")
    )");
}

TEST_F(GravityTest, MismatchedArraysDoNotStartAndAreLogged) {
    Run(kSetUp);
    // Three points with two times do not match. Ten frames pass to show that the error is logged
    // once, not per frame.
    Run(R"(Play({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, 1}))");
    Frames(10);
    Run(R"(expectEq("0,0,0", Pos()); expectEq(-1, tween.m_currIndex))");
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "UITweenGravity With Error Params!!"), 1);
}

}  // namespace
}  // namespace mavo::testing
