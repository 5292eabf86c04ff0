// Bullets shot by a cast: when each one leaves, where it flies, how long it lives, and the one
// end report each makes to the scripts.

#include "battle/bullet_thing.h"
#include "character/fight_character.h"
#include "moves_fixture.h"

namespace mavo::testing {
namespace {

class BulletsTest : public MovesTest {
protected:
    static int LiveBullets() {
        ThingsContainer* things = ThingsContainer::Current();
        int count = 0;
        for (const Handle<Object>& entry : things->dicLocalBullets.Values()) count += entry.Get() ? 1 : 0;
        return count;
    }
};

TEST_F(BulletsTest, ShotsFollowTheirDelaysTargetByTargetAndEachBulletReportsOnceWhenItsRecordEnds) {
    Lua("AddFighter(1, 1, 0, 0) AddFighter(5, 2, 6, 0) AddFighter(6, 2, 6, 4)");
    Lua("Cast(1, 9320, Pos(5), Pos(5), {5, 6})");
    // Frames (of 1/30 s) in which a new bullet appeared.
    std::vector<int> shots;
    int made = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        const int total = static_cast<int>(ThingsContainer::Current()->maxLocalId) - 10;
        for (; made < total; ++made) shots.push_back(frame);
    }
    // At target 5 bullets at 0.1 and 0.5 s; target 6 begins at 0.6, with bullets at 1.0 and 1.4:
    // in steps of 0.033 s, the 4th, 17th, 33rd and 46th.
    const std::vector<int> expected{4, 17, 33, 46};
    ASSERT_EQ(shots.size(), expected.size());
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], expected[i], 1) << i;

    // Each flies 6 units at 10 per second and ends when it arrives.
    ASSERT_GT(FramesUntil("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA') == 4", 60), 0);
    Frames(10);
    EXPECT_EQ(Text("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA')"), "4");
    EXPECT_EQ(LiveBullets(), 0);
    Lua(R"(
        local hits = {}
        for _, notice in ipairs(Notices) do
            if notice.name == "FIGHT_HIT_EFFECT_START_DO_TO_LUA" then hits[#hits + 1] = notice end
        end
        for i, target in ipairs({5, 5, 6, 6}) do
            expectEq(1, hits[i].launchId, "launcher")
            expectEq(9320, hits[i].skillId, "the shooting cast's skill")
            expectEq(target, hits[i].targetId, "target")
        end
    )");
}

TEST_F(BulletsTest, WithoutTargetsOneSeriesFliesToTheCastsTargetPointOnTheGround) {
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9320, V(0, 3, 6))");
    // Shot in the 4th frame from a muzzle 1 above the fighter toward the ground under the
    // target point, 6.08 units away; from the next frame on the bullet steps 0.33 units a
    // frame, 18 times, and in the 19th finds itself within a step of the point and ends.
    const int frames = FramesUntil("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA') == 1", 60);
    EXPECT_NEAR(frames, 4 + 1 + 19, 1);
    ASSERT_GT(FramesUntil("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA') == 2", 60), 0);
    Lua(R"(
        for _, n in ipairs(Notices) do
            if n.name == "FIGHT_HIT_EFFECT_START_DO_TO_LUA" then expectEq(0, n.targetId, "no target") end
        end
    )");
}

TEST_F(BulletsTest, ABulletWhoseRecordAndLifeEndInOneFrameReportsOnce) {
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9321, V(0, Y0, 5))");
    const int frames = FramesUntil("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA') >= 1", 30);
    EXPECT_EQ(frames, 14);
    Frames(5);
    EXPECT_EQ(Text("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA')"), "1");
    EXPECT_EQ(LiveBullets(), 0);
}

TEST_F(BulletsTest, ABulletWithoutConfiguredLifeLivesItsRecordAndOneSecondAndAPausedOneKeepsItsLife) {
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9322, V(0, Y0, 5))");
    Frames(1);
    ASSERT_EQ(LiveBullets(), 1);
    auto* bullet =
        dynamic_cast<BulletThing*>(ThingsContainer::Current()->dicLocalBullets.Values().front().Get());
    ASSERT_NE(bullet, nullptr);
    // 0.5 + 0.7 s of record, plus 1 s; one frame has passed.
    EXPECT_NEAR(bullet->lifeTime, 2.2 - 1.0 / 30, 1e-3);
    ThingsContainer::Current()->SetBulletsPause(true);
    Frames(10);
    EXPECT_NEAR(bullet->lifeTime, 2.2 - 1.0 / 30, 1e-3);
    ThingsContainer::Current()->SetBulletsPause(false);
    // The record ends at 1.2 s and ends the bullet before its life does.
    const int frames = FramesUntil("Count('FIGHT_HIT_EFFECT_START_DO_TO_LUA') == 1", 60);
    EXPECT_NEAR(frames, 37, 2);
}

TEST_F(BulletsTest, AFightersEventsOnABulletsTimelineEndAtOnce) {
    Lua("AddFighter(1, 1, 0, 0) Cast(1, 9323, V(0, Y0, 5))");
    Frames(3);
    // The bullet's record shoots no bullets of its own and leaves the shooter's gravity alone.
    EXPECT_EQ(ThingsContainer::Current()->maxLocalId, 11u);
    EXPECT_FALSE(ThingsContainer::Current()->GetFightRole(1)->enableAutoGravity);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
