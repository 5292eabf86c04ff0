/*
 * Turns the build constants and three stored preferences into run-time flags, then sets the paths,
 * fills the persistent common object with managers and looks up the boot scene's UI root and
 * cameras. `init` drives these stages in that order, and each later stage may read the static
 * fields that the earlier ones filled. Scene objects are held through weak handles, so a field can
 * be empty after a failed lookup or once its object is destroyed. The preference setters leave the
 * flags of the running session alone; only the next `init` reads what they stored.
 */
#include "core/game_vars.h"

#include <filesystem>
#include <system_error>

#include "core/game_version.h"
#include "core/host_hooks.h"
#include "core/player_prefs_macro.h"
#include "core/tick_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_root.h"
#include "platform/runtime/log.h"

namespace mavo {
namespace {

const char* OnOff(bool on) { return on ? "开启" : "关闭"; }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
constexpr int kScreenNeverSleeps = -1;

void LogFlags() {
    Log::Info("isSplitAsset : {}", TrueFalse(GameVars::isSplitAsset));
    Log::Info("isHotUpdate : {}", TrueFalse(GameVars::isHotUpdate));
    Log::Info("isUseSdkLogin : {}", TrueFalse(GameVars::isUseSdkLogin));
    Log::Info("isPreUpdate : {}", TrueFalse(GameVars::isPreUpdate));
    Log::Info("isIntranetRes : {}", TrueFalse(GameVars::isIntranetRes));
    Log::Info("isAssetBundleEncrypt : {}", TrueFalse(GameVars::isAssetBundleEncrypt));
}

void SetPaths() {
    GameVars::rawAssetsPath = Application::dataPath() + "/RawAssets/";
    GameVars::localCacheAssetPath = Application::persistentDataPath() + "/Assets/";
    std::error_code error;
    // A folder that already exists is no error. A failure is logged and start-up goes on with the
    // path still set.
    std::filesystem::create_directories(GameVars::localCacheAssetPath, error);
    if (error) Log::Error("cannot create the download cache {}: {}", GameVars::localCacheAssetPath, error.message());
    GameVars::fileStr = "file://";
    GameVars::streamingAssetUrl = Application::streamingAssetsPath() + "/";
}

// The UI toolkit's camera whose culling mask draws `layer`.
Camera* UiCameraForLayer(int layer) {
    // The first match in list order wins. For layer 5 the test bit is 1 << 5 = 32, so a mask of 33
    // matches and a mask of 1 does not.
    for (UICamera* uiCamera : UICamera::list()) {
        Camera* camera = uiCamera->GetComponent<Camera>();
        if (camera && (camera->cullingMask & (1 << layer)) != 0) return camera;
    }
    return nullptr;
}

// The boot scene holds "UI Root" with its root component; a missing one is named.
void FindUiRoot() {
    SceneObject* object = SceneObject::Find("UI Root");
    if (!object) {
        Log::Error("the boot scene has no \"UI Root\"");
        return;
    }
    // Kept before the component lookup, so the object survives scene loads even when the component
    // is missing.
    SceneManager::DontDestroyOnLoad(*object);
    GameVars::uiRoot = object->GetComponent<UIRoot>();
    if (!GameVars::uiRoot) Log::Error("\"UI Root\" has no UI root component");
    GameVars::uiCamera = UiCameraForLayer(object->layer());
}

// The boot scene holds a main camera with a child "FightCamera", kept across scene loads; a
// missing one is named.
void FindCameras() {
    Camera* main = Camera::main();
    GameVars::mainCamera = main;
    // Cleared before the early return, so a missing main camera also leaves no fight camera
    // behind.
    GameVars::fightCamera = nullptr;
    if (!main) {
        Log::Error("the boot scene has no main camera");
        return;
    }
    // The cameras serve every map: a map's scene load must not take them with the boot scene.
    SceneManager::DontDestroyOnLoad(main->sceneObject());
    // As a child of the main camera it is kept across scene loads together with its parent and
    // needs no call of its own.
    Transform* child = main->transform().Find("FightCamera");
    Camera* fight = child ? child->sceneObject().GetComponent<Camera>() : nullptr;
    if (!fight) Log::Error("the main camera has no child \"FightCamera\" with a camera");
    GameVars::fightCamera = fight;
}

void Run(const std::function<void(SceneObject&)>& step, SceneObject& common) {
    if (step) step(common);
}

}  // namespace

void GameVars::init() {
    if (isInit) return;
    // Set before the work starts: a step that calls `init` again returns at once instead of
    // repeating the start-up.
    isInit = true;

    isSplitAsset = GameVersion::isSplitAsset;
    // Split assets force hot update on: constants false (hot update) and true (split) give true.
    isHotUpdate = GameVersion::isHotUpdate ? true : GameVersion::isSplitAsset;
    isUseSdkLogin = GameVersion::isUseSdkLogin;
    // The preference counts only in a build with SDK login; otherwise the flag stays false
    // whatever is stored.
    if (GameVersion::isUseSdkLogin) isUseSdkLogin = GetIsUseSdkLogin();
    // This and the next line use the flag derived above, not the constant, so they must follow it.
    // Without hot update both are false and their preferences are not read.
    isPreUpdate = isHotUpdate && GetIsPreUpdate();
    isIntranetRes = isHotUpdate && GetIsIntranetRes();
    // Encryption needs both: the constant set but hot update off gives false.
    isAssetBundleEncrypt = GameVersion::isAssetBundleEncrypt ? isHotUpdate : false;
    LogFlags();
    // Must precede the loader step, which takes its base address from `streamingAssetUrl`.
    SetPaths();

    // The common object must exist before the steps below, since most of them attach a component
    // to it.
    SceneObject& common = getCommonObj();
    Run(links.createLoader, common);
    tickUtils = &common.AddComponent<TickUtils>();
    Run(links.addUpdateHelper, common);
    Run(links.addLogManager, common);
    // Called directly because this step takes no common object, which `Run` would pass.
    if (links.createSoundManager) links.createSoundManager();
    Run(links.removeDebugConsole, common);

    FindUiRoot();
    FindCameras();

    Application::runInBackground = true;
    Screen::sleepTimeout = kScreenNeverSleeps;
}

SceneObject& GameVars::getCommonObj() {
    // The handle is empty at first and again after the object is destroyed; both cases fall
    // through to the search by name.
    if (SceneObject* kept = commonObj.Get()) return *kept;
    // An object found under this name is adopted as it is. Only one created here is made
    // persistent and not editable.
    SceneObject* found = SceneObject::Find(commonKey);
    if (!found) {
        Ref<SceneObject> created = SceneObject::Create(commonKey);
        found = created.Get();
        SceneManager::DontDestroyOnLoad(*found);
        found->hideFlags = HideFlags::NotEditable;
    }
    commonObj = found;
    return *found;
}

void GameVars::IsOpenMainCamera(bool isOpen) {
    if (Camera* camera = mainCamera.Get()) camera->SetEnabled(isOpen);
}

// In all three getters exactly 1 means on and any other number off. The defaults differ: with
// nothing stored, SDK login is on while pre-update and intranet resources are off.
bool GameVars::GetIsUseSdkLogin() { return Preferences::GetInt(PlayerPrefsMacro::APP_IsUseSDKLogin, 1) == 1; }
bool GameVars::GetIsPreUpdate() { return Preferences::GetInt(PlayerPrefsMacro::APP_IsPreUpdate, 0) == 1; }
bool GameVars::GetIsIntranetRes() { return Preferences::GetInt(PlayerPrefsMacro::APP_IsIntranetRes, 0) == 1; }

// The guard tests the build constant, not `GameVars::isUseSdkLogin`. A stored 0 turns that flag
// off, and testing it would then block switching SDK login back on.
void GameVars::SetIsUseSdkLogin(bool isUse) {
    if (!GameVersion::isUseSdkLogin) {
        HostHooks::ShowPopTip("当前不是SDK包!!!");
        return;
    }
    Preferences::SetInt(PlayerPrefsMacro::APP_IsUseSDKLogin, isUse ? 1 : 0);
    HostHooks::ShowPopTip(fmt::format("{}{}", "使用sdk登陆设置为:", OnOff(isUse)));
    HostHooks::ShowPopTip("重启游戏生效");
}

// The guard is the derived flag, so a package whose hot update comes only from split assets is
// accepted.
void GameVars::SetIsPreUpdate(bool preUpdate) {
    if (!isHotUpdate) {
        HostHooks::ShowPopTip("该包没有开启更新!!!");
        return;
    }
    Preferences::SetInt(PlayerPrefsMacro::APP_IsPreUpdate, preUpdate ? 1 : 0);
    HostHooks::ShowPopTip(fmt::format("{}{}", "测试预更新，设置为:", OnOff(preUpdate)));
    HostHooks::ShowPopTip("重启游戏生效");
}

// The guard is the build constant here: hot update that comes only from split assets does not
// pass.
void GameVars::SetIsIntranetRes(bool isUse) {
    if (!GameVersion::isHotUpdate) {
        HostHooks::ShowPopTip("当前不是版本包!!!");
        return;
    }
    Preferences::SetInt(PlayerPrefsMacro::APP_IsIntranetRes, isUse ? 1 : 0);
    HostHooks::ShowPopTip(fmt::format("{}{}", "使用内网下载地址设置为:", OnOff(isUse)));
    HostHooks::ShowPopTip("重启游戏生效");
}

// Clearing `isInit` lets `init` run again. Only handles are emptied and no object is destroyed, so
// a common object still in the scene is found again by its name.
void GameVars::Reset() {
    isInit = false;
    uiRoot = nullptr;
    uiCamera = nullptr;
    mainCamera = nullptr;
    fightCamera = nullptr;
    rawAssetsPath.clear();
    streamingAssetUrl.clear();
    localCacheAssetPath.clear();
    fileStr = "file:///";
    loader = nullptr;
    tickUtils = nullptr;
    updateAssetHelp = nullptr;
    screenW = screenH = 0;
    topLayer = nullptr;
    defaultFrameRate = 30;
    isSplitAsset = true;
    isHotUpdate = isUseSdkLogin = isPreUpdate = isIntranetRes = isAssetBundleEncrypt = false;
    isLoadRawRes = isShieldStory = isOpenLog = isLogNotification = false;
    isDebug = true;
    streamAssetType = Game_StreamingAssets::CurrentPlatform;
    commonKey = "GameVars_common";
    commonObj = nullptr;
    // The steps go too, so their owners must install them again before the next `init`, or it
    // skips them.
    links.Clear();
}

void GameVarsLinks::Clear() {
    createLoader = nullptr;
    addUpdateHelper = nullptr;
    addLogManager = nullptr;
    createSoundManager = nullptr;
    removeDebugConsole = nullptr;
}

}  // namespace mavo
