// Global state: flags from build constants and preferences, folders, the common object,
// the steps of other folders, and the developer switches.

#include "core/game_vars.h"

#include <filesystem>

#include "core/game_version.h"
#include "core/player_prefs_macro.h"
#include "core/tick_utils.h"
#include "core_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_root.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

// Each test gets a scratch folder named after itself, with the application paths and the
// preference file inside it, so stored switches and created folders do not leak into another test.
// A test sets build constants in GameVersion and values in Preferences, then calls
// GameVars::init() or a developer switch and reads the static results. Since init does its work
// only once, a test that needs it again has to call GameVars::Reset() first. Scene objects that
// init looks up must also exist before the call.
class GameVarsTest : public CoreTest {
protected:
    std::filesystem::path root;

    void SetUp() override {
        CoreTest::SetUp();
        root = mavo::testing::ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The paths must be set before init, which creates the asset folder below the data path.
        Application::SetPaths((root / "package").string(), (root / "data").string());
        Preferences::Open(root / "prefs.json");
        Preferences::DeleteAll();
    }
    void TearDown() override {
        Preferences::DeleteAll();
        CoreTest::TearDown();
        // The folder goes last, once the preferences stored inside it have been cleared.
        std::filesystem::remove_all(root);
    }
};

TEST_F(GameVarsTest, FlagsFollowBuildConstantsAndPreferences) {
    struct Case {
        const char* name;
        bool hotUpdate, splitAsset, sdkLogin, encrypt;
        int prefSdk, prefPre, prefIntranet;  // -1: not stored
        bool wantHot, wantSdk, wantPre, wantIntranet, wantEncrypt;
    };
    // Updating is on when either hot update or split assets is on. The SDK login needs the build
    // constant and a preference that is absent or exactly 1, so a stored 2 turns it off. The
    // pre-update and intranet switches are off unless stored, and they count only while updating
    // is on. Encryption likewise needs updating, so the last case gets false although its constant
    // is true.
    const Case cases[] = {
        {"this build, nothing stored", true, true, true, false, -1, -1, -1, true, true, false, false, false},
        {"stored switches", true, true, true, true, 0, 1, 1, true, false, true, true, true},
        {"sdk login off in the build ignores the preference", true, true, false, false, 1, -1, -1, true, false, false, false, false},
        {"split assets alone still update", false, true, true, false, 2, 1, 1, true, false, true, true, false},
        {"no update at all", false, false, true, true, -1, 1, 1, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        // Without the reset, init would do nothing after the first case, and without the deletion
        // a case marked -1 would see the value stored by an earlier one.
        GameVars::Reset();
        Preferences::DeleteAll();
        GameVersion::isHotUpdate = c.hotUpdate;
        GameVersion::isSplitAsset = c.splitAsset;
        GameVersion::isUseSdkLogin = c.sdkLogin;
        GameVersion::isAssetBundleEncrypt = c.encrypt;
        if (c.prefSdk >= 0) Preferences::SetInt("IsUseSDKLogin", c.prefSdk);
        if (c.prefPre >= 0) Preferences::SetInt("IsPreUpdate", c.prefPre);
        if (c.prefIntranet >= 0) Preferences::SetInt("IsIntranetRes", c.prefIntranet);
        GameVars::init();
        EXPECT_EQ(GameVars::isSplitAsset, c.splitAsset) << c.name;
        EXPECT_EQ(GameVars::isHotUpdate, c.wantHot) << c.name;
        EXPECT_EQ(GameVars::isUseSdkLogin, c.wantSdk) << c.name;
        EXPECT_EQ(GameVars::isPreUpdate, c.wantPre) << c.name;
        EXPECT_EQ(GameVars::isIntranetRes, c.wantIntranet) << c.name;
        EXPECT_EQ(GameVars::isAssetBundleEncrypt, c.wantEncrypt) << c.name;
    }
}

TEST_F(GameVarsTest, InitRunsOnceBuildsFoldersAndHangsServicesOnTheCommonObject) {
    std::vector<std::string> steps;
    // These callbacks stand for steps that live in other folders. Each writes its name so that the
    // order of the calls can be compared, and the first also shows which object it is handed.
    GameVars::links.createLoader = [&](SceneObject& common) { steps.push_back("loader on " + common.name()); };
    GameVars::links.addUpdateHelper = [&](SceneObject&) { steps.push_back("update"); };
    GameVars::links.addLogManager = [&](SceneObject&) { steps.push_back("log"); };
    GameVars::links.createSoundManager = [&] { steps.push_back("sound"); };
    GameVars::links.removeDebugConsole = [&](SceneObject&) { steps.push_back("console"); };
    auto uiRootObject = SceneObject::Create("UI Root");
    // The layer decides which UI camera is chosen below.
    uiRootObject->SetLayer(5);
    UIRoot& uiRoot = uiRootObject->AddComponent<UIRoot>();
    auto uiCameraObject = SceneObject::Create("UI Camera");
    uiCameraObject->transform().SetParent(&uiRootObject->transform());
    Camera& worldOnly = uiCameraObject->AddComponent<Camera>();
    // Mask 1 has only bit 0 set and so draws layer 0. This camera is found first in the hierarchy
    // under the root, yet it does not draw the root's layer 5.
    worldOnly.cullingMask = 1;
    uiCameraObject->AddComponent<UICamera>();
    auto uiCameraObject2 = SceneObject::Create("UI Camera 2");
    Camera& uiCamera = uiCameraObject2->AddComponent<Camera>();
    // 1 << 5 is 32, the bit of layer 5, so this camera matches although it is not a child of the
    // root.
    uiCamera.cullingMask = 1 << 5;
    uiCameraObject2->AddComponent<UICamera>();
    auto mainCamera = SceneObject::Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    Camera& main = mainCamera->AddComponent<Camera>();
    auto fightObject = SceneObject::Create("FightCamera");
    // The fight camera is looked up as a child of the main camera, so the parent matters as much
    // as the name.
    fightObject->transform().SetParent(&mainCamera->transform());
    Camera& fight = fightObject->AddComponent<Camera>();

    // The prefix has this value until init replaces it with the one checked below.
    EXPECT_EQ(GameVars::fileStr, "file:///");
    GameVars::init();
    EXPECT_EQ(steps, (std::vector<std::string>{"loader on GameVars_common", "update", "log", "sound", "console"}));
    EXPECT_EQ(GameVars::uiRoot.Get(), &uiRoot);
    EXPECT_EQ(GameVars::uiCamera.Get(), &uiCamera) << "the UI camera that draws the root's layer";
    // The root is moved out of the boot scene and so outlives it.
    EXPECT_EQ(uiRootObject->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(GameVars::fileStr, "file://");
    EXPECT_EQ(GameVars::localCacheAssetPath, (root / "data").string() + "/Assets/");
    // The folder is created on disk, not merely named.
    EXPECT_TRUE(std::filesystem::is_directory(GameVars::localCacheAssetPath));
    EXPECT_EQ(GameVars::streamingAssetUrl, Application::streamingAssetsPath() + "/");
    EXPECT_EQ(GameVars::rawAssetsPath, Application::dataPath() + "/RawAssets/");
    EXPECT_EQ(GameVars::mainCamera.Get(), &main);
    EXPECT_EQ(GameVars::fightCamera.Get(), &fight);
    // This acts on the camera init has stored, so it has to come after init.
    GameVars::IsOpenMainCamera(false);
    EXPECT_FALSE(main.enabled());

    SceneObject& common = GameVars::getCommonObj();
    EXPECT_EQ(common.name(), "GameVars_common");
    EXPECT_EQ(GameVars::tickUtils.Get(), common.GetComponent<TickUtils>());
    EXPECT_EQ(common.scene(), &SceneManager::PersistentScene()) << "kept across scene loads";

    // A second call changes nothing, even after the preferences changed.
    Preferences::SetInt("IsUseSDKLogin", 0);
    // Read after the preference changed but before the second call, so a difference could only
    // come from init reading the preferences again.
    const bool sdk = GameVars::isUseSdkLogin;
    GameVars::init();
    EXPECT_EQ(GameVars::isUseSdkLogin, sdk);
    EXPECT_EQ(steps.size(), 5u);
    EXPECT_EQ(&GameVars::getCommonObj(), &common);
}

TEST_F(GameVarsTest, ABootSceneWithoutItsObjectsIsNamedInTheLog) {
    std::vector<std::string> errors;
    // The sink refers to the local list, so it has to be taken away again before the test ends.
    Log::SetSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Error) errors.push_back(text);
    });
    auto mainCamera = SceneObject::Create("Main Camera");
    mainCamera->SetTag("MainCamera");
    mainCamera->AddComponent<Camera>();
    GameVars::init();
    Log::SetSink(nullptr);
    // Missing objects are logged and init carries on: the main camera is still stored while the
    // fight camera stays null.
    EXPECT_EQ(errors, (std::vector<std::string>{"the boot scene has no \"UI Root\"",
                                                "the main camera has no child \"FightCamera\" with a camera"}));
    EXPECT_NE(GameVars::mainCamera.Get(), nullptr);
    EXPECT_EQ(GameVars::fightCamera.Get(), nullptr);
}

