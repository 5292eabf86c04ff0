// The shared field-of-view record of the camera binders and field-of-view users, on the
// sample game as it ships: a script adds the components, sets them up and switches them
// around as views and story objects do, and the main camera's field of view must come back
// once the last user has gone.

#include <gtest/gtest.h>

#include "harness.h"
#include "lua_checks.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

TEST(CameraUsers, UsersSetUpOrSwitchedOffBeforeTheirFirstFrameGiveTheRecordBack) {
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    RunLuaChecked(*LuaState::Main(), kLuaChecks);
    game.Lua(R"lua(
        main = GameVars.mainCamera
        main.fieldOfView = 60
        function Camera(name, fov)
            local object = Engine.SceneObject(name)
            object:AddComponent("Engine.Camera").fieldOfView = fov
            return object
        end
        -- A bound view hidden in the frame it was made, before its first frame ran.
        hidden = Camera("hidden view", 20)
        hidden:AddComponent("CameraBindToMainCamera").enabled = false
        -- A field-of-view user given its own target camera right after it was added.
        target = Camera("story camera", 45):GetComponent("Engine.Camera")
        aimed = Engine.SceneObject("story node"):AddComponent("CameraFieldView")
        aimed.m_camera = target
        aimed.fieldOfView = 30
    )lua");
    game.Frames(2);
    game.Lua(R"lua(
        aimed.enabled = false
        expectEq(0, CameraBindToMainCamera.recordFOVCount, "users left in the record")
        -- An ordinary view now: it widens the main camera and restores it when it goes.
        shown = Camera("shown view", 35)
        shown:AddComponent("CameraBindToMainCamera")
    )lua");
    game.Frames(2);
    game.Lua(R"lua(
        expectEq(35, main.fieldOfView, "while the view is up")
        shown:GetComponent("CameraBindToMainCamera").enabled = false
        expectEq(60, main.fieldOfView, "after the last view went")
        expectEq(60, GameVars.fightCamera.fieldOfView, "the fight camera too")
    )lua");
}

}  // namespace
}  // namespace mavo::testing
