// The scene host's thing registry through its front door: scripts describe characters and
// send them to the scene host, then find, replace, re-key and remove them, while they listen
// to the notices of both ends of a character's life.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "character/character_constants.h"
#include "character/character_sound_control.h"
#include "character/dead_clear_control.h"
#include "character/fight_character.h"
#include "character/fighter_kinds.h"
#include "character/simple_character.h"
#include "character/state_control.h"
#include "character/things_container.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "harness.h"
#include "lua_checks.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "scene/base_scene_logic.h"
#include "scene/main_city_module.h"

namespace mavo::testing {
namespace {

// Boots a host with a MainCityModule and watches a character's life from two sides: events of the
// scene dispatcher collect in sceneEvents_, notifications to the scripts in the Lua table Notices.
// Tests send records in through the facade as scripts do, then look into the container that
// Things() returns. Reading either buffer empties it, so an expectation sees just what happened
// since the last read, and a test that does not care about earlier steps reads and drops them
// first.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = std::make_unique<Harness>();
        if (!AppFacade::instance()) mvc::Facade::Install(Make<AppFacade>());
        host_ = SceneObject::Create("MainCity");
        MainCityModule& module = host_->AddComponent<MainCityModule>();
        module.SetModuleName("MainCityModule");
        module.RegisterMediator();
        // A failed ASSERT in SetUp also keeps the test body from running, so the tests may use
        // Things() without checking it first.
        ASSERT_NE(Things(), nullptr);
        auto floor = SceneObject::Create("Floor");
        floor->SetLayer(LayerMask::NameToLayer("Ground"));
        // The box is 1 high, so a centre at -0.5 puts the floor's top at y = 0. The records made
        // by Fighter start at y = 3, above it.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>().SetSize({40, 1, 40});
        objects_.push_back(floor);
        BaseSceneLogic::sceneEventDispatcher().AddEventListener(
            "SceneLogic_Event_AddCharacter", UEventDispatcher::EventCallBack([this](const UEventData& e) {
                sceneEvents_ +=
                    "add:" + std::to_string(dynamic_cast<CCharacterInfo*>(e.data.AsObject())->id) + " ";
            }));
        // The add event carries the record object, the remove event just the id as a number. That
        // is why a removal can be reported even for an id that has no character.
        BaseSceneLogic::sceneEventDispatcher().AddEventListener(
            "SceneLogic_Event_RemoveCharacter", UEventDispatcher::EventCallBack([this](const UEventData& e) {
                sceneEvents_ += "remove:" + std::to_string(e.data.ToInt()) + " ";
            }));
        // The script side of the fixture. Replacing LuaFacade.fnNotification records each
        // notification as name:body, and TakeNotices joins them with spaces and starts a new
        // table. Fighter fills what a test leaves out: Fighter(5) is a record of type 1 in slot 7
        // at (0, 3, 0) with speed 4.
        game_->Lua(std::string(kLuaChecks) + R"(
            Notices = {}
            LuaFacade.fnNotification = function(name, body)
                Notices[#Notices + 1] = name .. ":" .. tostring(body)
            end
            function TakeNotices()
                local text = table.concat(Notices, " ")
                Notices = {}
                return text
            end
            function Fighter(id, type, x, z)
                local info = CCharacterInfo_Fight()
                info.id = id
                info.type = type or 1
                info.slot = 7
                info.pos = Engine.Vector3(x or 0, 3, z or 0)
                info.moveSpeed = 4
                return info
            end
            function Add(info) AppFacade.instance:SendNotification("SC_ADD_PLAYER_TO_SCENE_FROM_LUA", info) end
            function Remove(id) AppFacade.instance:SendNotification("SC_REMOVE_PLAYER_TO_SCENE", id) end
        )");
    }
    // Clearing announces each removal to the scripts, so it runs here, while game_ is still alive.
    // The container can be missing if SetUp stopped early.
    void TearDown() override {
        if (ThingsContainer* things = Things()) things->ClearAllCharacter();
    }

