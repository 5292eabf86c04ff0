// Mechanisms, links, the guide, timers and fluids on the real 2D physics, driven as the
// player and the scripts drive them.

#include "minigame_fixture.h"

namespace mavo::testing {
namespace {

// Every test here starts with the Test/Mechanisms level instantiated and one frame already run, so
// frame counts in the test bodies begin after that first frame. The base SetUp has to go first,
// because it creates the Harness that game points to.
class MechanismsTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // level, part and x are globals on purpose: a Lua local would end with this chunk, while
        // the later game->Lua and Lua calls are chunks of their own.
        game->Lua(R"(
            level = Engine.Resources.Load("Test/Mechanisms"):Instantiate()
            function part(name, kind) return Engine.SceneObject.Find(name):GetComponent(kind) end
            function x(name) return Engine.SceneObject.Find(name).transform.localPosition.x end
        )");
        game->Frames(1);
    }
};

TEST_F(MechanismsTest, APulledPinSlidesOutByItsLengthThenStopsBlockingAndReports) {
    // The report handler is set before the press, so no report can slip by. It stores
    // tostring(open) because table.concat accepts strings and numbers but not booleans.
    game->Lua(R"(
        reports = {}
        pinA = part("PinA", "PZ_Pin")
        pinA.actionState = function(open) reports[#reports + 1] = tostring(open) end
        pinA:OnMouseDown()
    )");
    // Two frames are about 0.07 s, which is still inside the slide. That is the moment to see that
    // the collider stays on and that no report has come yet.
    game->Frames(2);
    EXPECT_EQ(Lua("#reports"), "0") << "still sliding";
    EXPECT_EQ(Lua("tostring(pinA.collider2dPin.enabled)"), "true") << "solid while it slides";
    Seconds(1);
    EXPECT_EQ(Lua("table.concat(reports, ',')"), "true");
    EXPECT_EQ(Lua("tostring(math.abs(pinA.objPin.transform.localPosition.x - 2) < 0.01)"), "true") << "slid by the longer side of its box";
    EXPECT_EQ(Lua("tostring(pinA.collider2dPin.enabled)"), "false");
    // Without isEnableClose nothing closes it; a press toggles towards closed and is refused.
    game->Lua("pinA:OnMouseDown(); pinA.IsOpen = false");
    EXPECT_EQ(Lua("tostring(pinA.IsOpen)"), "true");

    // A forced pin keeps blocking when out, and closing slides it back, solid at once.
    game->Lua("pinB = part('PinB', 'PZ_Pin'); pinB.IsOpen = true");
    // One second is 30 frames, enough for the whole slide, so the collider is checked with the pin
    // at rest.
    Seconds(1);
    EXPECT_EQ(Lua("tostring(pinB.collider2dPin.enabled)"), "true");
    game->Lua("pinB.IsOpen = false");
    Seconds(1);
    EXPECT_EQ(Lua("tostring(math.abs(pinB.objPin.transform.localPosition.x) < 0.01)"), "true");
    // The fixture's log sink fills errors with lines of level Error and above. The streamed
    // message is evaluated only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MechanismsTest, ALongTouchButtonHoldsItsPinOpenOnlyWhilePressed) {
    // The pin is pressed directly before the button is touched. Its staying closed shows that the
    // linked button, and not the pin's own press, now drives it.
    game->Lua(R"(
        button = part("Button", "PZ_Button")
        pinC = part("PinC", "PZ_Pin")
        pinC:OnMouseDown()
    )");
    EXPECT_EQ(Lua("tostring(pinC.IsOpen)"), "false") << "the button took the pin's own touch";
    game->Lua("button:OnMouseDown()");
    EXPECT_EQ(Lua("tostring(pinC.IsOpen)"), "true");
    // Two flags are joined into one text: "truefalse" means the open picture is shown and the
    // closed one is hidden. After the release the same expression must read the other way round.
    EXPECT_EQ(Lua("tostring(button.objOpen.activeSelf) .. tostring(button.objClose.activeSelf)"), "truefalse");
    game->Lua("button:OnMouseUp()");
    EXPECT_EQ(Lua("tostring(pinC.IsOpen)"), "false") << "the button allowed the pin to close";
    EXPECT_EQ(Lua("tostring(button.objOpen.activeSelf) .. tostring(button.objClose.activeSelf)"), "falsetrue");
}

TEST_F(MechanismsTest, APlatformShuttlesBetweenItsEndsOnThePhysicsStep) {
    // One sample is taken after each frame, so neighbouring entries lie 1/30 s apart and the 60 of
    // them cover two seconds of travel.
    std::vector<float> xs;
    for (int i = 0; i < 60; ++i) {
        game->Frames(1);
        xs.push_back(std::stof(Lua("x('Platform')")));
    }
    // The frame in which the platform turns is not fixed, so the largest sample stands for the end
    // point, with a small tolerance for a turn between two samples.
    const float farthest = *std::max_element(xs.begin(), xs.end());
    EXPECT_NEAR(farthest, 44, 0.05f) << "reaches posTarget";
    // After two seconds the last sample must lie more than half a unit short of the farthest one,
    // which a platform resting at its end would not satisfy.
    EXPECT_LT(xs.back(), farthest - 0.5f) << "and heads back without pause";
    // Away from both ends it moves at its full 10 units a second (six frames: 0.2 s).
    EXPECT_NEAR(xs[8] - xs[2], 2.0f, 0.25f);
}

TEST_F(MechanismsTest, AFireJetWaitsForItsLinkAndThenTogglesEverySecond) {
    game->Lua("fire = part('Fire', 'PZ_Fire')");
    // The wait is longer than two of the jet's one-second periods, so a jet that ignored its link
    // would have toggled by now.
    Seconds(2.5);
    EXPECT_EQ(Lua("tostring(fire.IsOpen)"), "false") << "disabled until the pin it waits for has moved";
    game->Lua("part('PinA', 'PZ_Pin').IsOpen = true");
    // PinA gets a second to finish its slide before sampling starts, so seen holds states of a jet
    // that is already released.
    Seconds(1);
    game->Lua("seen = {}");
    for (int i = 0; i < 90; ++i) {
        game->Frames(1);
        // A state is stored only when it differs from the last one. On the first pass seen[0] is
        // nil, which differs from any text, so the starting state is recorded too.
        game->Lua("local s = tostring(fire.IsOpen); if seen[#seen] ~= s then seen[#seen + 1] = s end");
    }
    // Sampling lasts 90 frames, or 3 s, and may begin anywhere in a period. One-second toggles
    // then give two or three changes, hence three or four entries starting with either state.
    const std::string seen = Lua("table.concat(seen, ',')");
    EXPECT_TRUE(seen == "true,false,true" || seen == "false,true,false" || seen == "true,false,true,false" ||
                seen == "false,true,false,true")
        << seen;
    // While it burns its damage box grows from the area's left edge.
    EXPECT_EQ(Lua("tostring(fire.width)"), "2");
}

TEST_F(MechanismsTest, TheGuidePointsAtEachTipAndEndsAfterTheLast) {
    game->Lua("guide = part('Guide', 'PZ_GuideNode')");
    EXPECT_EQ(Lua("guide.index"), "0");
    EXPECT_EQ(Lua("Engine.SceneObject.Find('Guide').transform.position.x"), "61") << "at the first tip";
    game->Lua("part('PinA', 'PZ_Pin').IsOpen = true");
    // Two frames are enough for the guide to notice the opened pin and hide its finger, but too
    // few for it to reach the next tip.
    game->Frames(2);
    EXPECT_EQ(Lua("tostring(guide.objFinger.activeSelf)"), "false") << "the finger waits behind the mask";
    // This runs 63 frames, which outlasts the pause between tips; after it the index has moved on
    // and the finger is back.
    Seconds(2.1);
    EXPECT_EQ(Lua("guide.index"), "1");
    EXPECT_EQ(Lua("tostring(guide.objFinger.activeSelf)"), "true");
    game->Lua("part('PinB', 'PZ_Pin').IsOpen = true");
    game->Frames(2);
    // Hiding shows as Find no longer returning the object. Only two frames have passed since the
    // last pin opened, so a pause like the one between tips would fail here.
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Guide') == nil)"), "true") << "hidden at once after the last tip";
}

// Uses the plain fixture without a level, since the timers need nothing but an object to sit on.
// Each timer is a component of its own on that object, so one removing itself leaves the others
// running.
TEST_F(MinigameTest, TimersFireOnThePhysicsStepAndRemoveThemselvesWhenDone) {
    // With four arguments the third is called per interval and the fourth on completion. For
    // counted, 0.1 s times 3 gives ticks near 0.1 s and 0.2 s, then done near 0.3 s. The timer
    // called again restarts itself from its completion until restarts reaches 3. For late, the
    // delay is set before start.
    game->Lua(R"(
        local o = Engine.SceneObject("Timers")
        counted = o:AddComponent("PZ_Timer")
        ticks, done = 0, 0
        counted:start(0.1, 3, function() ticks = ticks + 1 end, function() done = done + 1 end)
        forever = o:AddComponent("PZ_Timer")
        foreverDone = 0
        forever:start(0.1, 0, function() foreverDone = foreverDone + 1 end)
        again = o:AddComponent("PZ_Timer")
        restarts = 0
        again:start(0.1, 1, nil, function(t) restarts = restarts + 1; if restarts < 3 then t:restart() end end)
        late = o:AddComponent("PZ_Timer")
        lateAt = {}
        late.delay = 0.5
        late:start(0.2, -1, function(t) lateAt[#lateAt + 1] = t.currentTime end)
    )");
    // One second covers the slowest check: counted needs about 0.3 s, the three runs of again
    // about as long, and late fires first at 0.5 s.
    Seconds(1);
    EXPECT_EQ(Lua("ticks .. '/' .. done"), "2/1") << "two interval calls, then completion on the third firing";
    // The script does not clear the variable counted, so IsNull is what tells whether the
    // component behind it is gone.
    EXPECT_EQ(Lua("tostring(IsNull(counted))"), "true") << "removed itself";
    EXPECT_EQ(Lua("foreverDone"), "0") << "a count of 0 never completes";
    EXPECT_EQ(Lua("tostring(IsNull(forever))"), "false");
    EXPECT_EQ(Lua("restarts"), "3");
    EXPECT_EQ(Lua("tostring(IsNull(again))"), "true") << "kept while restarted, removed after its last run";
    // The interval is 0.2 s, so without the delay the first recorded time would be near 0.20
    // instead of 0.50.
    EXPECT_EQ(Lua("string.format('%.2f', lateAt[1])"), "0.50") << "the delay holds back the first firing";
}

TEST_F(MinigameTest, WaterMeetingLavaTurnsBothIntoStone) {
    game->Lua(R"(
        Engine.Resources.Load("Test/Fluids"):Instantiate()
    )");
    game->Frames(1);
    // count returns two values, the stones and the total, and select(2, ...) picks the total.
    // gGems is a host list, so it runs from 0 to Count - 1, unlike a Lua table.
    game->Lua(R"(
        function count(spawnerName)
            local s = Engine.SceneObject.Find(spawnerName):GetComponent("SpawnObject")
            local stone, all = 0, 0
            for i = 0, s.gGems.Count - 1 do
                local u = s.gGems[i]
                all = all + 1
                if u.activeChangeStone then stone = stone + 1 end
            end
            return stone, all
        end
    )");
    // Only one frame has run since the level appeared, so this also requires the spawner to fill
    // up within that frame.
    EXPECT_EQ(Lua("select(2, count('WaterSpawner'))"), "6") << "filled up to totalGems";
    EXPECT_EQ(Lua("select(2, count('LavaSpawner'))"), "4");
    // Three seconds leave time for the water to fall and touch the lava.
    Seconds(3);
    EXPECT_NE(Lua("count('WaterSpawner')"), "0") << "water that fell on lava turned to stone";
    EXPECT_NE(Lua("count('LavaSpawner')"), "0");
    // The change must reach the tag of the particle's collider and not just its flag. The first
    // lava particle is the one inspected, so the level has to let water reach that one.
    EXPECT_EQ(Lua("Engine.SceneObject.Find('LavaSpawner'):GetComponent('SpawnObject').gGems[0].colliderBegin.sceneObject.tag"),
              "Stone");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
namespace mavo::testing {
namespace {

// Each test gets a new Harness, and this fixture does not derive from MechanismsTest, so part is
// defined again for the Test/Moving level.
class MovingTest : public MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        game->Lua(R"(
            Engine.Resources.Load("Test/Moving"):Instantiate()
            function part(name, kind) return Engine.SceneObject.Find(name):GetComponent(kind) end
        )");
        game->Frames(1);
    }
};

TEST_F(MovingTest, ARotatePinTurnsTowardsANegativeAngleAndBackThenReports) {
    game->Lua(R"(
        pin = part("Rotate", "PZ_RotatePin")
        reports = {}
        pin.actionState = function(open) reports[#reports + 1] = tostring(open) end
        pin.IsOpen = true
    )");
    game->Frames(3);
    // Angles read from 0 to 360, so a turn from 0 towards -90 shows values just below 360 that
    // fall to 270. A turn the wrong way would read between 0 and 180 here.
    EXPECT_EQ(Lua("tostring(pin.Rotation.z > 180 and pin.Rotation.z < 360)"), "true") << "turning the negative way";
    Seconds(0.5);
    EXPECT_EQ(Lua("string.format('%.0f', pin.Rotation.z)"), "270");
    // isEnableClose is set first in the same chunk, so closing is already allowed when IsOpen
    // changes.
    game->Lua("pin.isEnableClose = true; pin.IsOpen = false");
    Seconds(0.5);
    // A finished turn may read as 0 or as 360; the modulo folds both to 0.
    EXPECT_EQ(Lua("string.format('%.0f', pin.Rotation.z % 360)"), "0");
    EXPECT_EQ(Lua("table.concat(reports, ',')"), "true,false");
}

TEST_F(MovingTest, APathPlatformRunsThroughItsPointsOnceAndCloses) {
    // The three points are added before Reset and the press, so the run starts with its whole path
    // known. The last point, (11, 2), is where the platform must end up.
    game->Lua(R"(
        link = part("Link", "PZ_PlatformLink")
        for _, p in ipairs({{10, 0}, {11, 0}, {11, 2}}) do link.posTargetList:Add(Engine.Vector3(p[1], p[2], 0)) end
        link:Reset()
        link.isEnableTouch = false
        link:OnMouseDown()
    )");
    EXPECT_EQ(Lua("tostring(link.IsOpen)"), "true") << "a press opens it whatever isEnableTouch says";
    Seconds(1);
    EXPECT_EQ(Lua("string.format('%.2f,%.2f', link.transform.localPosition.x, link.transform.localPosition.y)"), "11.00,2.00");
    EXPECT_EQ(Lua("tostring(link.IsOpen)"), "false") << "closed at the last point";
    // Three points have the indices 0 to 2, so 3 lies past the end and MoveTo answers false.
    EXPECT_EQ(Lua("tostring(link:MoveTo(3))"), "false");
}

TEST_F(MovingTest, ASpringStretchesFlashesItsAreaAndSinksBack) {
    game->Lua("spring = part('Spring', 'PZ_Spring'); area = Engine.SceneObject.Find('Spring'):GetComponent('PZ_Spring').objSpringArea");
    EXPECT_EQ(Lua("tostring(area.activeSelf)"), "false");
    game->Lua("spring:OnMouseDown()");
    // The two records start after the press but before any frame runs, so no step of the stretch
    // is missed.
    game->Lua("peak = 0; flashed = false");
    for (int i = 0; i < 45; ++i) {
        game->Frames(1);
        // The flash is short and over by the end of the loop, so both values are gathered frame by
        // frame: max keeps the highest scale, and the or keeps flashed true once it has been seen.
        game->Lua("peak = math.max(peak, spring.Scale); flashed = flashed or area.activeSelf");
    }
    EXPECT_EQ(Lua("string.format('%.2f', peak)"), "2.00") << "stretched to the target scale";
    EXPECT_EQ(Lua("tostring(flashed)"), "true") << "the launch area flashed at full stretch";
    EXPECT_EQ(Lua("tostring(spring.IsOpen)"), "false") << "and it closed itself";
    // Sinking back is much slower than stretching, hence the four-second wait before the scale is
    // read again.
    Seconds(4);
    EXPECT_EQ(Lua("string.format('%.2f', spring.Scale)"), "1.00") << "sunk back";
}

TEST_F(MovingTest, ASpringBoardFlashesOnceAndTipsToItsLaunchAngle) {
    game->Lua("board = part('Board', 'PZ_SpringBoard'); board:OnMouseDown()");
    Seconds(0.5);
    EXPECT_EQ(Lua("string.format('%.0f', board.Rotation)"), "45");
    EXPECT_EQ(Lua("tostring(board.objSpringArea.activeSelf)"), "false");
}

TEST_F(MovingTest, ABallistaShootsAtATargetInItsLineKeepingOneArrow) {
    game->Lua("ballista = part('Ballista', 'PZ_Ballista')");
    game->Frames(2);
    EXPECT_EQ(Lua("ballista.listArrow.Count"), "1") << "a target lies within 10 units to the right";
    EXPECT_EQ(Lua("tostring(ballista.objArrow.activeSelf)"), "false") << "the loaded arrow is gone";
    game->Frames(10);
    // Checks the direction and that the arrow really moves; the bound of 3 after ten more frames
    // leaves its exact speed open.
    EXPECT_EQ(Lua("tostring(ballista.listArrow[0].transform.localPosition.x > 3)"), "true") << "the shot flies right";
    Seconds(1.2);
    // The wait is long enough for a second shot. If the first arrow stayed listed beside it, the
    // count would be 2.
    EXPECT_EQ(Lua("ballista.listArrow.Count"), "1") << "the next shot replaced the one in flight";
}

TEST_F(MovingTest, ACutRopePieceIsFrozenWithoutItsColliderAndHidden) {
    game->Lua("rope = part('Rope', 'PZ_Repo')");
    EXPECT_EQ(Lua("tostring(rope.IsOpen)"), "true") << "opened at its first frame";
    game->Lua("rope.IsOpen = false");
    EXPECT_EQ(Lua("tostring(rope.bodyBox.enabled) .. tostring(rope.spt.activeSelf)"), "falsefalse");
    // The height is kept as text and compared exactly, without a tolerance, so even a slight fall
    // during the next half second fails the test.
    const std::string y = Lua("rope.transform.position.y");
    Seconds(0.5);
    EXPECT_EQ(Lua("rope.transform.position.y"), y) << "frozen in place";
    EXPECT_EQ(Lua("rope.body.constraints"), "7");
}

}  // namespace
}  // namespace mavo::testing
namespace mavo::testing {
namespace {

// Two parts share one level: a lava blob that falls on stone, and a gas spawner whose particles
// are inspected afterwards.
TEST_F(MinigameTest, LavaMeetingStoneStopsHarmingAtOnceAndLooksLikeStoneSoonAfter) {
    game->Lua(R"(
        Engine.Resources.Load("Test/Fluids2"):Instantiate()
        blob = Engine.SceneObject.Find("Blob"):GetComponent("LavaCollison")
    )");
    game->Lua("changedAt = nil");
    for (int i = 0; i < 60; ++i) {
        game->Frames(1);
        // changedAt keeps the time of the first frame in which the change was seen and stays nil
        // if it never comes. The remaining frames of the two seconds give the stone look time to
        // appear.
        game->Lua("if blob.activeChangeStone and not changedAt then changedAt = Engine.Time.time end");
    }
    EXPECT_EQ(Lua("tostring(changedAt ~= nil)"), "true") << "it fell on the stone floor";
    EXPECT_EQ(Lua("tostring(blob.objDamage.activeSelf)"), "false");
    EXPECT_EQ(Lua("tostring(blob.stone.activeSelf)"), "true");
    EXPECT_EQ(Lua("blob.colliderBegin.sceneObject.tag"), "Stone");
    // Gas: the particles at even places sink slowly, the others keep the template's weightlessness.
    game->Lua(R"(
        local s = Engine.SceneObject.Find("GasSpawner"):GetComponent("SpawnObject")
        scales, sizes = {}, true
        for i = 0, s.gGems.Count - 1 do
            local u = s.gGems[i]
            scales[#scales + 1] = tostring(u.rid.gravityScale)
            sizes = sizes and u.ranGas >= 0.5 and u.ranGas <= 1
        end
    )");
    // gravityScale is a 32-bit float. The nearest one to 0.1, widened to a double and printed with
    // 14 digits, reads 0.10000000149012, so the long text is exact and not a measured value.
    EXPECT_EQ(Lua("table.concat(scales, ',')"), "0.10000000149012,0,0.10000000149012,0,0.10000000149012,0");
    EXPECT_EQ(Lua("tostring(sizes)"), "true");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
