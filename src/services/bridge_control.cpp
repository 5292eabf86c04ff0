/*
 * Chooses the native bridge for the current platform, forwards calls to it and spreads its
 * permission answers. Set-up runs once, either through `StartInit` or on the first `bridge()`
 * call, and leaves `_brigge` null on a platform without a bridge. Permission results are stored in
 * `permissionDic` and then announced to both C++ and Lua listeners.
 */
#include "services/bridge_control.h"

#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "lua_host/lua_facade.h"
#include "platform/mvc/facade.h"
#include "platform/native/desktop_sdk.h"
#include "platform/runtime/log.h"
#include "platform/runtime/settings.h"
#include "services/android_brige.h"
#include "services/ios_brige.h"

namespace mavo {

namespace {

// The platform the host reports is a setting: "Android" (the default), "iPhone" or
// anything else for a platform without a bridge.
void ApplyPlatformSetting() {
    // Without the setting the platform stays whatever the application already reports.
    if (!Settings::Instance().Has("platform")) return;
    std::string name = Settings::Instance().GetString("platform");
    if (name == "Android") {
        Application::SetPlatform(RuntimePlatform::Android);
    } else if (name == "iPhone") {
        Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    } else {
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    }
}

// Sends the same name and body through both facades, the C++ one first, so listeners on either
// side hear of the result.
void Notify(Notice name, const std::string& permission) {
    Value body(permission);
    mvc::Facade::Instance().SendNotification(name, body);
    LuaFacade::SendNotification(name, body);
}

}  // namespace

Routine BridgeControl::StartInit() {
    if (isInit) co_return;
    co_await Init();
}

Routine BridgeControl::Init() {
    // Nothing here suspends, so the set-up is complete when the routine ends, and `bridge()` can
    // run the same work without a coroutine.
    RunInit();
    co_return;
}

void BridgeControl::RunInit() {
    if (isInit) return;
    // Registered first so that the static `OnIosPermissionsBack` can find this component.
    _instance = Handle<BridgeControl>(this);
    // Has to precede the switch, which reads the platform this may change.
    ApplyPlatformSetting();
    switch (Application::platform()) {
        case RuntimePlatform::Android:
            // This build stands in for the phone's native side, which answers on the object
            // that carries this component.
            DesktopSdk::Install();
            DesktopSdk::SetPermissionReceiver(Handle<SceneObject>(&sceneObject()));
            _brigge = Make<AndroidBrige>();
            break;
        case RuntimePlatform::IPhonePlayer:
            _brigge = Make<IOSBrige>();
            break;
        // No bridge is made, yet `isInit` still becomes true, so `bridge()` returns null from then
        // on without trying again.
        default:
            break;
    }
    // Set before reading "game.json", so that the read cannot start the set-up again.
    isInit = true;
    if (GameVars::isUseSdkLogin) LoadGameJson();
}

IBridge* BridgeControl::bridge() {
    // Makes the bridge on demand for callers that come before `StartInit`.
    if (!_brigge && !isInit) RunInit();
    return _brigge.Get();
}

void BridgeControl::LoadGameJson() {
    IBridge* platformBridge = bridge();
    if (!platformBridge) {
        Log::Info("no native bridge on this platform: game.json not read");
        return;
    }
    // Read from the bridge and stored back into it, so that later configuration queries are
    // answered from the stored text.
    platformBridge->setConfigJson(platformBridge->getValue("game.json"));
}

void BridgeControl::reDownLoadPack(const std::string& url) {
    // Tests `_brigge` directly, so unlike `bridge()` this never starts the set-up; a call before
    // it is dropped.
    if (!_brigge) return;
    if (url.empty()) {
        Log::Error(">>>>>下载地址没有填写");
        return;
    }
    _brigge->reDownLoadPack(url);
}

void BridgeControl::applyPermission(const std::string& permission) {
    if (_brigge) _brigge->applyPermission(permission);
}

bool BridgeControl::CheckHasPermission(const std::string& permission) {
    // A recorded answer wins, a refusal included: after a stored false the native side is not
    // asked until a new result replaces it. With nothing recorded, only the Android bridge is
    // asked and others give false.
    if (const Value* answer = permissionDic->Find(permission)) return answer->ToBool();
    if (auto* android = dynamic_cast<AndroidBrige*>(_brigge.Get())) return android->checkPermission(permission);
    return false;
}

void BridgeControl::Quit() {
    if (_brigge) {
        _brigge->quit();
    } else {
        Application::Quit();
    }
}

void BridgeControl::callBack(const std::string& data) {
    // The payload carries login and payment results: only its arrival is logged.
    Log::Info("native callback: {} bytes", data.size());
    // Goes through `bridge()` so that a callback arriving before the set-up still finds its
    // receiver.
    if (IBridge* platformBridge = bridge()) {
        platformBridge->callBack(data);
    } else {
        Log::Warning("native callback with no bridge on this platform dropped");
    }
}

void BridgeControl::OnRequestPermissionsSuccess(const std::string& permission) {
    // Stored before the notice goes out, so a listener that calls `CheckHasPermission` at once
    // sees the new answer.
    permissionDic->Set(permission, Value(true));
    Notify("ANDROID_PERMISSION_APLLY_SUCCESS", permission);
}

void BridgeControl::OnRequestPermissionsFailed(const std::string& permission) {
    permissionDic->Set(permission, Value(false));
    Notify("ANDROID_PERMISSION_APLLY_FAILD", permission);
}

void BridgeControl::OnIosPermissionsBack(bool success, const char* permission) {
    BridgeControl* control = Instance();
    if (!control) return;
    // Building a string from a null pointer is undefined, so null becomes an empty name.
    std::string name = permission ? permission : "";
    if (success) {
        control->OnRequestPermissionsSuccess(name);
    } else {
        control->OnRequestPermissionsFailed(name);
    }
}

void BridgeControl::OnDestroy() {
    // Cleared only while it still points here, so destroying an old component does not unregister
    // a newer one.
    if (_instance.Get() == this) _instance = nullptr;
}

}  // namespace mavo
