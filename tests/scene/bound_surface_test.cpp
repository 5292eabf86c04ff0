// The scene classes as the host binds them for scripts, in the program's own registration.

#include "harness.h"

#include <gtest/gtest.h>

namespace mavo::testing {
namespace {

// Starts the host on the base sample and runs one Lua chunk that reads and writes the bound scene
// classes as a game script would. It covers idle defaults, constants, the presence of static
// functions, an event sent and heard within the chunk, and the effect lifetime reported for an
// object with no effects on it.
TEST(SceneSurface, ScriptsReachTheSceneClassesOfTheHost) {
    Harness game({"sample/base"});
    game.Frames(1);
    // The busy flag is written through _isBusy and read through isBusy, so both names must reach
    // the same state; it is put back to false afterwards.
    game.Lua(R"(
        assert(GameScene.instance:GetCurSceneId() == -1)
        assert(GameScene.instance.isBusy == false)
        GameScene.instance._isBusy = true
        assert(GameScene.instance.isBusy == true)
        GameScene.instance._isBusy = false
        assert(SceneIdConst.MainCity == 10 and SceneIdConst.LOGIN_SCENE == 999)
        assert(MainCityModule.GetCurrentMapId() == 0)
        assert(MainCityModule.isEditorMode == false)
        assert(UEffectSceneUtil.ChangeAllLayer ~= nil and UEffectConfig.CalculateEffectLifeTime ~= nil)
        local heard = nil
        local events = BaseSceneLogic.sceneEventDispatcher
        -- The event's name is the sender's, so a listener reads it while it is called.
        events:AddEventListener("SceneLogic_Event_SkillHit", function(e) heard = {e.eventType, e.data} end)
        events:DispatcherEvent("SceneLogic_Event_SkillHit", 42)
        assert(heard ~= nil and heard[1] == "SceneLogic_Event_SkillHit" and heard[2] == 42, tostring(heard and heard[1]))
        local effect = Engine.SceneObject("Effect")
        assert(math.abs(UEffectConfig.CalculateEffectLifeTime(effect) - 0.5) < 1e-6)
    )");
}

}  // namespace
}  // namespace mavo::testing