    static ThingsContainer* Things() { return ThingsContainer::Current(); }
    std::string Notices() { return game_->LuaText("TakeNotices()"); }
    // Hands out the collected text and leaves an empty string behind in one step.
    std::string SceneEvents() { return std::exchange(sceneEvents_, {}); }

    std::unique_ptr<Harness> game_;
    Ref<SceneObject> host_;
    // Holds the references to the scene objects a test lays out; the demo test empties it to do
    // without this floor.
    std::vector<Ref<SceneObject>> objects_;
    std::string sceneEvents_;
};

TEST_F(RegistryTest, RecordsStartWithTheirDefaults) {
    game_->Lua(R"(
        local plain, fight = CCharacterInfo(), CCharacterInfo_Fight()
        for _, info in ipairs({plain, fight}) do
            expectEq(2.5, info.headY, "headY")
            expectEq(1, info.baseScale, "baseScale")
            expectEq(true, info.limitNavArea, "limitNavArea")
            expectEq(4, info.lodLevel, "lodLevel")
            expectEq(Engine.LayerMask.NameToLayer("Character"), info.objLayer, "objLayer")
            expectEq(0, info.id, "id")
            expectEq(0, info.pos.x + info.pos.y + info.pos.z, "pos")
            expectEq(nil, info.tempData, "tempData")
        end
        expectEq(0, fight.effectBuffList.Count, "an empty buff list")
        expectEq(true, fight.showTitle, "showTitle")
        expectEq(0, fight.hp + fight.moveSpeed + fight.camp + fight.masterId, "numbers")
    )");
    EXPECT_EQ(EnumPlayerValueList::GetValueToId("HP"), 0u);
}

// EnumState.State_CantMove is bit 1, State_Dizziness bit 4 and State_JianSu 0x10000000, which the
// callback reports as 268435456. Setting a bit that is already set reports nothing, and raising
// CantMoveLevel sets bit 1 again after the script cleared it, hence the second 1=true. InitControl
// takes the callback either wrapped in Action_EnumState_bool or as a plain function.
TEST_F(RegistryTest, AScriptTakesOverAFightersStateChanges) {
    game_->Lua(R"(
        Add(Fighter(40, 1))
        local fighter = SceneCharacterInfoToLua.GetFightCharacter(40)
        local states = fighter.stateControl
        Changes = {}
        local record = function(state, value) Changes[#Changes + 1] = state .. "=" .. tostring(value) end
        states:InitControl(fighter, Action_EnumState_bool(record))
        states:SetState(EnumState.State_CantMove, true)
        states:SetState(EnumState.State_CantMove, true)
        states:SetState(EnumState.State_Dizziness, true)
        expectEq(false, states.canMove, "dizzy and rooted")
        expectEq(0x40000005, StateControl.CantMoveKey, "the bits that stop a move")
        states:SetState(EnumState.State_CantMove, false)
        -- The fighter's buff presentation writes through the same state bits.
        fighter.buffImpactControl.CantMoveLevel = 1
        expectEq("1=true 4=true 1=false 1=true", table.concat(Changes, " "), "each change once")
        -- A plain function serves as well.
        states:InitControl(fighter, record)
        states:SetState(EnumState.State_JianSu, true)
        expectEq("1=true 4=true 1=false 1=true 268435456=true", table.concat(Changes, " "))
    )");
    auto* fighter = dynamic_cast<FightCharacter*>(Things()->GetCharacter(40));
    ASSERT_NE(fighter, nullptr);
    // 1 + 4 + 0x10000000. Bits 1 and 4 were set before the second InitControl, so exchanging the
    // callback keeps the state.
    EXPECT_EQ(fighter->stateControl->baseState, 0x10000005u);
}

TEST_F(RegistryTest, TheRecordsTypeChoosesTheClassAndTheCharacterKeepsTheRecordItself) {
    // A record type and a test for the class it must produce. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Case {
        int type;
        bool (*isClass)(BaseCharacter*);
    };
    // The NpcCharacter row has to stay last: after the loop, id and Info still refer to it, and
    // the checks below count on that, as does the null entry at index 7.
    const Case cases[] = {
        {1, [](BaseCharacter* c) { return dynamic_cast<DummyCharacter*>(c) != nullptr; }},
        {2, [](BaseCharacter* c) { return dynamic_cast<DummyCharacter*>(c) != nullptr; }},
        {3, [](BaseCharacter* c) { return dynamic_cast<DummyCharacter*>(c) != nullptr; }},
        {31, [](BaseCharacter* c) { return dynamic_cast<DummyCharacter*>(c) != nullptr; }},
        {77, [](BaseCharacter* c) { return dynamic_cast<DummyCharacter*>(c) != nullptr; }},
        {30, [](BaseCharacter* c) { return dynamic_cast<FackeCharacter*>(c) != nullptr; }},
        {5, [](BaseCharacter* c) { return dynamic_cast<AirCharacter*>(c) != nullptr; }},
        {4, [](BaseCharacter* c) { return dynamic_cast<NpcCharacter*>(c) != nullptr; }},
    };
    uint32_t id = 10;
    for (const Case& c : cases) {
        // Raised before use, so the eight cases get the ids 11 to 18.
        ++id;
        game_->Lua("Info = Fighter(" + std::to_string(id) + ", " + std::to_string(c.type) + ") Add(Info)");
        BaseCharacter* character = Things()->GetCharacter(id);
        ASSERT_NE(character, nullptr) << c.type;
        EXPECT_TRUE(c.isClass(character)) << c.type;
        EXPECT_EQ(character->sceneObject().name(), "slot:7 id:" + std::to_string(id));
        EXPECT_EQ(character->sceneObject().layer(), LayerMask::NameToLayer("Character"));
        EXPECT_EQ(character->transform().parent(), &Things()->thingContainer()->transform());
        EXPECT_EQ(
            game_->LuaText("SceneCharacterInfoToLua.GetCharacterInfo(" + std::to_string(id) + ") == Info"),
            "true");
        // Both buffers are emptied in each round, so each round must yield exactly one event and
        // one notice.
        EXPECT_EQ(SceneEvents(), "add:" + std::to_string(id) + " ");
        EXPECT_EQ(Notices(), "NEW_CHARACTER_ENTER_VIEW:" + std::to_string(id));
    }
    // The scripts change their record later; the character reads the change.
    game_->Lua("Info.hp = 55");
    // Info is the script's name for the last record. Reading in C++ the 55 written by the script
    // shows that the character holds that same object and no copy.
    EXPECT_EQ(dynamic_cast<CCharacterInfo_Fight*>(Things()->GetCharacter(id)->info.Get())->hp, 55);

    // A non-player character registered under an id stays; the new record is dropped.
    game_->Lua("Add(Fighter(" + std::to_string(id) + ", 1))");
    EXPECT_TRUE(dynamic_cast<NpcCharacter*>(Things()->GetCharacter(id)));
    // The record is dropped silently: neither the scene's listeners nor the scripts hear of it.
    EXPECT_EQ(SceneEvents(), "");
    EXPECT_EQ(Notices(), "");

    auto ids = Things()->GetFightRoleIdList();
    EXPECT_EQ(ids->Count(), 8);
    // The role list has an entry for each of the 8 characters, also for the one that is no
    // fighter. Code that walks it must test each entry before use.
    auto roles = Things()->GetFightRoleList();
    ASSERT_EQ(roles->Count(), 8);
    EXPECT_FALSE((*roles)[7]) << "the non-player character's entry is null";
    EXPECT_TRUE((*roles)[0]);
    // The ids in the filter are left out of the result: 8 characters without 11 leave 7.
    ThingsContainer::IdList filter;
    filter.Add(11);
    EXPECT_EQ(Things()->GetFightRoleIdList(&filter)->Count(), 7);
}

TEST_F(RegistryTest, AFighterIsReplacedAndEveryRemovalIsAnnounced) {
    game_->Lua("First = Fighter(5) Add(First)");
    // Drops the first fighter's own add, so the next expectations see the replacement alone.
    SceneEvents();
    Notices();
    game_->Lua("Second = Fighter(5) Add(Second)");
    // The old fighter's removal comes before the new one's arrival on both channels. In the other
    // order, a listener that cleans up by id on removal would throw away what it had just set up
    // for the new fighter.
    EXPECT_EQ(SceneEvents(), "remove:5 add:5 ");
    EXPECT_EQ(Notices(), "REMOVE_CHARACTER_FROM_SCENE:5 NEW_CHARACTER_ENTER_VIEW:5");
    EXPECT_EQ(game_->LuaText("SceneCharacterInfoToLua.GetCharacterInfo(5) == Second"), "true");

    // An id nobody has still gets both notices.
    game_->Lua("Remove(404)");
    EXPECT_EQ(SceneEvents(), "remove:404 ");
    EXPECT_EQ(Notices(), "REMOVE_CHARACTER_FROM_SCENE:404");

    game_->Lua("Remove(5)");
    EXPECT_EQ(Things()->GetCharacter(5), nullptr);
    // The lookup from a script gives a value that IsNull accepts, so scripts can ask for an id
    // that is gone.
    EXPECT_EQ(game_->LuaText("IsNull(SceneCharacterInfoToLua.GetCharacter(5))"), "true");
    Notices();

    game_->Lua("Add(Fighter(6)) Add(Fighter(7)) SceneCharacterInfoToLua.ClearAllCharacter()");
    EXPECT_EQ(Things()->dicCharacters.Count(), 0);
    // Clearing announces each character singly, here in the order they were added.
    EXPECT_EQ(Notices(),
              "NEW_CHARACTER_ENTER_VIEW:6 NEW_CHARACTER_ENTER_VIEW:7 REMOVE_CHARACTER_FROM_SCENE:6 "
              "REMOVE_CHARACTER_FROM_SCENE:7");
}

// Four records differ in what decides the placing. With limitNavArea off the position is taken as
// it is, height 3 included, and automatic gravity stays off; with the default the fighter is put
// on the ground below. The states -1 and -2 both make a fighter that is dead from the start, and
// angle becomes its yaw.
TEST_F(RegistryTest, PlacingFollowsTheRecord) {
    game_->Lua(R"(
        local exact = Fighter(21, 1, 2, 2)
        exact.limitNavArea = false
        Add(exact)
        Add(Fighter(22, 1, 4, 4))
        local dead = Fighter(23, 1, 6, 6)
        dead.state = -1
        Add(dead)
        local waiting = Fighter(24, 1, 8, 8)
        waiting.state = -2
        waiting.angle = 90
        Add(waiting)
    )");
    auto* exact = Things()->GetFightRole(21);
    EXPECT_EQ(exact->transform().position(), Vector3(2, 3, 2));
    EXPECT_FALSE(exact->enableAutoGravity);
    auto* grounded = Things()->GetFightRole(22);
    // The record's height of 3 gives way to the floor's top at 0 plus 0.1.
    EXPECT_NEAR(grounded->transform().position().y, 0.1f, 1e-4f) << "on the ground probe's height";
    EXPECT_TRUE(grounded->enableAutoGravity);
    EXPECT_FALSE(grounded->isDead);
    EXPECT_TRUE(Things()->GetFightRole(23)->isDead);
    EXPECT_TRUE(Things()->GetFightRole(24)->isDead);
    EXPECT_NEAR(Things()->GetFightRole(24)->transform().eulerAngles().y, 90, 0.01f);
}

TEST_F(RegistryTest, APlainRecordForAFighterIsRefusedWithAnError) {
    LogLines logs;
    Log::OnMessage().Add([&](LogLevel level, const std::string& line) { logs.emplace_back(level, line); });
    game_->Lua(R"(
        local plain = CCharacterInfo()
        plain.id = 31
        plain.type = 1
        Add(plain)
        local npc = CCharacterInfo()
        npc.id = 32
        npc.type = 4
        Add(npc)
    )");
    // The listener refers to the local logs, so it has to be gone before the test returns;
    // TearDown still removes characters after that.
    Log::OnMessage().Clear();
    // A refused record leaves nothing behind: no entry under its id, one error line, and no
    // notice, as the last expectation shows by naming 32 alone.
    EXPECT_EQ(Things()->GetCharacter(31), nullptr);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, "31 needs a CCharacterInfo_Fight"), 1);
    EXPECT_TRUE(dynamic_cast<NpcCharacter*>(Things()->GetCharacter(32)))
        << "a plain record serves a non-player character";
    EXPECT_EQ(Notices(), "NEW_CHARACTER_ENTER_VIEW:32");
}