TEST_F(GameVarsTest, DeveloperSwitchesStoreOrRefuseWithATip) {
    GameVersion::isUseSdkLogin = false;
    GameVersion::isHotUpdate = false;
    // The two flags of the same name are set apart to show which one each switch obeys. The
    // pre-update switch follows GameVars, and the intranet switch follows GameVersion.
    GameVars::isHotUpdate = true;  // split assets alone
    GameVars::SetIsUseSdkLogin(true);
    GameVars::SetIsPreUpdate(true);
    GameVars::SetIsIntranetRes(true);
    // A refused switch gives one tip, an accepted one gives two: the new setting and the notice
    // that a restart is needed. Here that makes 1 + 2 + 1.
    EXPECT_EQ(tips, (std::vector<std::string>{"当前不是SDK包!!!", "测试预更新，设置为:开启", "重启游戏生效", "当前不是版本包!!!"}));
    EXPECT_FALSE(Preferences::HasKey("IsUseSDKLogin"));
    EXPECT_EQ(Preferences::GetInt("IsPreUpdate"), 1);
    EXPECT_FALSE(Preferences::HasKey("IsIntranetRes"));

    tips.clear();
    GameVersion::isUseSdkLogin = true;
    GameVersion::isHotUpdate = true;
    // Now the flags are the other way round, so the intranet switch is accepted and the pre-update
    // switch refused.
    GameVars::isHotUpdate = false;
    GameVars::SetIsUseSdkLogin(false);
    GameVars::SetIsIntranetRes(false);
    GameVars::SetIsPreUpdate(false);
    EXPECT_EQ(tips, (std::vector<std::string>{"使用sdk登陆设置为:关闭", "重启游戏生效", "使用内网下载地址设置为:关闭", "重启游戏生效",
                                              "该包没有开启更新!!!"}));
    // The fallback 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("IsUseSDKLogin", 7), 0);
    EXPECT_EQ(Preferences::GetInt("IsIntranetRes", 7), 0);
}

