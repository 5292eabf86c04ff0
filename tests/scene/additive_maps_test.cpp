// The additive map loader on the sample game as it ships, as the scripts drive it: maps
// prepared beside the scene host's map, a full change of the host in between, and a map
// that cannot be loaded.

#include <gtest/gtest.h>

#include <cstdio>

#include "harness.h"
#include "lua_checks.h"
#include "platform/runtime/log.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

TEST(AdditiveMaps, AMapUnloadedByTheHostOrOneThatFailedIsLoadedAgainOnTheNextRequest) {
    int unreadable = 0;
    Log::SetSink([&](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Error && text.find("Map/data/scenes_lost.txt cannot be read") != std::string::npos)
            ++unreadable;
        if (level >= LogLevel::Warning) std::fprintf(stderr, "%s\n", text.c_str());
    });
    struct SinkReset {
        ~SinkReset() { Log::SetSink({}); }
    } sinkReset;
    Harness game({"sample/base", GeneratedMedia(), "sample/game"});
    ASSERT_TRUE(FramesUntilStartedUp(game));
    RunLuaChecked(*LuaState::Main(), kLuaChecks);
    game.Lua(R"lua(
        CloseModule("HomeUI")
        Base.db.map = {
            [9401] = {name = "Town", map_res = "scenes_town", scene_id = 10},
            [9402] = {name = "Town again", map_res = "scenes_town", scene_id = 10},
        }
        shown = {}
        function ChangeMap(id) AppFacade.instance:SendNotification("CHANHE_MAP_TO_MAP_ID", id) end
        function Entered(id)
            local host = MainCityModule.instance
            return host ~= nil and host.mapId == id and not GameScene.instance.isBusy
        end
        function Prepare(name) MapMulLoaderModel.ins:LoadMap(name, function() shown[#shown + 1] = name end) end
        function Active() return Engine.SceneManager.GetActiveScene().name end
        ChangeMap(9401)
    )lua");
    auto text = [&](const std::string& expression) { return game.LuaText(expression); };
    ASSERT_TRUE(FramesUntil(game, [&] { return text("Entered(9401)") == "true"; }));
    game.Lua("OpenModule('MapMulLoaderModel')");
    ASSERT_TRUE(FramesUntil(game, [&] { return text("MapMulLoaderModel.ins ~= nil") == "true"; }));
    game.Lua("Prepare('scenes_field')");
    ASSERT_TRUE(FramesUntil(game, [&] { return text("#shown") == "1"; }));
    EXPECT_EQ(text("Active()"), "scenes_field");

    // Two scenes are loaded, so this is a full change: the field goes with the old town.
    game.Lua("ChangeMap(9402)");
    ASSERT_TRUE(FramesUntil(game, [&] { return text("Entered(9402)") == "true"; }));
    ASSERT_EQ(text("Engine.SceneManager.sceneCount"), "1");
    game.Lua("Prepare('scenes_field')");
    EXPECT_EQ(text("#shown"), "1") << "not shown before it is loaded again";
    ASSERT_TRUE(FramesUntil(game, [&] { return text("#shown") == "2"; }));
    EXPECT_EQ(text("Active()"), "scenes_field");
    EXPECT_EQ(text("MapMulLoaderModel.ins:GetSceneRoot('scenes_field').activeSelf"), "true");

    // A map that was never packed: each request tries again and names the problem.
    game.Lua("Prepare('scenes_lost')");
    ASSERT_TRUE(FramesUntil(game, [&] { return unreadable == 1; }));
    game.Lua("Prepare('scenes_lost')");
    ASSERT_TRUE(FramesUntil(game, [&] { return unreadable == 2; }));
    EXPECT_EQ(text("#shown"), "2");
}

}  // namespace
}  // namespace mavo::testing