TEST_F(RegistryTest, DeadBodiesAreReKeyedInTheirOwnRange) {
    // deadIndex is static and keeps its value from one test to the next. Without the reset, the
    // ids expected below would depend on which tests ran before.
    ThingsContainer::deadIndex = 0;
    game_->Lua("for id = 41, 45 do Add(Fighter(id)) end");
    Notices();
    ThingsContainer& things = *Things();
    // The new id is deadIndex advanced by one in the range from 1001. The scripts are told that
    // the old id is gone, but they get no arrival notice for the new one.
    EXPECT_EQ(things.ResetCharacterID(41), 1001u);
    EXPECT_EQ(things.ResetCharacterID(42), 1002u);
    EXPECT_EQ(Notices(), "REMOVE_CHARACTER_FROM_SCENE:41 REMOVE_CHARACTER_FROM_SCENE:42");
    EXPECT_EQ(things.GetCharacter(1001)->info->id, 1001u) << "the record holds the new id";
    // 0 is the answer for an id without a character, in contrast to a failed move to a new id,
    // which returns the old id.
    EXPECT_EQ(things.ResetCharacterID(999), 0u);

    // An id already in use is skipped.
    things.dicCharacters.Set(1003, things.GetCharacter(45));
    EXPECT_EQ(things.ResetCharacterID(43), 1004u);
    things.dicCharacters.Remove(1003);

    // Dying at once: re-keyed and deleted in the same call, both ids announced.
    Notices();
    things.GetFightRole(44)->DeadImmediately();
    // Fighter 44 gets 1005 although 1003 is free again: the index goes on from the last id it gave
    // out and does not return to gaps behind it.
    EXPECT_EQ(Notices(), "REMOVE_CHARACTER_FROM_SCENE:44 REMOVE_CHARACTER_FROM_SCENE:1005");
    EXPECT_EQ(things.GetCharacter(1005), nullptr);

    // With every dead-body id taken the fighter keeps its own and nothing is announced.
    BaseCharacter* last = things.GetCharacter(45);
    // Fills the gaps alone, so the bodies at 1001, 1002 and 1004 keep their entries.
    for (uint32_t id = 1001; id <= 1999; ++id) {
        if (!things.dicCharacters.Contains(id)) things.dicCharacters.Set(id, last);
    }
    EXPECT_EQ(things.ResetCharacterID(45), 45u);
    EXPECT_EQ(things.GetCharacter(45), last);
    EXPECT_EQ(Notices(), "");
    // Takes out the extra entries that point to fighter 45, so that TearDown's clearing meets each
    // character under one id. Its own entry at 45 lies outside the range and stays.
    for (uint32_t id = 1001; id <= 1999; ++id) {
        if (things.GetCharacter(id) == last) things.dicCharacters.Remove(id);
    }
}

