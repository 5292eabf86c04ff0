// The map road through the front door: the scripts send "CHANHE_MAP_TO_MAP_ID", the scene
// stack opens the map's module-set scene (and with it the scene host), the host loads the
// map's data file, its bundles and its scene, and enters it.

#include "config/game_data_manager.h"
#include "core/player_prefs_macro.h"
#include "platform/engine/preferences.h"
#include "platform/graphics/camera.h"
#include "scene_world.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// The notices of one kind, in order.
std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> kept;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) kept.push_back(line);
    return kept;
}

TEST_F(SceneWorld, AFullChangeLoadsTheMapAndReportsEachStageInOrder) {
    ASSERT_TRUE(ChangeMap(1)) << LastError();
    MainCityModule* host = Host();
    ASSERT_TRUE(host);
    EXPECT_EQ(host->mapId, 1);
    EXPECT_EQ(host->mapName, "town");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "town");
    EXPECT_TRUE(SceneObject::Find("SceneRoot"));
    EXPECT_FALSE(GameScene::instance().isBusy());
    EXPECT_TRUE(dynamic_cast<GameSceneLogic*>(host->sceneLogic.Get()));
    // The dependency bundles are let go once the scene is in; the map bundle stays.
    EXPECT_EQ(host->dependUrls, std::vector<std::string>{"Map/town.mavo3d"});
    EXPECT_FALSE(GameVars::loader->IsLoadedData("Map/town_ground.mavo3d"));
    EXPECT_TRUE(GameVars::loader->IsLoadedData("Map/town.mavo3d"));
    // The data file is needed just while loading, unlike in the additive loader, which keeps its
    // copy.
    EXPECT_FALSE(GameVars::loader->IsLoadedData("Map/data/town.txt"));

    std::vector<std::string> road;
    // The progress lines are left out here, so that the exact list below does not depend on how
    // many of them a load sends.
    for (const std::string& line : notices->lines)
        if (line.rfind("LOADING_UPDATE", 0) != 0 && line.rfind("GAMESCENE_LOADING", 0) != 0) road.push_back(line);
    // The loading screen is asked for twice, once before the module scene opens and once after the
    // host gets MAIN_CITY_LOADMAP. Both name 0 as the old map because none was entered before.
    EXPECT_THAT(road, ElementsAre("SHOW_LOADING_UI_FOR_LOAD_SCENE {loadingType: 0, oldMapId: 0, newMapId: 1}",
                                  "GAMESCENE_STARTLOAD 10", "GAMESCENE_LOADCOMPLETE 10",
                                  "GAMESCENE_BEGIN_EFFECT_OUTSCENE -1", "GAMESCENE_END_EFFECT_OUTSCENE -1",
                                  "GAMESCENE_BEGIN_EFFECT_ENTERSCENE 10", "GAMESCENE_END_EFFECT_ENTERSCENE 10",
                                  "MAIN_CITY_LOADMAP 1",
                                  "SHOW_LOADING_UI_FOR_LOAD_SCENE {loadingType: 0, oldMapId: 0, newMapId: 1}",
                                  "SCENE_CHANGE 10", "SCENE_ENTERMAP_START 1", "SCENE_ENTERMAP_END 1", "HIDE_LOADING_UI"))
        << "the map is entered before the loading screen closes";

    // Progress never falls: the bundles up to 0.3, the scene up to 0.99, then 0.99 once more.
    std::vector<float> progress;
    // The trailing space keeps longer notice names out and makes the prefix 30 characters long, so
    // substr(30) starts at the number.
    for (const std::string& line : Only(notices->lines, "LOADING_UPDATE_SCENE_PROGRESS "))
        progress.push_back(std::stof(line.substr(30)));
    // Stops the test here when there are too few values, since front and back must not be called
    // on an empty vector.
    ASSERT_GE(progress.size(), 2u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 0.99f);
    EXPECT_LE(progress.front(), 0.3f);
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(SceneWorld, ChangesBetweenMapsReplaceTheSceneAndTheLogic) {
    ASSERT_TRUE(ChangeMap(1));
    // Holding a reference keeps the old logic alive, so a new one cannot land at the same address
    // and compare equal by chance.
    Ref<BaseSceneLogic> first = Host()->sceneLogic;
    // A handle does not hold the object, so it shows whether the scene's root was really
    // destroyed.
    Handle<SceneObject> oldRoot(SceneObject::Find("SceneRoot"));
    ASSERT_TRUE(ChangeMap(6)) << LastError();
    EXPECT_EQ(Host()->mapName, "castle");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "castle");
    EXPECT_FALSE(oldRoot) << "the old map's scene is gone";
    EXPECT_NE(Host()->sceneLogic, first);
    EXPECT_FALSE(GameVars::loader->IsLoadedData("Map/town.mavo3d")) << "a full change lets the old map go";
    // The second change's loading screen names the map it leaves.
    EXPECT_EQ(Count("SHOW_LOADING_UI_FOR_LOAD_SCENE {loadingType: 0, oldMapId: 1, newMapId: 6}"), 2u);
    // The common pre-load list is part of the first load only.
    EXPECT_TRUE(PreLoadBundle::hasLoadCommon);
}

