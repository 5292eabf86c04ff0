// Casts of every movement, bullet and camera record, stops, pauses, kills and clears at
// random, between frames and from inside the handlers of every notice (a bullet's end report
// among them), on fixed seeds: nothing fails and nothing outlives its cast.

#include "battle/bullet_thing.h"
#include "moves_fixture.h"

namespace mavo::testing {
namespace {

TEST_F(MovesTest, ASeededScriptOfCastsStopsPausesKillsAndClearsRunsClean) {
    for (int seed : {3, 11, 29}) {
        Lua("math.randomseed(" + std::to_string(seed) + ")" + R"(
            local ids = { 1, 2, 3, 4 }
            local records = { 9301, 9302, 9303, 9304, 9305, 9306, 9307, 9308, 9309, 9310, 9311, 9320, 9321,
                              9322, 9323, 9330, 9331, 9332, 9333, 9334 }
            local function Alive(id)
                local f = SceneCharacterInfoToLua.GetFightCharacter(id)
                if f ~= nil and not IsNull(f) and not f.isDead then return f end
            end
            local function Ensure(id) return Alive(id) or AddFighter(id, id % 2 + 1, id * 3 - 6, id % 2 * 4) end
            function RandomAct()
                local roll = math.random(100)
                local id = ids[math.random(#ids)]
                if roll <= 45 then
                    Ensure(id)
                    local other = ids[math.random(#ids)]
                    local target = Alive(other)
                    Cast(id, records[math.random(#records)], target and target.transform.position or V(0, Y0, 5),
                         V(math.random(-8, 8), Y0, math.random(-8, 8)), { other, ids[math.random(#ids)] },
                         math.random(0, 3))
                elseif roll <= 55 then
                    local f = Alive(id) if f then f.skillControl:TryInterruptSkill() end
                elseif roll <= 62 then
                    GameSceneMgr.SetSkillPause(math.random(2) == 1, { ids[math.random(#ids)] })
                elseif roll <= 68 then
                    GameSceneMgr.SetBulletsPause(math.random(2) == 1, {})
                elseif roll <= 72 then
                    GameSceneMgr.SetBulletsShow(math.random(2) == 1, {})
                elseif roll <= 78 then
                    local f = Alive(id) if f then f:DeadImmediately() end
                elseif roll <= 83 then
                    AppFacade.instance:SendNotification("SC_REMOVE_PLAYER_TO_SCENE", id)
                elseif roll <= 86 then
                    SceneCharacterInfoToLua.ClearAllCharacter()
                elseif roll <= 90 then
                    GameSceneMgr.SetInterruptSkill({})
                end
            end
            local function FromHandler() if math.random(100) <= 30 then RandomAct() end end
            Handlers = { FIGHT_HIT_EFFECT_START_DO_TO_LUA = FromHandler, FIGHT_SKILL_PLAY_END_NOTIFY = FromHandler,
                         FIGHT_SKILL_PLAY_STOP_NOTIFY = FromHandler }
            for _, id in ipairs(ids) do Ensure(id) end
        )");
        for (int frame = 0; frame < 150; ++frame) {
            Lua("for i = 1, math.random(0, 3) do RandomAct() end");
            Frames(1);
        }
        // Released, shown and left alone, every bullet ends within its life (a hidden bullet
        // neither plays nor ages) and every cast ends.
        Lua("Handlers = nil GameSceneMgr.SetBulletsPause(false, {}) GameSceneMgr.SetBulletsShow(true, {}) "
            "GameSceneMgr.SetSkillPause(false, {})");
        Frames(200);
        EXPECT_EQ(ThingsContainer::Current()->dicLocalBullets.Count(), 0) << "seed " << seed;
        Lua("SceneCharacterInfoToLua.ClearAllCharacter()");
        Frames(2);
        // The camera moves' and curve bullets' helper objects went with their events.
        EXPECT_EQ(Text("Engine.SceneObject.Find('transGO') == nil"), "true") << "seed " << seed;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