TEST_F(RegistryTest, ADeadFighterGoesAfterItsDeathAnimationUnlessRevived) {
    // The ids follow the order of the Dead calls, so from a fresh index fighter 51 becomes 1001
    // and 52 becomes 1002.
    ThingsContainer::deadIndex = 0;
    game_->Lua("Add(Fighter(51)) Add(Fighter(52))");
    game_->Frames(1);
    Notices();
    FightCharacter* dying = Things()->GetFightRole(51);
    FightCharacter* revived = Things()->GetFightRole(52);
    dying->Dead();
    revived->Dead();
    EXPECT_EQ(Notices(), "REMOVE_CHARACTER_FROM_SCENE:51 REMOVE_CHARACTER_FROM_SCENE:52");
    ASSERT_NE(dying->deadClearControl.Get(), nullptr);
    const float deadTime = dying->deadClearControl->deadTime;
    // The body stays for the length of the death animation plus 0.2 s.
    EXPECT_NEAR(deadTime, dying->GetAnimationTime("Dead") + 0.2f, 1e-4f);
    revived->ToAlive();
    // Without a model the death animation has no length, and the body goes after a frame.
    game_->Frames(std::max(static_cast<int>(std::ceil(deadTime * 30)), 0) + 2);
    EXPECT_EQ(Things()->GetCharacter(1001), nullptr);
    EXPECT_EQ(Notices(), "REMOVE_CHARACTER_FROM_SCENE:1001");
    EXPECT_EQ(Things()->GetCharacter(1002), revived) << "a revived fighter keeps its dead-body id";
    // Reviving switches the clearing component off and does not remove it, so the pointer is still
    // there to be read.
    EXPECT_FALSE(revived->deadClearControl->enabled());
}