TEST_F(SceneWorld, ASoftChangeKeepsTheBundlesAndAnnouncesBothMaps) {
    ASSERT_TRUE(ChangeMap(1));
    // Without this the start notice of the first change would be counted with those of the second.
    notices->lines.clear();
    // Map 2 uses the same "town" resource as map 1, so the scene and its bundle can stay.
    ASSERT_TRUE(ChangeMap(2)) << LastError();
    EXPECT_EQ(Host()->mapId, 2);
    EXPECT_FALSE(Host()->isNeedClear);
    EXPECT_TRUE(GameVars::loader->IsLoadedData("Map/town.mavo3d"));
    // The soft change sends the start notice for the map it leaves and then for the one it enters.
    EXPECT_THAT(Only(notices->lines, "SCENE_ENTERMAP_START"),
                ElementsAre("SCENE_ENTERMAP_START 1", "SCENE_ENTERMAP_START 2"));
    // "CLEAR_MAP" after a soft change keeps the scene.
    Send("CLEAR_MAP");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "town");
    EXPECT_EQ(Host()->mapId, 2);
}

TEST_F(SceneWorld, ClearMapUnloadsAFullyLoadedMapAndDoesNothingBeforeAHost) {
    Send("CLEAR_MAP");  // no host yet: nothing to clear, and no failure
    EXPECT_TRUE(errors.empty()) << LastError();
    ASSERT_TRUE(ChangeMap(1));
    Send("CLEAR_MAP");
    // The engine ends up in an empty scene rather than in none, and the host stays alive with its
    // map id back at 0.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Empty");
    EXPECT_EQ(Host()->mapId, 0);
    EXPECT_FALSE(Host()->hasMapName);
    EXPECT_FALSE(GameVars::loader->IsLoadedData("Map/town.mavo3d"));
    EXPECT_TRUE(MapSceneBase::loadBreak);
}

TEST_F(SceneWorld, AnOvertakenLoadDoesNothingMoreAndTheLaterMapIsEntered) {
    ASSERT_TRUE(ChangeMap(1));
    notices->lines.clear();
    // Two changes back to back: the first is still loading its data when the second starts.
    Lua("ChangeMap(6)");
    // No frame runs between the two requests, so the first load cannot have finished.
    Lua("ChangeMap(3)");
    ASSERT_TRUE(PumpUntil([&] { return Count("SCENE_ENTERMAP_END 3") == 1; })) << LastError();
    // The later map is in by now; ten more frames give the overtaken load a chance to enter its
    // map or close the loading screen a second time.
    Frames(10);
    EXPECT_EQ(Count("SCENE_ENTERMAP_END 6"), 0u) << "the overtaken map is never entered";
    EXPECT_EQ(Count("HIDE_LOADING_UI"), 1u);
    EXPECT_EQ(Host()->mapName, "field_ex");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "field_ex");
    // Only the later map's bundle is listed, so the overtaken load left no entry of its own
    // behind.
    EXPECT_EQ(Host()->dependUrls, std::vector<std::string>{"Map/field_ex.mavo3d"});
    EXPECT_TRUE(errors.empty()) << LastError();
}

