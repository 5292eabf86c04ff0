// The module-set scene stack driven from a script: switches up and down the layers with
// their leaving and entering times, the layer containers, the same-scene callback, going
// back one layer, and a module load that fails.

#include "scene_world.h"

namespace mavo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Scene ids, times and layers come from SceneWorld::Scenes(), and the expected log lines from the
// Lua functions in kScript, so a change to either table moves the numbers in these tests.
class SceneStack : public SceneWorld {
protected:
    /// Enters a scene from the script and runs until the switch and its stage timers are over.
    void Enter(int sceneId) {
        // The ASSERT below leaves just this helper when it fails. The calling test carries on, so
        // its later failures may stem from a switch that never ended.
        Lua("GameScene.instance:EnterScene(" + std::to_string(sceneId) + ", 'data', function() Log[#Log + 1] = 'done' end)");
        ASSERT_TRUE(PumpUntil([] { return !GameScene::instance().isLock; })) << LastError();
        Frames(2);
    }
    // Replacing the table means the next call returns just the lines written in between. The
    // script's log function looks Log up by its global name on each write, so it follows the
    // replacement.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> log = ScriptLog();
        Lua("Log = {}");
        return log;
    }
    static bool Open(const char* module) { return ModuleManager::instance().HasModule(module); }
    static bool Shown(const char* container) { return Container(container)->activeSelf(); }
    static std::map<int, int> Stack() { return GameScene::instance().dicSceneLayer; }
};

// ElementsAre fixes the order as well as the content of the log: the old scene leaves before the
// new one is shown, and the callback runs before SCENE_CHANGE. The -1 in the first leaving notice
// is the current scene id before any switch.
TEST_F(SceneStack, SwitchesUpTheLayersKeepTheScenesBelowAndComingDownClosesThem) {
    EXPECT_EQ(GameScene::instance().GetCurSceneId(), -1);
    Enter(999);
    // The first switch has nothing to leave, so the containers stay as they were.
    EXPECT_TRUE(Shown("UIBaseView"));
    EXPECT_TRUE(Shown("UIBaseView2"));
    EXPECT_THAT(TakeLog(), ElementsAre("notice GAMESCENE_STARTLOAD 999", "notice GAMESCENE_END_EFFECT_OUTSCENE -1",
                                       "Login show data", "Login enter 999", "done", "notice SCENE_CHANGE 999"));

    Enter(20);
    EXPECT_EQ(Stack(), (std::map<int, int>{{0, 999}, {1, 20}}));
    EXPECT_TRUE(Open("Login")) << "the scene below stays open";
    EXPECT_FALSE(Shown("UIBaseView"));
    EXPECT_TRUE(Shown("UIBaseView2"));
    EXPECT_THAT(TakeLog(), ElementsAre("notice GAMESCENE_STARTLOAD 20", "Login out 999",
                                       "notice GAMESCENE_END_EFFECT_OUTSCENE 999", "Bag show data", "Bag enter 20",
                                       "done", "notice SCENE_CHANGE 20"));

    Enter(30);
    TakeLog();
    // Down to layer 0 at once: both scenes above go, the one at layer 0 is replaced
    // without closing its modules, and nothing plays its leaving or entering time.
    Enter(11);
    // The map goes from layer to scene id. It held 999, 20 and 30 at layers 0, 1 and 2, and one
    // switch to scene 11 leaves a single entry.
    EXPECT_EQ(Stack(), (std::map<int, int>{{0, 11}}));
    EXPECT_FALSE(Open("Bag"));
    EXPECT_FALSE(Open("Shop"));
    EXPECT_TRUE(Open("Login"));
    EXPECT_TRUE(Open("Hud"));
    EXPECT_TRUE(Shown("UIBaseView"));
    EXPECT_FALSE(Shown("UIBaseView2"));
    std::vector<std::string> log = TakeLog();
    // IsSupersetOf ignores order and extra lines. The data passed to EnterScene reaches Hud, while
    // Mail, the other module of scene 11, is shown with nil.
    EXPECT_THAT(log, IsSupersetOf({"Bag close", "Shop close", "Hud show data", "Mail show nil", "done"}));
    // The blanks around the word matter: they match module lines such as "Bag enter 20" and not
    // the upper-case notice names. Scene 30 and scene 11 both have zero times in Scenes().
    for (const std::string& line : log) EXPECT_EQ(line.find(" enter "), std::string::npos) << line;
    for (const std::string& line : log) EXPECT_EQ(line.find(" out "), std::string::npos) << line;
}

