// The mini-game driven from Lua as the game's scripts drive it: levels shown from the built-in
// resources and from the level bundle, won and lost on the real 2D physics, replayed and hidden.

#include "minigame/pz_logic.h"
#include "minigame_fixture.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_root.h"

namespace mavo::testing {
namespace {

// Shows a level and pulls its key pin after two frames.
constexpr const char* kPlay = R"(
    results = {}
    logic = MiniGameLogic.ins.logic
    logic:ShowStage(%d, function(won) results[#results + 1] = tostring(won) end)
)";

std::string Format(const char* pattern, int id) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, id);
    return text;
}

TEST_F(MinigameTest, PullingTheKeyPinLetsTheHeroWalkToTheFinishAndWin) {
    game->Lua(Format(kPlay, 1));
    game->Frames(2);
    const std::string start = Lua("Engine.SceneObject.Find('Hero').transform.position.x");
    game->Lua("Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin'):OnMouseDown()");
    game->Frames(3);
    EXPECT_EQ(Lua("Engine.SceneObject.Find('Hero').transform.position.x"), start)
        << "the hero waits until the pin has slid out";
    Seconds(5);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true") << "one win";
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').IsAutoMoveEnable)"), "false");
    game->Lua("logic:HideStage()");
    game->Frames(1);
    EXPECT_EQ(Lua("tostring(logic.objStage.activeSelf)"), "false");
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true") << "hiding reports nothing";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A script that listens to the key pin keeps what the level chained there before it: it
// reads the pin's callback, sets its own and calls the one it read.
TEST_F(MinigameTest, AListenerAScriptChainsOnTheKeyPinKeepsTheLevelsOwn) {
    game->Lua(Format(kPlay, 1));
    game->Frames(2);
    game->Lua(R"(
        heard = {}
        local pin = Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin')
        local before = pin.actionState
        pin.actionState = function(open) heard[#heard + 1] = tostring(open); before(open) end
        pin:OnMouseDown()
    )");
    Seconds(5);
    EXPECT_EQ(Lua("table.concat(heard, ',')"), "true") << "the script heard the pin's slide end once";
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true") << "and the level's own listener let the hero walk";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MinigameTest, WalkingIntoDamageLosesOnceAndShowsTheDeadLook) {
    game->Lua(Format(kPlay, 2));
    game->Frames(2);
    game->Lua("Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin').IsOpen = true");
    Seconds(5);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "false");
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').isDead)"), "true");
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').objDead.activeSelf)"), "true");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The finish callback runs inside a contact; replaying from there replaces the level at once
// and the rest of that contact's handling survives it.
TEST_F(MinigameTest, ReplayingFromInsideTheFinishCallbackStartsAFreshLevel) {
    game->Lua(R"(
        results = {}
        logic = MiniGameLogic.ins.logic
        logic:ShowStage(1, function(won)
            results[#results + 1] = tostring(won)
            if #results == 1 then logic:ResetStageMain() end
        end)
    )");
    game->Frames(2);
    game->Lua("Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin'):OnMouseDown()");
    Seconds(5);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true");
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').IsAutoMoveEnable)"), "false")
        << "the new hero waits for its own pin";
    EXPECT_EQ(Lua("Engine.SceneObject.Find('Hero').transform.position.x"), "-3");
    game->Lua("Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin'):OnMouseDown()");
    Seconds(5);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true,true") << "the replayed level reports to the same callback";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MinigameTest, HostedLevelsComeFromTheBundleOnTheStageLayerAndTheOverlayCamera) {
    const std::size_t stackBefore = GameVars::mainCamera->cameraStack().size();
    game->Lua(R"(
        results = {}
        logic = MiniGameLogic.ins.logic
        logic:ShowStageMain(1, function(won) results[#results + 1] = tostring(won) end)
    )");
    ASSERT_TRUE(FramesUntil("logic.objLevel ~= nil")) << "the level bundle loads and the level shows";
    EXPECT_EQ(Lua("logic.objLevel.name"), "Level_1");
    EXPECT_EQ(Lua("Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').triggerDown.sceneObject.layer"), "30") << "the whole level moves to the stage's layer";
    EXPECT_EQ(Lua("logic.levelId"), "1");
    // In front of the last two cameras of the main stack, drawing only the mini-game's layer.
    ASSERT_EQ(GameVars::mainCamera->cameraStack().size(), stackBefore + 1);
    const std::size_t at = stackBefore >= 2 ? stackBefore - 2 : 0;
    Camera* camera = GameVars::mainCamera->cameraStack()[at].Get();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->sceneObject().name(), "MiniGameCamera");
    EXPECT_EQ(camera->cullingMask, 1 << 30);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.2f * GameVars::uiRoot->activeHeight() / 1440);

    // A level id without a template shows nothing and leaves the shown level in place.
    game->Lua("logic:ShowStageMain(7, nil)");
    Seconds(0.2);
    EXPECT_EQ(Lua("logic.objLevel.name"), "Level_1");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Level_7"), std::string::npos) << errors[0];

    // The hosted replay keeps the callback; the won hero of the replaced level reports nothing.
    game->Lua("logic:ResetStageMain()");
    game->Frames(1);
    game->Lua("Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin'):OnMouseDown()");
    Seconds(5);
    EXPECT_EQ(Lua("table.concat(results, ',')"), "true");
}

// The player's click goes through the mini-game camera to the pin's collider.
TEST_F(MinigameTest, AClickOnThePinThroughTheOverlayCameraPullsIt) {
    game->Lua(R"(
        logic = MiniGameLogic.ins.logic
        logic:ShowStageMain(1, nil)
    )");
    ASSERT_TRUE(FramesUntil("logic.objLevel ~= nil"));
    game->Frames(1);
    Camera* camera = GameVars::mainCamera->cameraStack()[0].Get();
    const Vector3 at = camera->WorldToScreenPoint({0, 1.5f, 0});
    Input::PressMouse(0, {at.x, at.y});
    game->Frames(1);
    Input::ReleaseMouse(0, {at.x, at.y});
    game->Frames(1);
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Pin'):GetComponent('PZ_Pin').IsOpen)"), "true");
    Seconds(5);
    EXPECT_EQ(Lua("tostring(Engine.SceneObject.Find('Hero'):GetComponent('PZ_Role').isEnableDead)"), "false")
        << "the hero reached the finish";
}

TEST_F(MinigameTest, AReplayOrCallbackWithoutALevelIsLoggedAndChangesNothing) {
    game->Lua(R"(
        logic = MiniGameLogic.ins.logic
        logic:ResetStage()
        logic:ResetStageMain()
        logic:RegisterFinishCallback(function() end)
        logic:ShowStage(42, nil)
    )");
    game->Frames(1);
    EXPECT_EQ(Lua("tostring(logic.objLevel)"), "nil");
    EXPECT_EQ(Lua("tostring(logic.objStage.activeSelf)"), "true") << "the stage is as Init left it";
    EXPECT_EQ(errors.size(), 4u);
}

}  // namespace
}  // namespace mavo::testing
namespace mavo::testing {
namespace {

TEST_F(MinigameTest, ALaunchAreaTossesTheHeroOnceAndAMonsterDiesFrozenWithoutItsHarm) {
    game->Lua(R"(
        logic = MiniGameLogic.ins.logic
        logic:ShowStage(3, nil)
    )");
    game->Frames(2);
    game->Lua(R"(
        Engine.SceneObject.Find("Pin"):GetComponent("PZ_Pin").IsOpen = true
        hero = Engine.SceneObject.Find("Hero"):GetComponent("PZ_Role")
        monster = Engine.SceneObject.Find("Monster"):GetComponent("PZ_Monster")
        highest = 0
    )");
    for (int i = 0; i < 120; ++i) {
        game->Frames(1);
        game->Lua("highest = math.max(highest, hero.transform.position.y)");
    }
    EXPECT_EQ(Lua("tostring(highest > 2)"), "true") << "launched upwards by the area";
    EXPECT_EQ(Lua("tostring(monster.isDead)"), "true") << "the monster walked into the spikes";
    EXPECT_EQ(Lua("tostring(monster.boxDamage.sceneObject.activeSelf)"), "false");
    EXPECT_EQ(Lua("monster.body.constraints"), "7");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace mavo::testing