TEST_F(SceneWorld, MissingOrBrokenMapsNameTheProblemAndAreNeverEntered) {
    // An id the map table lacks is refused at once, before the road is locked or shown.
    notices->lines.clear();
    // Run directly on the state because the script is expected to fail, and the failure is the
    // result under test.
    ASSERT_FALSE(state->DoString("ChangeMap(99)", "test"));
    EXPECT_THAT(LastError(), HasSubstr("Map表数据不存在\tid:99"));
    EXPECT_FALSE(GameScene::instance().isBusy());
    EXPECT_EQ(Count("SHOW_LOADING_UI_FOR_LOAD_SCENE {loadingType: 0, oldMapId: 0, newMapId: 99}"), 0u);
    // A map whose data cannot be read gives the road back and takes its loading screen down.
    for (const auto& [id, problem] : {std::pair{4, "Map/data/broken.txt"}, std::pair{5, "Map/data/lost.txt"}}) {
        SCOPED_TRACE(id);
        errors.clear();
        notices->lines.clear();
        Lua("ChangeMap(" + std::to_string(id) + ")");
        // Waits for both signs of a finished failure, since the road and the loading screen are
        // given back separately.
        ASSERT_TRUE(PumpUntil([&] { return !GameScene::instance().isBusy() && Count("HIDE_LOADING_UI") == 1; }));
        // Shows that neither a late entry nor a second closing follows.
        Frames(10);
        // The message has to name the data file, so that the faulty map can be found from the
        // error alone.
        EXPECT_THAT(errors.back(), HasSubstr(problem));
        EXPECT_EQ(Count("SCENE_ENTERMAP_END " + std::to_string(id)), 0u);
        EXPECT_EQ(Count("HIDE_LOADING_UI"), 1u);
    }
}

TEST_F(SceneWorld, TheHostTakesItsMapIdFromTheBodysText) {
    ASSERT_TRUE(ChangeMap(1));
    // One body is a number and the other a string; their texts "6" and "3" are what the host reads
    // as the id. Map 3 comes last, hence the final check.
    for (Value body : {Value(uint32_t{6}), Value("3")}) {
        size_t before = notices->lines.size();
        Send("MAIN_CITY_LOADMAP", body);
        std::string id = body.ToString();
        ASSERT_TRUE(PumpUntil([&] { return Count("SCENE_ENTERMAP_END " + id) == 1; })) << LastError();
        EXPECT_GT(notices->lines.size(), before);
    }
    EXPECT_EQ(Host()->mapId, 3);
}

TEST_F(SceneWorld, AReconnectRebuildsTheLogicAndRepeatsTheEntry) {
    ASSERT_TRUE(ChangeMap(1));
    Ref<BaseSceneLogic> before = Host()->sceneLogic;
    Handle<SceneObject> root(SceneObject::Find("SceneRoot"));
    notices->lines.clear();
    Send("RECONNECT_MODULE_RECONNECT_SUC");
    // No frames are run after the send, so both notices arrive within the call. There is no start
    // notice, as the map itself is not loaded again.
    EXPECT_THAT(notices->lines, ElementsAre("SCENE_ENTERMAP_END 1", "HIDE_LOADING_UI"));
    EXPECT_NE(Host()->sceneLogic, before);
    EXPECT_TRUE(root) << "the scene stays";
}

TEST_F(SceneWorld, TheSceneDispatcherHoldsOnlyTheNewLogicsListeners) {
    ASSERT_TRUE(ChangeMap(1));
    UEventDispatcher& first = BaseSceneLogic::sceneEventDispatcher();
    ASSERT_TRUE(ChangeMap(6));
    // Has to be fetched again: a map change puts a new dispatcher in place, and the earlier
    // reference still names the old one.
    UEventDispatcher& second = BaseSceneLogic::sceneEventDispatcher();
    EXPECT_NE(&first, &second);
    for (const char* name : {"SCENE_ENTERMAP_START", "SceneLogic_Event_ShowSkillUI", "SceneLogic_Event_HideSkillUI"}) {
        const auto* listeners = second.GetCallBackList(name, false);
        ASSERT_TRUE(listeners) << name;
        // Two listeners would mean that the previous logic's registration was carried over, and
        // the event would be handled twice.
        EXPECT_EQ(listeners->size(), 1u) << name;
    }
}

