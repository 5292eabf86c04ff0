// The fight facade from scripts: interrupting, pausing, re-keying and the registry of
// spawned models, on fighters of a booted host.

#include <gtest/gtest.h>

#include "battle/game_scene_mgr.h"
#include "battle_world.h"
#include "character/fight_character.h"
#include "character/things_container.h"

namespace mavo::testing {
namespace {

// Calls the fight facade from Lua, as the game's scripts do, and checks the result on both sides:
// through notices and values the scripts can read, and through the fighter registry of
// ThingsContainer in C++. The ids handed to the facade decide whom a call reaches, so the tests
// use several fighters and look at the ones that must stay untouched too. Reading the notices also
// empties them, so each check sees only what the call before it caused.
TEST_F(BattleWorld, TheFacadeInterruptsAndPausesEveryFighterButTheFiltered) {
    Lua("Fighter(1) Fighter(2) Cast(1, 9) Cast(2, 9)");
    // The list names who is spared: fighter 2 goes on casting and only 1 reports a stop.
    Lua("GameSceneMgr.SetInterruptSkill({2})");
    EXPECT_EQ(Notices(), "STOP:1");
    Lua("GameSceneMgr.SetSkillPause(true, {1})");
    EXPECT_EQ(LuaText("tostring(SceneCharacterInfoToLua.GetFightCharacter(1).isPause)"), "false");
    EXPECT_EQ(LuaText("tostring(SceneCharacterInfoToLua.GetFightCharacter(2).isPause)"), "true");
    // Interrupting a single fighter also lifts its pause, as the last check shows. No fighter has
    // the id 99, and that call sends nothing.
    Lua("GameSceneMgr.InterruptFightRoleSkill(2) GameSceneMgr.InterruptFightRoleSkill(99)");
    EXPECT_EQ(Notices(), "STOP:2");
    EXPECT_EQ(LuaText("tostring(SceneCharacterInfoToLua.GetFightCharacter(2).isPause)"), "false");
}

TEST_F(BattleWorld, ReKeyingAFighterMovesItInTheRegistryAndTellsTheScripts) {
    // The handler notes the new id in a global, cleared before the second call, so a notice for
    // the unknown fighter 77 would show up.
    Lua(R"(
        Fighter(3)
        local info = CCharacterInfo_Fight()
        info.id = 9 info.slot = 4
        Handlers = { NEW_CHARACTER_ENTER_VIEW = function(id) entered = id end }
        GameSceneMgr.UpdateFightCharacterInfo(3, info)
        expectEq(9, entered, "the scripts hear of the new id")
        entered = nil
        GameSceneMgr.UpdateFightCharacterInfo(77, info)
        expectEq(nil, entered, "an unknown fighter changes nothing")
    )");
    ThingsContainer* things = ThingsContainer::Current();
    ASSERT_NE(things->GetFightRole(9), nullptr);
    EXPECT_EQ(things->GetFightRole(3), nullptr);
    // The object is renamed from the new info, slot 4 and id 9, so the name shows that the info
    // reached the fighter as well as the registry.
    EXPECT_EQ(things->GetFightRole(9)->sceneObject().name(), "slot:4id:9");
    // Only the fighters that are not found are logged: 9 is reached under its new id, 6 does not
    // exist.
    Lua("GameSceneMgr.AddCharactersRenderQ(true, {9, 6})");
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Info, "AddCharactersRenderQ_获取不到角色_id:6"), 1);
    EXPECT_EQ(CountLogLines(logs_, LogLevel::Info, "AddCharactersRenderQ_获取不到角色_id:9"), 0);
}

// A fighter re-keyed onto an id that another fighter holds takes its place: the holder leaves
// the scene with its remove notice rather than staying there with no entry to reach it by.
TEST_F(BattleWorld, ReKeyingOntoATakenIdRemovesTheFighterThatHeldIt) {
    // The first TakeNotices drops what the spawning sent. In the last call the holder of id 9 is
    // the fighter itself, which must not be taken for a rival and removed.
    Lua(R"(
        Fighter(3) Fighter(9, 1, 4, 0)
        TakeNotices()
        local info = CCharacterInfo_Fight()
        info.id = 9 info.slot = 4
        GameSceneMgr.UpdateFightCharacterInfo(3, info)
        expectEq("REMOVE_CHARACTER_FROM_SCENE:9", TakeNotices(), "the holder of the id leaves")
        GameSceneMgr.UpdateFightCharacterInfo(9, info)
        expectEq("", TakeNotices(), "re-keying onto its own id removes nobody")
    )");
    ThingsContainer* things = ThingsContainer::Current();
    ASSERT_NE(things->GetFightRole(9), nullptr);
    EXPECT_EQ(things->GetFightRole(9)->sceneObject().name(), "slot:4id:9");
    EXPECT_EQ(things->GetFightRole(3), nullptr);
    // The registry cannot show a fighter that was left behind without an entry, so the fighters
    // are counted among the scene objects themselves.
    Transform& root = things->thingContainer()->transform();
    int fighters = 0;
    for (int i = 0; i < root.childCount(); ++i)
        fighters += root.GetChild(i).sceneObject().GetComponent<FightCharacter>() != nullptr ? 1 : 0;
    EXPECT_EQ(fighters, 1) << "the scene holds the re-keyed fighter only";
}

TEST_F(BattleWorld, SpawnedModelsDieWithTheirRegistry) {
    // The ids are 2^31 and 2^31 + 1, above the largest signed 32-bit number, so they must stay
    // unsigned all the way from Lua. A model may already be destroyed or only marked dead, and
    // either counts as gone. The lengths of record 2 add up to 0.5, hence 3.5.
    Lua(R"(
        a, b = Fighter(2147483648), Fighter(2147483649)
        GameSceneMgr.SaveListInEventCreateModel(a)
        GameSceneMgr.SaveListInEventCreateModel(b)
        GameSceneMgr.ClearListInEventCreateModel(a)
        expectEq(true, IsNull(a) or a.isDead, "the live model dies at once")
        expectEq(false, IsNull(b) or b.isDead, "the other stays")
        GameSceneMgr.ClearListInEventCreateModel(nil)
        expectEq(true, IsNull(b) or b.isDead, "no model: every registered one dies")
        expectEq(3.5, GameSceneMgr.GetSkillActTotalTime(2) + 3, "the sum of the section lengths")
        expectError("no skill action record 4242", function() GameSceneMgr.GetSkillActTotalTime(4242) end)
    )");
    // The registry is static and outlives the fight, so entries left here would point at dead
    // models.
    EXPECT_TRUE(GameSceneMgr::dicEventCreateModel.empty());
}

}  // namespace
}  // namespace mavo::testing
