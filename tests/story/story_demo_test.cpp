// The sample's story demo: its cut-scene with actors, a camera clip, a dialog, a sound, the
// text, blink and video screens, played once to its end and once skipped, on the sample's
// own views; afterwards the camera, the UI and the stage are as story mode leaves them.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "assets/assets_manager.h"
#include "config/update_tools.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/content/prefab.h"
#include "platform/engine/engine.h"
#include "platform/engine/preferences.h"
#include "platform/runtime/files.h"
#include "story/plot_records.h"
#include "story/single_story_logic.h"
#include "story/story_module_group.h"
#include "story/story_node_actions.h"
#include "story/story_screens.h"
#include "story/story_shake_camera.h"
#include "story/story_things_container.h"
#include "story_stage.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Runs the sample's own story bundle, configuration and Lua scripts on the StoryStage fixture.
// LoadBundle has to come first, because ModuleView takes its prefabs from the loaded bundle. The
// Lua helpers work once the test has set lua.
class StoryDemo : public StoryStage {
protected:
    std::vector<std::string> ExtraSources() override { return {"sample/game"}; }
    // The view instances and the Lua pointer are let go before the base class takes down the stage
    // they were used on.
    void TearDown() override {
        views.clear();
        lua = nullptr;
        StoryStage::TearDown();
    }

    /// Frames until the loader holds the item.
    void LoadBundle(const std::string& item) {
        // The callback may run inside Load or during a later frame; the loop handles both, as it
        // tests the flag before it runs a frame.
        bool loaded = false;
        GameVars::loader->Load(item, [&] { loaded = true; });
        for (int frame = 0; !loaded && frame < kLoadFrames; ++frame) Frames(1);
        ASSERT_TRUE(loaded) << item;
    }
    /// A module on an instance of its view template from the sample's story bundle.
    template <class T>
    T& ModuleView(const std::string& name) {
        Ref<Prefab> view = AssetsManager::LoadPrefab("Story/StoryUI.mavo3d", name);
        EXPECT_TRUE(view) << name;
        // The desk stores the component's bare address, so views must keep the Ref for as long as
        // the desk may use the module.
        views.push_back(view->Instantiate());
        T& module = views.back()->AddComponent<T>();
        desk->modules[name] = &module;
        return module;
    }
    // The qualified call is needed: an unqualified LuaTrue in here would find this member and not
    // the helper of the same name.
    bool LuaTrue(const std::string& expression) { return testing::LuaTrue(*lua, expression); }

    std::vector<Ref<SceneObject>> views;
    LuaMainState* lua = nullptr;
};

