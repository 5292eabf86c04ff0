// Trail effects behind a moving character, and effect scenes with and without a camera.

#include "character/fighter_kinds.h"
#include "character/move_control.h"
#include "effects/action_effect_control.h"
#include "effects_world.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"

namespace mavo::testing {
namespace {

// The frames are chosen around the half-second wait at 30 frames a second. The first walk of 10
// frames is too short for an effect; the second must start counting from zero.
TEST_F(EffectsWorld, ATrailEffectFollowsHalfASecondOfMovementAndStoppingResetsTheWait) {
    // The test hands the id 34 to nobody, so it has to match the one that the control looks up by
    // itself.
    AddEffectRow(34, "fx_pack@fx_fire", 0);
    Ref<SceneObject> body = SceneObject::Create("walker");
    body->AddComponent<CharacterController>();
    auto& walker = body->AddComponent<DummyCharacter>();
    auto info = Make<CCharacterInfo_Fight>();
    info->moveSpeed = 2;
    walker.info = info;
    walker.Init();
    auto* trail = walker.GetCustomControl<ActionEffectControl>();
    trail->Go();
    EffectManager& manager = EffectManager::ins();
    auto path = Make<MoveControl::PathList>();
    path->Add(Vector3(0, 0, 0));
    // The end lies far off so that the walker is still on its way in every check.
    path->Add(Vector3(0, 0, 50));
    walker.moveControl->StartMoveByPath(path);
    Frames(10);
    walker.moveControl->Stop();
    // One standing frame lets the control notice the stop before the walk starts again.
    Frames(1);
    EXPECT_FLOAT_EQ(trail->nextTriggerTime, 0.5f) << "standing resets the wait";
    walker.moveControl->StartMoveByPath(path);
    // 14 frames are about 0.47 s, just short of the wait. Had the first 10 still counted, 24
    // frames would be 0.8 s and an effect would be out already. Two more make 16, about 0.53 s.
    Frames(14);
    ASSERT_TRUE(walker.isMoving());
    EXPECT_TRUE(manager.activeEffectList.empty());
    Frames(2);
    ASSERT_EQ(manager.activeEffectList.size(), 1u) << "one effect after half a second of movement";
    EXPECT_FALSE(manager.activeEffectList[0]->isLoop);
}

TEST_F(EffectsWorld, AnEffectSceneWithoutACameraLogsAndAnnouncesNothing) {
    // The callbacks are set before Load so that no early answer is missed. `made` and `notices`
    // are global for the checks that follow.
    Lua(R"(
        notices = 0
        LuaFacade.fnNotification = function(name) if name == "LOAD_EFFECT_PREFAB_FINISH" then notices = notices + 1 end end
        local holder = Engine.SceneObject("stage")
        stage = holder:AddComponent(TypeOf(UEffectScene))
        stage:SetEffectKey("fx_pack@fx_fire")
        made = nil
        stage.fnCallBack = function(instance) made = instance end
        stage:Load()
    )");
    ASSERT_TRUE(FramesUntil("stage.sceneObject.transform.childCount == 1"));
    // The instance exists by now; the extra frames leave room for a late notice or callback.
    Frames(2);
    EXPECT_EQ(Logged(LogLevel::Error, "特效资源没有摄像机 :Effect/fx_pack.mavo3d"), 1);
    EXPECT_EQ(LuaText("notices"), "0");
    EXPECT_EQ(LuaText("made"), "nil");

    // No bundle is written under this key, so the load ends in fnIOError.
    Lua(R"(
        failed = false
        local holder = Engine.SceneObject("lost stage")
        lost = holder:AddComponent(TypeOf(UEffectScene))
        lost:SetEffectKey("fx_nowhere")
        lost.fnIOError = function() failed = true end
        lost:Load()
    )");
    ASSERT_TRUE(FramesUntil("failed"));
    EXPECT_EQ(LuaText("IsNull(lost)"), "true") << "a bundle that cannot load takes the holder at once";
}

}  // namespace
}  // namespace mavo::testing