// Sounds of a fighter: one looping run sound per stored name, and a delayed sound that never
// plays once its character is gone. The package has no sounds, so each start shows as the
// sound service's line about the missing item.
TEST_F(RegistryTest, RunSoundsStartOnceAndDelayedSoundsDieWithTheCharacter) {
    if (!GameVars::tickUtils) GameVars::tickUtils = &GameVars::getCommonObj().AddComponent<TickUtils>();
    LogLines logs;
    Log::OnMessage().Add([&](LogLevel level, const std::string& line) { logs.emplace_back(level, line); });
    game_->Lua("Add(Fighter(61)) Add(Fighter(62))");
    CharacterSoundControl& kept = *Things()->GetFightRole(61)->soundControl;
    // This reference belongs to fighter 62 and must not be used after Remove(62) below.
    CharacterSoundControl& gone = *Things()->GetFightRole(62)->soundControl;

    kept.SetRunSound("run");
    kept.SoundStartRun();
    kept.SoundStartRun();
    // The line appears when the load has failed, which may take some frames, so this steps the
    // host until then.
    auto waitFor = [&](const char* text) {
        FramesUntil(*game_, [&] { return CountLogLines(logs, LogLevel::Warning, text) > 0; });
    };
    waitFor("Sound/run.mavo3d");
    // Two more frames give a second start the chance to show up before the lines are counted.
    game_->Frames(2);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Warning, "Sound/run.mavo3d"), 1)
        << "the stored name is used once";

    kept.PlaySound("late", 0.3f, false);
    gone.PlaySound("late_gone", 0.3f, false);
    game_->Lua("Remove(62)");
    // The text is also the beginning of Sound/late_gone, so this one check covers both sounds. The
    // later checks include the file ending to tell the two apart.
    EXPECT_EQ(CountLogLines(logs, LogLevel::Warning, "Sound/late"), 0) << "not before the delay";
    // 0.3 s is 9 frames, so 20 are well past the delay of either sound.
    game_->Frames(20);
    waitFor("Sound/late.mavo3d");
    game_->Frames(2);
    Log::OnMessage().Clear();
    EXPECT_EQ(CountLogLines(logs, LogLevel::Warning, "Sound/late.mavo3d"), 1);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Warning, "Sound/late_gone.mavo3d"), 0);
}