TEST_F(StoryDemo, TheCutScenePlaysToItsEndThenIsSkippedAndLeavesTheStageAsItFoundIt) {
    LoadBundle("Story/StoryUI.mavo3d");
    ModuleView<StoryBlackScreenUI>("StoryBlackScreenUI");
    ModuleView<StoryEyesBlinkUI>("StoryEyesBlinkUI");
    ModuleView<StoryVideoPlayerUI>("StoryVideoPlayerUI");
    // The configuration archive as start-up would unpack it.
    std::optional<Bytes> archive = files::Read(game->Package() / ConfigManager::GetLoadConfig());
    ASSERT_TRUE(archive);
    ConfigManager::datas = UpdateTools::UnPackConf(*archive);
    // The cache is built from datas, so it comes after the unpacking. Plot characters need their
    // hero template, so both come before the demo starts.
    ConfigManager::CreateConfigDicCache("herotemplate", "id", "ConfigData.DB_herotemplate");
    Ref<SceneObject> stage =
        AssetsManager::LoadPrefab("Story/StoryUI.mavo3d", "StoryCityModule")->Instantiate();
    module = &stage->AddComponent<StoryCityModule>();
    module->SetModuleName("StoryCityModule");
    module->TriggerModuleAwake();
    module->TriggerShow(Value());
    module->TriggerEnterScene(10, 0);
    ASSERT_EQ(StoryModuleLogic::ins().storyList.size(), 1u) << "the sample's plot blob";

    // The pose and the mask are set before the demo so that the checks at the end have known
    // values to find again. The chained assignment keeps the same mask for the comparison.
    const Quaternion startRotation = Quaternion::Euler(Vector3(15, 0, 0));
    MainCamera().SetLocalPositionAndRotation(Vector3(0, 5, -9), startRotation);
    const int mask = GameVars::mainCamera->cullingMask = 1 << LayerMask::NameToLayer("Character");

    lua = LuaMainState::instance();
    ASSERT_NE(lua, nullptr);
    RunLuaChecked(*lua, kLuaChecks);
    // demo is a Lua global, so the later chunks and the loop condition can still read demo.runs.
    RunLuaChecked(*lua, "demo = require 'demos.story'; demo.Start()");

    // Characters, effect and shake exist during a play and are gone after it, so each frame is
    // sampled and a sighting is kept.
    bool sawCharacters = false, sawEffect = false, sawShake = false;
    for (int frame = 0; !LuaTrue("#demo.runs == 2") && frame < kLoadFrames; ++frame) {
        Frames(1);
        sawCharacters = sawCharacters || (module->GetObject(11) && module->GetObject(12));
        // An effect made with object id 0 is pooled under a number that counts down from
        // 2147483647, so this asks for the first such effect.
        sawEffect = sawEffect || OperateObjectNode::GetEffect(2147483647);
        sawShake = sawShake || module->shakeCamera->isShaking;
    }
    // Gathered before the assertion, so that a timeout shows which messages did reach the scripts.
    std::string heard;
    for (const std::string& line : toScripts) heard += "\n  " + line;
    ASSERT_TRUE(LuaTrue("#demo.runs == 2")) << "the scripts heard:" << heard;
    RunLuaChecked(*lua, "expectEq('to its end', demo.runs[1]); expectEq('skipped', demo.runs[2])");

    // Two plays give two starts and two ends: a skipped plot reports its end as well.
    EXPECT_EQ(Heard("STORY_PLAY_START_WITH_STORYID 9001"), 2);
    EXPECT_EQ(Heard("STORY_PLAY_END_WITH_STORYID 9001"), 2);
    EXPECT_EQ(Heard("STORY_OPERATE_NOTICECONST_LUA"), 1) << "the skipped play never got there";
    EXPECT_TRUE(sawCharacters && sawEffect && sawShake);
    for (const char* screen : {"StoryMuBuDialogUI open", "StoryBlackScreenUI open", "StoryEyesBlinkUI open",
                               "StoryVideoPlayerUI open", "StoryOperateAnimatorUI open"})
        EXPECT_GE(desk->Count(screen), 1) << screen;
    EXPECT_EQ(StoryModuleLogic::ins().storyList[0]->storyProto->NodeAt(8)->dialog->content,
              "Aria : Did you hear that?");

    // Story mode is left: the stage is empty, the UI is back, the cameras see what they saw.
    EXPECT_FALSE(StoryModuleLogic::ins().isRuning());
    EXPECT_EQ(module->ThingsContainer()->dicCharacters.Count(), 0);
    EXPECT_EQ(OperateObjectNode::GetEffect(2147483647), nullptr);
    for (const char* name : {"UIBaseView", "UIBaseView2", "UIPopupView", "UITopView"})
        EXPECT_TRUE(Container(name).activeSelf()) << name;
    EXPECT_EQ(GameVars::mainCamera->cullingMask, mask);
    EXPECT_FALSE(GameVars::mainCamera->renderPostProcessing);
    // The pose is compared with a small tolerance, not for equality; the angle below is in
    // degrees.
    EXPECT_LT((MainCamera().localPosition() - Vector3(0, 5, -9)).Magnitude(), 1e-4f)
        << "a plot that shook puts back the pose from before it";
    EXPECT_NEAR(Quaternion::Angle(MainCamera().localRotation(), startRotation), 0, 1e-3);
    EXPECT_EQ(Preferences::GetInt("_finishStoryId"), 9001);
    EXPECT_FALSE(Logged("play file not found")) << "the camera clip came from the sample's bundle";
}

}  // namespace
}  // namespace mavo::testing
