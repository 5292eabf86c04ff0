// A map change that cannot be carried out, on the sample game as it ships: the id is refused
// before the scene road is locked or the loading screen shown, and a load that fails on the
// way gives both back. Either way the next change goes through.

#include <gtest/gtest.h>

#include "harness.h"
#include "lua_checks.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

// Runs the sample game with a small map table of its own and checks that a failed map change
// leaves the game ready for another. SetUp starts the game, installs the table and the script
// helpers, and enters map 9301, so each test begins on a loaded map. The tests then ask for an id
// that cannot be entered, wait for the scene road to be free and the loading screen to be gone,
// and enter 9302 to prove that the road still works. Game state is read as text through script
// expressions.
class MapRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"});
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        // Loaded first because the tests call helpers such as expectError from their scripts.
        RunLuaChecked(*LuaState::Main(), kLuaChecks);
        // The rows replace the whole map table, so 4242 is certain to be absent. The probe table
        // counts closings of the loading screen and records the ids that were entered.
        game->Lua(R"lua(
            CloseModule("HomeUI")
            Base.db.map = {
                [9301] = {name = "Town", map_res = "scenes_town", scene_id = 10},
                [9302] = {name = "Field", map_res = "scenes_field", scene_id = 10},
                -- A row whose map was never packed: no data file, no bundles.
                [9303] = {name = "Lost", map_res = "scenes_lost", scene_id = 10},
                -- A map of another scene, whose extra items cannot be loaded with its modules.
                [9304] = {name = "Field", map_res = "scenes_field", scene_id = 999},
            }
            function LuaPort_GetPreLoadResPathList(sceneId)
                if sceneId == 999 then return {"Missing/nothing.mavo3d"} end
            end
            probe = {hidden = 0, entered = {}}
            Base.OnNotice("HIDE_LOADING_UI", function() probe.hidden = probe.hidden + 1 end)
            Base.OnNotice("SCENE_ENTERMAP_END", function(id) probe.entered[id] = true end)
            function ChangeMap(id) AppFacade.instance:SendNotification("CHANHE_MAP_TO_MAP_ID", id) end
            function Entered(id)
                local host = MainCityModule.instance
                return host ~= nil and host.mapId == id and not GameScene.instance.isBusy
            end
            function LoadingShown() return MainView.ins:CheckUIIsShow("LoadingUI") end
        )lua");
        Enter(9301);
    }
    // Waits for both the map id and a free road, since the id alone could match while the change
    // is still under way.
    void Enter(int id) {
        game->Lua("ChangeMap(" + std::to_string(id) + ")");
        ASSERT_TRUE(FramesUntil(*game, [&] { return Text("Entered(" + std::to_string(id) + ")") == "true"; }));
        // The loading screen closes once its next picture is cached.
        ASSERT_TRUE(FramesUntil(*game, [&] { return Text("LoadingShown()") == "false"; }));
    }
    // Results come back as text, so a boolean is compared with "true" or "false" and a missing
    // value with "nil".
    std::string Text(const std::string& expression) { return game->LuaText(expression); }

    std::unique_ptr<Harness> game;
};

TEST_F(MapRefusal, AnIdTheMapTableLacksIsRefusedBeforeAnythingIsLockedOrShown) {
    struct Case {
        const char* how;
        const char* send;
    };
    // The second route skips the script function and reaches the host directly, so the host has to
    // refuse the id by itself.
    for (const Case& c : {Case{"from the scripts' map change", "ChangeMap(4242)"},
                          Case{"straight to the scene host",
                               "AppFacade.instance:SendNotification('MAIN_CITY_LOADMAP', 4242)"}}) {
        SCOPED_TRACE(c.how);
        // The doubled backslash leaves \t for Lua, which turns it into the tab that the message
        // contains.
        game->Lua(std::string("expectError('Map表数据不存在\\tid:4242', function() ") + c.send + " end)");
        // Time for a load to begin if the refused request had started one after all.
        game->Frames(10);
        EXPECT_EQ(Text("GameScene.instance.isBusy"), "false");
        EXPECT_EQ(Text("LoadingShown()"), "false");
        EXPECT_EQ(Text("MainCityModule.instance.mapId"), "9301") << "the current map stays";
        EXPECT_EQ(Text("Engine.SceneManager.GetActiveScene().name"), "scenes_town");
    }
    Enter(9302);
}

TEST_F(MapRefusal, ALoadThatFailsOnTheWayUnlocksTheRoadAndTakesTheLoadingScreenDown) {
    // Entering 9301 in SetUp already closed the loading screen, so the counter is put back to 0
    // and the 1 below belongs to this change.
    game->Lua("probe.hidden = 0; ChangeMap(9303)");
    ASSERT_TRUE(FramesUntil(*game, [&] { return Text("GameScene.instance.isBusy") == "false"; }));
    EXPECT_EQ(Text("probe.hidden"), "1");
    ASSERT_TRUE(FramesUntil(*game, [&] { return Text("LoadingShown()") == "false"; }));
    EXPECT_EQ(Text("probe.entered[9303]"), "nil") << "nothing was entered";
    Enter(9302);
}

TEST_F(MapRefusal, AMapWhoseSceneCannotOpenUnlocksTheRoadAndTakesTheLoadingScreenDown) {
    // The pre-load list for scene 999 names a resource that does not exist, so the change fails
    // while the scene opens, before the host gets to load the map.
    game->Lua("probe.hidden = 0; ChangeMap(9304)");
    ASSERT_TRUE(FramesUntil(*game, [&] { return Text("GameScene.instance.isBusy") == "false"; }));
    EXPECT_EQ(Text("probe.hidden"), "1");
    // Scene 10 belongs to the map entered in SetUp; a failed opening must not leave 999 on the
    // stack.
    EXPECT_EQ(Text("GameScene.instance:GetCurSceneId()"), "10") << "the stack stays where it was";
    ASSERT_TRUE(FramesUntil(*game, [&] { return Text("LoadingShown()") == "false"; }));
    Enter(9302);
}

}  // namespace
}  // namespace mavo::testing
