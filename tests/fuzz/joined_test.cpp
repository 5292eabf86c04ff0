// Every class, delegate and library that the scripts are promised is reachable from Lua on
// the started game under its module path, and the classes written for the scripts have all
// their members.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "lua_checks.h"
#include "platform/script/lua_state.h"

namespace mavo::testing {
namespace {

// Module path, then the names bound in it. Global classes have the empty path.
struct Module {
    // The empty string, not null, stands for the global table, since the test reads the first
    // character. A nested place is written with dots, as "LoadUtil.LoaderTools".
    const char* path;
    // Each name is a single step below the path. A dot inside a name would be taken as one more
    // step by the lookup.
    std::vector<const char*> names;
};

// A name may stand here both as a class and as a path: "UIWidget" is a global class and also the
// place where "Pivot" is found. Such a class has to answer for its nested names when it is
// indexed. A new promise needs only its name in the right row.
const std::vector<Module> kPromised = {
    {"",
     {// The application core and the Lua host.
      "LuaBehaviourProxy", "LuaTools", "ModuleParams", "ModuleManager", "MainView", "ModuleUtil", "Module",
      "UIWindow", "UITopWindow", "BehaviourMediator", "GameVars", "LogEnableVars", "MavoEditorDefine",
      "LuaUIEventListener", "LuaFacade", "AppFacade", "Helps", "LuaUIItemRender", "GameVersion",
      "CsInfoToLuaUtil", "PlayerPrefsMacroAgency", "RandomDouble", "LMainApp",
      // Assets, configuration tables and hot update.
      "AssetsManager", "AssetVersion", "UpdateAssetHelp", "PrefabPoolUtil", "LocalGameConfig",
      // Network.
      "ProtoMsgManager", "NetWork", "GameNetWork",
      // Scenes, cameras and rendering.
      "CameraController", "GameScene", "UEffectSceneUtil", "RenderCameraToTexture", "GameQualityType",
      "GameSceneAlwaysRotation", "GameQualityManager", "GameQualityItem", "LODMaterial", "LODMaterial_Level",
      "MapMulLoaderModel",
      // Characters, avatars and effects.
      "MoveControl", "StateControl", "DeadClearControl", "NavPathUtils", "CCharacterInfo", "CCharacterInfo_Fight",
      "CCharacterUtil", "BaseCharacter", "PhysicCharacter", "FightCharacter", "DummyCharacter", "NpcCharacter",
      "FackeCharacter", "AvatarControl", "AvatarControlComplex", "AvatarControlLite", "EffectManager",
      "EffectThing", "SceneCharacterInfoToLua", "EnumState", "AvatarMaterial", "BaseMoveControl",
      "BaseComControl", "SimpleCharacter", "UEffectMovie",
      // Battle presentation.
      "SkillControl", "BuffImpactControl", "EmBattleModelControl", "BattleTools", "GameSceneMgr", "FightData",
      "HitScript", "HURT_TYPE", "HitPacketData",
      // UI toolkit and common panels.
      "PopUpCenter", "TopUpCenter", "TipCenter", "UIStorage", "AutoLoadImage", "AutoLoadMovieClip",
      "UIEffectUtil", "UITreeView", "UITreeViewTrunkLeafSelect", "RedDotManager", "UISceneManager", "UITools",
      "UIDragRefresh", "UIDragPage", "UIListView", "UIListViewLayout", "UIDiffSizeListView", "UIDictListView",
      "CircleDragManager", "UICustomScrollView", "UIItemRender", "UITabPanel", "UIRollerNumber",
      "UIModelTexture", "UIModelUtil", "UIModelRenderBase", "UIModelRender", "UIModelControl", "UIEffectWidget",
      "RichInput", "RichLabel", "UIAtlasHelp", "UIGridRight", "UISafeArea", "UIVideoPlayer", "UIToggleSwitch",
      "UIProgressiveListView", "UIProgressiveCycleListView", "UIGrabPassGaussianBlur", "Pentagon",
      "DragSceneAndNameplate", "CommonPaintTexture", "UIFilterDCWidget",
      // Platform services, chat and sound.
      "GvoiceMgr", "FriendChatInfoMgr", "SoundManager", "StringFilterLogic", "BuglyMgr", "ChatUtil",
      "HttpPostDingDingRobot", "HttpPostWebRequest", "ThinkDataManager",
      // The pin puzzle.
      "MiniGameLogic", "PZ_GameManager", "PZ_FrameManager", "PZ_Logic",
      // Delegate factories of the host's own callbacks.
      "Action_ModuleParams", "Action_ModuleParams_float", "Action_ModuleParams_List", "Action_Module",
      "Action_EnumState_bool", "Action_UIItemRender", "Action_SoundPlayer", "Action_SoundData",
      "Action_UEffectMovie", "Action_string_float",
      // Hand-written libraries.
      "LuaIteration", "bits",
      // The UI toolkit's classes and enumerations, and the binding layer's logger.
      "UIRoot", "UIRect", "UIWidget", "UIPanel", "UILabel", "UIBasicSprite", "UISprite", "UITexture", "UIAtlas",
      "UIFont", "UICamera", "UIEventListener", "UIToggle", "UIButton", "UIProgressBar", "UISlider", "UIScrollBar",
      "UIInput", "UIScrollView", "UIDragScrollView", "UIGrid", "UIWrapContent", "UIPopupList", "UIDragDropItem",
      "UITweener", "TweenPosition", "TweenScale", "TweenAlpha", "TweenColor", "EventDelegate", "FontStyle",
      "Debugger"}},
    // Enumerations nested in toolkit classes.
    {"UIWidget", {"Pivot"}},
    {"UIBasicSprite", {"Type", "FillDirection", "Flip"}},
    {"UIScrollView", {"Movement", "DragEffect"}},
    {"UILabel", {"Overflow", "Effect"}},
    // The runtime's lookup of classes, the notification framework's facade, the analytics client.
    {"Runtime", {"Assembly"}},
    {"Mvc", {"Facade"}},
    {"Analytics", {"AnalyticsClient", "AnalyticsMode", "AutoTrackEventType"}},
    {"Module", {"VoidDelegate"}},
    {"NetEventDispatcher", {"EventCallBack"}},
    {"LoadUtil", {"GameLoader", "LoaderTools"}},
    {"LoadUtil.LoaderTools", {"OnLoadToolsHandle"}},
    {"com.zark.proto", {"FaceInfoProto"}},
    {"com.nivra.proto", {"AppVersion", "FileVersion", "ResouceVersion", "AppLoginServerInfo"}},
    {"PluginsBridge", {"AndroidBrige", "IOSBrige", "BridgeControl"}},
    {"main_server", {"random"}},
    {"Tweening", {"TweenManager", "Tween", "Tweener", "Sequence", "Ease", "LoopType", "PathType", "RotateMode"}},
    // Engine classes, the lazily bound ones among them.
    {"Engine",
     {"SceneObject", "Transform", "Component", "Behaviour", "Camera", "Material", "Shader", "Texture2D",
      "Renderer", "AudioSource", "Physics", "Collider", "ParticleSystem", "Animator", "Input", "KeyCode",
      "Screen", "Time", "Application", "SystemInfo", "Battery", "BatteryStatus", "NetworkReachability",
      "Preferences", "Resources", "AssetBundle", "WebRequest", "WebForm", "RenderSettings", "Matrix4x4",
      "CameraClearFlags", "RuntimePlatform", "MeshRenderer", "BoxCollider", "MeshCollider", "SphereCollider",
      "CapsuleCollider", "CharacterController", "Animation", "AnimationClip", "AnimationState", "SkinWeights",
      "RenderTexture", "Rigidbody"}},
};

// Each test starts a game of its own, so nothing a script leaves in the global table reaches the
// other test.
class Joined : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample game is mounted over the base and the generated media, because the names are
        // checked on a game that has really started, not on a bare Lua state.
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"});
        // The main state is asked for only after the start has finished. A fatal failure in SetUp
        // also keeps the test body from running, so the bodies may use `lua` without a check of
        // their own.
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        lua = LuaState::Main();
        ASSERT_NE(lua, nullptr);
        // Loaded before any test script, since those call check functions such as expectEq and
        // expectError.
        RunLuaChecked(*lua, kLuaChecks);
        // reach splits a path at its dots and walks down from _G: "Engine.Camera" reads _G.Engine
        // and then its Camera. Ordinary indexing is used so that lazily bound classes get bound on
        // the way. Indexing may raise an error, for an unknown name or a value that cannot be
        // indexed; pcall turns that into nil, so one bad name does not stop the whole check. Only
        // nil counts as missing, and a value of false would pass. The function is global because
        // later chunks call it.
        RunLuaChecked(*lua, R"lua(
            function reach(path)
                local t = _G
                for part in path:gmatch("[^.]+") do
                    local ok, v = pcall(function() return t[part] end)
                    if not ok or v == nil then return nil end
                    t = v
                end
                return t
            end
        )lua");
    }
    // Owns the started game and must outlive every use of `lua`.
    std::unique_ptr<Harness> game;
    // Borrowed from the running game; the fixture does not free it.
    LuaState* lua = nullptr;
};