TEST_F(GameVarsTest, BuildConstantsAreSettingsWithTheirDefaults) {
    Settings settings;
    // Only three constants are given, so the others keep their defaults. The server id is written
    // as a number and has to arrive as text.
    settings.LoadText(R"({"GameVersion": {"platform": "mavo_android_cn", "isDebug": true, "targetServerID": 12}})", "test");
    GameVersion::ApplySettings(settings);
    EXPECT_EQ(GameVersion::platform, "mavo_android_cn");
    EXPECT_TRUE(GameVersion::isDebug);
    EXPECT_EQ(GameVersion::targetServerID, "12");
    EXPECT_EQ(GameVersion::logicVersion, "20240913172804");
    EXPECT_TRUE(GameVersion::isHotUpdate);
}

TEST_F(GameVarsTest, StoryObjectKeyPutsTheUserFirst) {
    // The id is above 2147483647, the largest signed 32-bit value. Passed through a signed type it
    // would appear in the key as -294967296.
    PlayerPrefsMacro::currentUserId = [] { return uint32_t{4000000000u}; };
    EXPECT_EQ(PlayerPrefsMacro::StoryObjectKey(17), "StoryObject_4000000000_17");
    // The hook is static and would otherwise stay in place for later tests.
    PlayerPrefsMacro::currentUserId = nullptr;
}

}  // namespace
}  // namespace mavo::testing