// A dead fighter lies where it fell: orders to walk, from the server, a script's point list,
// its path follower or a joystick, neither move it nor play "Run" over its death.
TEST_F(RegistryTest, ADeadFighterIgnoresOrdersToWalk) {
    game_->Lua(R"(
        local V = Engine.Vector3
        Engine.NavMesh.Bake({V(-20, 0, -20), V(20, 0, -20), V(20, 0, 20), V(-20, 0, 20)}, {0, 1, 2, 0, 2, 3})
        Add(Fighter(71))
        fighter = SceneCharacterInfoToLua.GetFightCharacter(71)
    )");
    // The fighter is placed 0.1 above the floor with gravity on. These frames let it settle before
    // the script stores fell, the point against which movement is measured below.
    game_->Frames(2);
    // Each way of giving an order is tried, and the targets lie in different directions from the
    // body, so an order that got through would show as a shift from fell. The long deadTime keeps
    // the body from being cleared during the frames that follow.
    game_->Lua(R"(
        fighter:Dead()
        fighter.deadClearControl.deadTime = 100   -- no model here, so no death animation to wait for
        fell = fighter.transform.position
        fighter:NetGotoPosition(fell, fell + Engine.Vector3(6, 0, 0))
        fighter:NetGotoPosition(fell + Engine.Vector3(0, 0, 6))
        fighter:MoveByLuaArray({fell, fell + Engine.Vector3(-6, 0, 0)})
        fighter.moveControl:StartMoveByPath({fell, fell + Engine.Vector3(0, 0, -6)})
        fighter.moveControl:StartMoveByDirection(Engine.Vector3(1, 0, 1))
    )");
    EXPECT_EQ(game_->LuaText("fighter.isMoving"), "false");
    game_->Frames(10);
    EXPECT_EQ(game_->LuaText("(fighter.transform.position - fell).magnitude < 1e-3"), "true");
    EXPECT_EQ(game_->LuaText("fighter.curAnimationName"), "Dead");
    // The same kind of order as before is now obeyed, which shows that death was what held it
    // back, not the mesh or the list.
    game_->Lua("fighter:ToAlive(); fighter:MoveByLuaArray({fighter.transform.position, fell + Engine.Vector3(-6, 0, 0)})");
    EXPECT_EQ(game_->LuaText("fighter.isMoving"), "true") << "a revived fighter walks again";
}