// Walks the whole table and gathers what is missing before it fails once, so a single run shows
// every broken binding and not just the first.
TEST_F(Joined, EveryPromisedClassDelegateAndLibraryIsReachable) {
    std::string missing;
    for (const Module& module : kPromised) {
        for (const char* name : module.names) {
            // With an empty path the name stands alone, as "GameVars"; otherwise the two are
            // joined, as "Mvc" and "Facade" to "Mvc.Facade".
            std::string path = *module.path ? std::string(module.path) + "." + name : std::string(name);
            // The answer comes back as text, so the Lua boolean is compared with "true", and
            // anything else counts as missing. The path is pasted into a quoted Lua string, which
            // means names in the table must not contain quotes or backslashes.
            if (game->LuaText("reach('" + path + "') ~= nil") != "true") missing += " " + path;
        }
    }
    // Comparing with the empty string makes the failure message print the missing paths
    // themselves.
    EXPECT_EQ(missing, "") << "not reachable from Lua";
}

// Being reachable says nothing about what a class contains, so the hand-written ones are checked
// member by member. Methods are only looked up, for the most part, and not called; a few
// properties and calls that need no special setup are tried for real.
TEST_F(Joined, TheClassesWrittenForTheScriptsHaveTheirMembers) {
    // The member loop labels each check with class and name, so a failure tells which one is
    // absent. expectError is given the function and its argument separately, because calling it in
    // place would raise the error before the check could catch it. The platform flags must agree
    // with each other: mavoAndroid is the one that is true. An unknown class name gives nil and no
    // error. Each delegate factory is tried twice, with a function, which must give a callback,
    // and with the number 12, which must be refused as a bad first argument.
    RunLuaChecked(*lua, R"lua(
        local members = {
            CsInfoToLuaUtil = { "GetLastLoginFinishStoryId", "SaveStringToLocal", "ReadStringFromLocal",
                "ClearStringFromLocal", "IsFileExist", "CreateDirectory", "WriteStringAndEncrypt",
                "ReadStringAndDecrypt", "ChangeScenePosToUIPos", "UintAandB", "UintAorB", "SetPosition",
                "SetLocalPosition", "SetLocalScale", "GetPosition", "GetLocalPosition", "GetLocalScale",
                "GetUITouchScenePos", "GetUITouchLocalPos", "ScreenPointToLocalPointInTransform", "PrintRealTimeStart", "PrintRealTimeOver",
                "GetRealtimeSinceStartup", "ChangeFilterLogType" },
            LuaTools = { "GetLuaWrapPath", "setParent", "List_stringToLuaTable", "ArrayToLuaTable",
                "luaTableToList_string", "NewLuaTable", "IsType", "LoadPBFile", "GetListToLuaTable",
                "GetLuaTableToList", "CreateDataFromLua" },
            LuaIteration = { "CreateIteration", "MoveNext" },
            bits = { "setbit", "clearbit", "hasbit" },
        }
        for class, names in pairs(members) do
            for _, name in ipairs(names) do
                expectEq("function", type(_G[class][name]), class .. "." .. name)
            end
        end
        -- Properties read as values.
        expectEq("boolean", type(CsInfoToLuaUtil.IsStoryRunning), "IsStoryRunning")
        expectEq("number", type(CsInfoToLuaUtil.OldResourcePercent), "OldResourcePercent")
        expectEq("number", type(CsInfoToLuaUtil.DownloadResSize), "DownloadResSize")
        local touch = CsInfoToLuaUtil.UICameraTouchPos
        expectEq(0, touch.x + touch.y + touch.z, "no touch reads as the zero vector")
        local probe = Engine.SceneObject("probe")
        expectEq("number", type(CsInfoToLuaUtil.ScreenPointToLocalPointInTransform(probe.transform).x), "a local point")
        expectError("ScreenPointToLocalPointInTransform", CsInfoToLuaUtil.ScreenPointToLocalPointInTransform, nil)
        for _, flag in ipairs({ "mavoEditor", "mavoEditorWin", "mavoEditorOsx", "mavoIos", "mavoWebgl" }) do
            expectEq(false, MavoEditorDefine[flag], flag)
        end
        expectEq(true, MavoEditorDefine.mavoAndroid, "mavoAndroid")
        -- Classes by name, for the checks that take a class.
        local probeType = Runtime.Assembly.GetType("Engine.SceneObject")
        expectEq(true, LuaTools.IsType(probe, probeType), "a scene object is one")
        expectEq(false, LuaTools.IsType(probe.transform, probeType), "its transform is not")
        expectEq(nil, Runtime.Assembly.GetType("NoSuchClass"), "an unknown name")
        -- The framework's facade is the program's: the layer containers' mediator is on both.
        expectEq(true, Mvc.Facade.Instance:HasMediator("MainView_Mediator"), "the layers' mediator")
        expectEq(true, AppFacade.instance:HasMediator("MainView_Mediator"), "the same through the program's facade")
        expectEq(false, Mvc.Facade.Instance:HasCommand("NO_SUCH_NOTICE"), "an unknown name")
        expectEq("boolean", type(Analytics.AnalyticsClient.IsStarted()), "the analytics client answers")
        -- A delegate factory turns a Lua function into a host callback.
        for _, factory in ipairs({ Action_SoundPlayer, Action_UEffectMovie, Action_EnumState_bool,
                                   NetEventDispatcher.EventCallBack, Action_string_float }) do
            expectEq(true, factory(function() end) ~= nil, "a callback")
            expectError("bad argument #1", factory, 12)
        end
    )lua");
}

}  // namespace
}  // namespace mavo::testing