TEST_F(SceneStack, TheLeavingTimeIsWaitedOutInUnscaledSeconds) {
    Enter(999);
    Lua("Log = {}");
    Lua("GameScene.instance:EnterScene(20, nil, function() Log[#Log + 1] = 'done' end)");
    auto heard = [this](const std::string& line) {
        std::vector<std::string> log = ScriptLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    ASSERT_TRUE(PumpUntil([&] { return heard("Login out 999"); }));
    // Scene 999 takes 0.2 s to leave. Four frames of 1/30 s make 0.13 s, so Bag must still be
    // closed; three more make 0.23 s, and it must be open.
    Frames(4);
    EXPECT_FALSE(Open("Bag")) << "the login scene is still leaving";
    Frames(3);
    EXPECT_TRUE(Open("Bag"));
    EXPECT_TRUE(GameScene::instance().isBusy()) << "and now entering for 0.1 s";
    Frames(6);
    EXPECT_FALSE(GameScene::instance().isBusy());
}

TEST_F(SceneStack, EnteringTheCurrentSceneOnlyRunsTheCallbackAfterItsLeavingTime) {
    Enter(999);
    Lua("Log = {}");
    Lua("GameScene.instance:EnterScene(999)");
    EXPECT_FALSE(GameScene::instance().isBusy()) << "without a callback nothing happens";
    Lua("GameScene.instance:EnterScene(999, nil, function() Log[#Log + 1] = 'again' end)");
    EXPECT_TRUE(GameScene::instance()._isBusy);
    // Three frames are 0.1 s, short of the 0.2 s leaving time; with five more it is 0.27 s, and
    // the callback has run once.
    Frames(3);
    EXPECT_TRUE(ScriptLog().empty());
    Frames(5);
    EXPECT_THAT(ScriptLog(), ElementsAre("again"));
    EXPECT_TRUE(GameScene::instance()._isBusy) << "left set for the map road to clear";
}

TEST_F(SceneStack, ClosingTheCurrentSceneGoesBackOneLayerButNeverEmptiesTheStack) {
    Enter(999);
    // ok and message are globals because the next call runs as a separate chunk, where locals of
    // this one would be gone. The final true in string.find makes it a plain-text search.
    Lua(R"(ok, message = pcall(function() GameScene.instance:CloseCurrentScene() end))");
    Lua(R"(assert(not ok and string.find(message, "不能关闭唯一的场景 curSceneId:\t999\tlayer:0", 1, true), message))");
    Enter(20);
    Lua("Log = {}");
    Lua("GameScene.instance:CloseCurrentScene(function() Log[#Log + 1] = 'back' end)");
    EXPECT_EQ(Stack(), (std::map<int, int>{{0, 999}}));
    EXPECT_FALSE(Open("Bag"));
    EXPECT_TRUE(Shown("UIBaseView"));
    EXPECT_THAT(ScriptLog(), IsSupersetOf({"Bag close", "Login show nil", "back"}));
}

TEST_F(SceneStack, AFailedModuleLoadStopsTheSwitchWithoutItsCallback) {
    Enter(999);
    Lua("Log = {}");
    Lua("GameScene.instance:EnterScene(40, nil, function() Log[#Log + 1] = 'done' end)");
    // Scene 40 needs the module Ghost, which has a row in the module table but no packed view, so
    // the load itself fails. The frames run further down give a late callback the chance to show
    // up.
    ASSERT_TRUE(PumpUntil([&] { return Count("GAMESCENE_LOADERROR 40") == 1; }));
    EXPECT_FALSE(GameScene::instance().isLock);
    EXPECT_EQ(GameScene::instance().GetCurSceneId(), 999);
    Frames(5);
    for (const std::string& line : ScriptLog()) EXPECT_NE(line, "done");
}

TEST_F(SceneStack, AnIdTheTableLacksIsRefusedWithoutLockingTheStack) {
    Enter(999);
    Lua("Log = {}");
    Lua(R"(ok, message = pcall(function() GameScene.instance:EnterScene(12345, nil, function() Log[#Log + 1] = 'done' end) end))");
    Lua(R"(assert(not ok and string.find(message, "12345", 1, true), message))");
    EXPECT_FALSE(GameScene::instance().isBusy()) << "a mistyped id must not leave every later switch waiting";
    EXPECT_EQ(GameScene::instance().GetCurSceneId(), 999);
    Frames(3);
    EXPECT_TRUE(ScriptLog().empty()) << "no load is announced for a scene that cannot open";
    // A normal switch at the end proves that the refused id left the stack usable.
    Enter(20);
    EXPECT_EQ(Stack(), (std::map<int, int>{{0, 999}, {1, 20}}));
}

}  // namespace
}  // namespace mavo::testing
