// The additive map loader from a script: maps loaded beside the host's map, shown one at a
// time, requests for a map under way, and what a full change of the host leaves behind.

#include "scene/map_mul_loader_model.h"
#include "scene_world.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;

// Drives the additive map loader through script calls and notifications, and compares its table of
// scene roots with the scenes that are really loaded. OpenLoader has to come before the host's map
// change, since the loader learns the host's map from the notice sent on entering it. RootOf then
// finds a map's root independently of the loader, so the two answers can be compared. Further maps
// are loaded with LoadMap, whose callbacks write to the script log the tests wait on.
class MapMulLoader : public SceneWorld {
protected:
    void OpenLoader() {
        Lua(R"(AppFacade.instance:SendNotification("HANDLE_MODULE", ModuleParams("MapMulLoaderModel", ModuleParams.act_Open)))");
        // The open request need not finish within the call, so frames are run until the instance
        // exists.
        ASSERT_TRUE(PumpUntil([] { return bool(MapMulLoaderModel::ins); })) << LastError();
    }
    // Looks inside one named scene, because with two maps loaded there are two objects called
    // "SceneRoot" and a search by that name alone could return either. Null means the scene is not
    // loaded or has no such root.
    static SceneObject* RootOf(const std::string& scene) {
        Scene* loaded = SceneManager::GetSceneByName(scene);
        if (!loaded) return nullptr;
        for (SceneObject* top : loaded->GetRootObjects())
            if (top->name() == "SceneRoot") return top;
        return nullptr;
    }
};

TEST_F(MapMulLoader, LoadsAMapBesideTheHostsAndShowsOneAtATime) {
    OpenLoader();
    ASSERT_TRUE(ChangeMap(1)) << LastError();
    MapMulLoaderModel& loader = *MapMulLoaderModel::ins;
    EXPECT_EQ(loader.GetSceneRoot("town"), RootOf("town")) << "the host's map is known once entered";

    // A second request while the first is under way replaces its callback.
    Lua(R"(
        MapMulLoaderModel.ins:LoadMap("castle", function() Log[#Log + 1] = "first" end)
        MapMulLoaderModel.ins:LoadMap("castle", function() Log[#Log + 1] = "second" end)
    )");
    ASSERT_TRUE(PumpUntil([&] { return !ScriptLog().empty() && ScriptLog().back() == "second"; })) << LastError();
    // A few more frames give the replaced callback time to show up in the log if it were still
    // going to run.
    Frames(3);
    std::vector<std::string> calls;
    // The script log can hold other lines too, so just the two callback marks are picked out.
    for (const std::string& line : ScriptLog())
        if (line == "first" || line == "second") calls.push_back(line);
    EXPECT_THAT(calls, ElementsAre("second"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "castle");
    ASSERT_TRUE(RootOf("castle"));
    EXPECT_TRUE(RootOf("castle")->activeSelf());
    EXPECT_FALSE(RootOf("town")->activeSelf());
    EXPECT_TRUE(loader.CheckIsInScene("castle"));
    // Two requests for one map that was still loading end in a single activation.
    EXPECT_EQ(Count("SCENE_ACTIVE_MAP_END"), 1u);
    EXPECT_TRUE(GameVars::loader->IsLoadedData("Map/data/castle.txt")) << "kept in memory for later requests";

    // A loaded map is shown in the same call.
    Lua(R"(MapMulLoaderModel.ins:LoadMap("town", function() Log[#Log + 1] = "town shown" end))");
    // No frames are run between the request and this check, so the callback has to have come
    // before LoadMap returned.
    EXPECT_EQ(ScriptLog().back(), "town shown");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "town");
    EXPECT_TRUE(RootOf("town")->activeSelf());
    EXPECT_FALSE(RootOf("castle")->activeSelf());

    // Letter case finds the scene but not the root.
    loader.ChangeToShowMap("CASTLE");
    // The scene lookup ignores case while the root lookup does not: "CASTLE" activates the scene
    // "castle", but no root matches, so both roots end up hidden.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "castle");
    EXPECT_FALSE(RootOf("castle")->activeSelf());
    EXPECT_FALSE(RootOf("town")->activeSelf());
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(MapMulLoader, AScriptHandsTheLoaderTheMapEnteredNotice) {
    OpenLoader();
    ASSERT_TRUE(ChangeMap(1)) << LastError();
    MapMulLoaderModel& loader = *MapMulLoaderModel::ins;
    // Empties the table first, so that the root found afterwards can only come from the notice
    // handed over by hand. The other notice is sent in between to show that it fills nothing.
    Lua(R"(
        local loader = MapMulLoaderModel.ins
        local interests = loader:GetListNotificationInterests()
        assert(interests.Count == 1 and interests[0] == "SCENE_ENTERMAP_END", "the one notice it asks for")
        loader.loadedSceneDic:Clear()
        loader:HandleNotification("SCENE_ACTIVE_MAP_END")
        assert(loader:GetSceneRoot("town") == nil, "another notice is not its business")
        loader:HandleNotification("SCENE_ENTERMAP_END", 1)
    )");
    EXPECT_EQ(loader.GetSceneRoot("town"), RootOf("town")) << "the entered map's root is known again";
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(MapMulLoader, AFullChangeOfTheHostUnloadsTheAdditiveMapsAndCloseForgetsThem) {
    OpenLoader();
    ASSERT_TRUE(ChangeMap(1));
    Lua(R"(MapMulLoaderModel.ins:LoadMap("castle", function() Log[#Log + 1] = "castle" end))");
    ASSERT_TRUE(PumpUntil([&] { return !ScriptLog().empty() && ScriptLog().back() == "castle"; }));
    // Two scenes are loaded, so even a map of the same resource is a full change.
    ASSERT_TRUE(ChangeMap(2)) << LastError();
    EXPECT_TRUE(Host()->isNeedClear);
    MapMulLoaderModel& loader = *MapMulLoaderModel::ins;
    EXPECT_FALSE(SceneManager::GetSceneByName("castle"));
    // The entry outlives the unloaded scene, so having a key does not mean the root can still be
    // used; GetSceneRoot answers null for it.
    EXPECT_TRUE(loader.loadedSceneDic->Contains("castle"));
    EXPECT_EQ(loader.GetSceneRoot("castle"), nullptr) << "its root is gone";
    loader.ChangeToShowMap("town");
    EXPECT_TRUE(RootOf("town")->activeSelf());
    Lua(R"(AppFacade.instance:SendNotification("HANDLE_MODULE", ModuleParams("MapMulLoaderModel", ModuleParams.act_Close)))");
    EXPECT_FALSE(MapMulLoaderModel::ins);
    // Read through the reference taken earlier, because ins is already empty after the close.
    EXPECT_EQ(loader.loadedSceneDic->Count(), 0);
    EXPECT_EQ(loader.loadingSecenDic->Count(), 0);
}

}  // namespace
}  // namespace mavo::testing
