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
    std::filesystem::create_directories(GameVars::localCacheAssetPath, error);
    if (error) Log::Error("cannot create the download cache {}: {}", GameVars::localCacheAssetPath, error.message());
    GameVars::fileStr = "file://";
    GameVars::streamingAssetUrl = Application::streamingAssetsPath() + "/";
}

void Run(const std::function<void(SceneObject&)>& step, SceneObject& common) {
    if (step) step(common);
}

}  // namespace

void GameVars::init() {
    if (isInit) return;
    isInit = true;

    isSplitAsset = GameVersion::isSplitAsset;
    isHotUpdate = GameVersion::isHotUpdate ? true : GameVersion::isSplitAsset;
    isUseSdkLogin = GameVersion::isUseSdkLogin;
    if (GameVersion::isUseSdkLogin) isUseSdkLogin = GetIsUseSdkLogin();
    isPreUpdate = isHotUpdate && GetIsPreUpdate();
    isIntranetRes = isHotUpdate && GetIsIntranetRes();
    isAssetBundleEncrypt = GameVersion::isAssetBundleEncrypt ? isHotUpdate : false;
    LogFlags();
    SetPaths();

    SceneObject& common = getCommonObj();
    Run(links.createLoader, common);
    tickUtils = &common.AddComponent<TickUtils>();
    Run(links.addUpdateHelper, common);
    Run(links.addLogManager, common);
    if (links.createSoundManager) links.createSoundManager();
    Run(links.removeDebugConsole, common);

    SceneObject* uiRootObject = SceneObject::Find("UI Root");
    if (uiRootObject) {
        SceneManager::DontDestroyOnLoad(*uiRootObject);
    } else {
        Log::Error("the boot scene has no \"UI Root\"");
    }
    if (links.findUiRootAndCameras) links.findUiRootAndCameras(uiRootObject);

    Application::runInBackground = true;
    Screen::sleepTimeout = kScreenNeverSleeps;
}

SceneObject& GameVars::getCommonObj() {
    if (SceneObject* kept = commonObj.Get()) return *kept;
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
    if (Component* camera = mainCamera.Get()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(camera)) behaviour->SetEnabled(isOpen);
    }
}

bool GameVars::GetIsUseSdkLogin() { return Preferences::GetInt(PlayerPrefsMacro::APP_IsUseSDKLogin, 1) == 1; }
bool GameVars::GetIsPreUpdate() { return Preferences::GetInt(PlayerPrefsMacro::APP_IsPreUpdate, 0) == 1; }
bool GameVars::GetIsIntranetRes() { return Preferences::GetInt(PlayerPrefsMacro::APP_IsIntranetRes, 0) == 1; }

void GameVars::SetIsUseSdkLogin(bool isUse) {
    if (!GameVersion::isUseSdkLogin) {
        HostHooks::ShowPopTip("当前不是SDK包!!!");
        return;
    }
    Preferences::SetInt(PlayerPrefsMacro::APP_IsUseSDKLogin, isUse ? 1 : 0);
    HostHooks::ShowPopTip(fmt::format("{}{}", "使用sdk登陆设置为:", OnOff(isUse)));
    HostHooks::ShowPopTip("重启游戏生效");
}

void GameVars::SetIsPreUpdate(bool preUpdate) {
    if (!isHotUpdate) {
        HostHooks::ShowPopTip("该包没有开启更新!!!");
        return;
    }
    Preferences::SetInt(PlayerPrefsMacro::APP_IsPreUpdate, preUpdate ? 1 : 0);
    HostHooks::ShowPopTip(fmt::format("{}{}", "测试预更新，设置为:", OnOff(preUpdate)));
    HostHooks::ShowPopTip("重启游戏生效");
}

void GameVars::SetIsIntranetRes(bool isUse) {
    if (!GameVersion::isHotUpdate) {
        HostHooks::ShowPopTip("当前不是版本包!!!");
        return;
    }
    Preferences::SetInt(PlayerPrefsMacro::APP_IsIntranetRes, isUse ? 1 : 0);
    HostHooks::ShowPopTip(fmt::format("{}{}", "使用内网下载地址设置为:", OnOff(isUse)));
    HostHooks::ShowPopTip("重启游戏生效");
}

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
    links = {};
}

}  // namespace mavo