TEST_F(RegistryTest, TheDemoAddsFightersAndWalksOneRoundTheWall) {
    std::ifstream file(SourceRoot() / "sample/game/Lua/demos/characters.lua");
    std::stringstream text;
    text << file.rdbuf();
    // Wraps the script in a function that is called at once, so what the file returns becomes
    // Demo. The closing end follows the text directly: a file whose last line is a comment needs a
    // newline after it.
    game_->Lua("Demo = (function() " + text.str() + " end)()");
    objects_.clear();  // the demo lays its own floor
    game_->Lua("Demo.Start()");
    EXPECT_EQ(Things()->dicCharacters.Count(), 3);
    auto* walker = Things()->GetFightRole(101);
    ASSERT_NE(walker, nullptr);
    ASSERT_TRUE(walker->isMoving());
    // At most 300 frames, 10 s, so a walker that gets stuck fails the check after the loop and
    // does not hang the test.
    for (int i = 0; i < 300 && walker->isMoving(); ++i) {
        game_->Frames(1);
        const Vector3 p = walker->transform().position();
        // The wall covers x from -0.5 to 0.5 and z from -4 to 4. Checking each frame catches a
        // walker that cuts through it and still arrives.
        ASSERT_FALSE(std::fabs(p.x) < 0.5f && std::fabs(p.z) < 4)
            << "inside the wall at " << p.x << ", " << p.z;
    }
    EXPECT_FALSE(walker->isMoving());
    EXPECT_NEAR(walker->transform().position().x, 5, 0.1f);
    EXPECT_NEAR(walker->transform().position().z, 0, 0.1f);
}

}  // namespace
}  // namespace mavo::testing