TEST_F(SceneWorld, MapsThatSkipTheCollectionPassWhateverTheirCase) {
    // "field_ex" and "Map_Wild_01" go straight on; "castle" waits for a collection pass.
    for (int id : {3, 7, 6}) {
        ASSERT_TRUE(ChangeMap(id)) << id << LastError();
    }
    EXPECT_FALSE(AssetsManager::isWaitingGC);
}

}  // namespace
}  // namespace mavo::testing

namespace mavo::testing {
namespace {

TEST_F(SceneWorld, EditorModeEntersWithTheEditorLogicAndNoEndNotice) {
    // Must be set before the map change, during which the host picks its logic.
    MainCityModule::isEditorMode = true;
    Ref<SceneObject> rig = SceneObject::Create("CameraRig");
    Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
    // The camera sits under a parent because the map's camera settings are applied to the rig, as
    // the checks below show.
    cameraObject->transform().SetParent(&rig->transform(), false);
    GameVars::mainCamera = Handle<Camera>(&cameraObject->AddComponent<Camera>());
    // A full change unloads the old scene, and the rig would go with it if it were not moved to
    // the persistent scene.
    SceneManager::DontDestroyOnLoad(*rig);
    // Written into the map row before the change; the rotation gives x alone.
    Lua("Maps[1].camera_pos = {x = 1, y = 12, z = -8}; Maps[1].camera_rot = {x = 40}");
    Lua("ChangeMap(1)");
    ASSERT_TRUE(PumpUntil([&] { return Count("HIDE_LOADING_UI") == 1; })) << LastError();
    EXPECT_TRUE(dynamic_cast<EditorSceneLogic*>(Host()->sceneLogic.Get()));
    EXPECT_EQ(Count("SCENE_ENTERMAP_END 1"), 0u);
    EXPECT_FALSE(PreLoadBundle::hasLoadCommon) << "the editor never loads the common list";
    EXPECT_EQ(rig->transform().position(), Vector3(1, 12, -8));
    // Compared with a tolerance, as angles read back from a rotation can differ slightly from the
    // ones put in.
    EXPECT_NEAR(rig->transform().localEulerAngles().x, 40, 1e-3);
    // The editor logic leaves the dispatcher without listeners.
    EXPECT_FALSE(BaseSceneLogic::sceneEventDispatcher().HasEventListener("SCENE_ENTERMAP_START"));
}

TEST_F(SceneWorld, StoryObjectsRememberTheirTriggersPerPlayer) {
    ASSERT_TRUE(ChangeMap(1));
    // The file lies under the test's own root folder, so the triggers of a real player are not
    // touched.
    Preferences::Open(root / "data" / "preferences.txt");
    GameDataManager::Inst().playerBaseData->userId = 42;
    // The plus sign turns the lambda, which captures nothing, into a plain function pointer. The
    // id is read at each call, so a change of player is picked up.
    PlayerPrefsMacro::currentUserId = +[] { return GameDataManager::Inst().playerBaseData->userId; };
    // Id 0 is ignored: setting it stores nothing. Id 7 goes from not triggered to triggered.
    Lua(R"(
        local logic = MainCityModule.instance.sceneLogic.m_storyPlotObjectsLogic
        assert(not logic:CheckObjectHasTrigger(0))
        logic:SetObjectHasTrigger(0)
        assert(not logic:CheckObjectHasTrigger(7))
        logic:SetObjectHasTrigger(7)
        assert(logic:CheckObjectHasTrigger(7))
    )");
    // The user id is part of the key, so 42 and 7 together name the entry and another player would
    // start without it.
    EXPECT_EQ(Preferences::GetInt(PlayerPrefsMacro::StoryObjectKeyFor(42, 7)), 1);
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefsMacro::StoryObjectKeyFor(42, 0)));
}

}  // namespace
}  // namespace mavo::testing
