/*
 * Forwards bridge operations to native objects and carries native answers back to Lua. The
 * constructor makes one of two helpers, and from then on a null `javaSdkHelper` is what makes an
 * SDK operation do nothing or return its fallback. Answers that come later arrive through
 * `callBack`, which hands the payload to one script function. The JSON getters parse their text
 * once and keep the result.
 */
#include "services/android_brige.h"

#include "platform/engine/application.h"
#include "platform/native/desktop_sdk.h"
#include "platform/runtime/json.h"
#include "platform/runtime/log.h"
#include "core/game_vars.h"
#include "lua_host/lua_port.h"

namespace mavo {

namespace {

constexpr const char* kSdkCallback = "varnok_sdk.on_sdk_callback";

}  // namespace

void CallLuaSdkCallback(LuaFunctionRef& cached, const std::string& data) {
    // A reference can outlive the script state it came from, so a dead one is looked up again
    // rather than called.
    if (!cached || !cached.IsAlive()) cached = LuaPort::GetLuaFun(kSdkCallback);
    if (!cached) {
        Log::Error("No luaCallBack function with varnok_sdk.on_sdk_callback");
        return;
    }
    // A script error is logged by the call with its traceback; the payload never is.
    cached.Call(data);
}

Ref<ValueMap> ParseJsonObjectCached(Ref<ValueMap>& cache, const std::string& text) {
    // Once filled, the cache wins and `text` is ignored; a caller who wants new text parsed must
    // clear the cache first.
    if (cache) return cache;
    try {
        Value parsed = json::Parse(text);
        // Valid JSON of another kind, such as an array, also leaves the cache empty and the result
        // null.
        if (auto* object = parsed.As<ValueMap>()) cache = Ref<ValueMap>(object);
    } catch (const std::exception&) {
        // Not JSON: the cache stays empty so that the next call parses again.
    }
    return cache;
}

AndroidBrige::AndroidBrige() {
    javaObject = NativeObject::GetStatic<Ref<NativeObject>>(DesktopSdk::kPlayerClass, "currentActivity");
    // The flag is read only here, so it must have its final value before the bridge is made;
    // changing it later does not swap the helpers.
    if (GameVars::isUseSdkLogin) {
        javaSdkHelper = Make<NativeObject>(DesktopSdk::kSdkHelperClass);
    } else {
        javaClipboardHelper = Make<NativeObject>(DesktopSdk::kClipboardHelperClass);
    }
}

void AndroidBrige::reDownLoadPack(const std::string& url) {}

void AndroidBrige::setOnCallbackInfo(const std::string& objName, const std::string& funcName) {
    if (javaSdkHelper) javaSdkHelper->Call("setOnCallbackInfo", objName, funcName);
}

// The null test comes first, so a build without the helper answers false and makes no native call.
bool AndroidBrige::isInitSDK() { return javaSdkHelper && javaSdkHelper->Call<bool>("isInitSDK"); }

void AndroidBrige::login(const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("login", data);
}

void AndroidBrige::logout(const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("logout", data);
}

void AndroidBrige::switchAccount(const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("switchAccount", data);
}

void AndroidBrige::exit(const std::string& data) {
    // The native method takes no argument, so `data` is dropped here; the getters below that leave
    // out `data` do the same.
    if (javaSdkHelper) javaSdkHelper->Call("exit");
}

void AndroidBrige::deal(const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("deal", data);
}

void AndroidBrige::share(const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("share", data);
}

void AndroidBrige::callOtherFunction(int32_t functionType, const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("callOtherFunction", functionType, data);
}

void AndroidBrige::submitExtendData(const std::string& data) {
    if (javaSdkHelper) javaSdkHelper->Call("submitExtendData", data);
}

std::string AndroidBrige::getValue(const std::string& key) {
    // The result type is named in the call because the native side is reached by method name
    // alone; without a helper the answer is an empty string.
    return javaSdkHelper ? javaSdkHelper->Call<std::string>("getValue", key) : std::string();
}

std::string AndroidBrige::getAppInfo(const std::string& data) {
    return javaSdkHelper ? javaSdkHelper->Call<std::string>("getAppInfo") : std::string();
}

// Answers from the text that `setConfigJson` stored, not from the native side, so it is empty
// until that has run.
std::string AndroidBrige::getConfig(const std::string& data) { return configJson; }

bool AndroidBrige::isLogined(const std::string& data) { return javaSdkHelper && javaSdkHelper->Call<bool>("isLogined"); }

std::string AndroidBrige::getUserID(const std::string& data) {
    return javaSdkHelper ? javaSdkHelper->Call<std::string>("getUserID") : std::string();
}

std::string AndroidBrige::getSubChannel(const std::string& data) {
    return javaSdkHelper ? javaSdkHelper->Call<std::string>("getSubChannel") : std::string();
}

std::string AndroidBrige::getMainChannel(const std::string& data) {
    // The fallback is "local" rather than an empty string, so callers get a usable channel name in
    // builds without the SDK.
    return javaSdkHelper ? javaSdkHelper->Call<std::string>("getMainChannel") : std::string("local");
}

// -1 marks the absence of the SDK, so callers must not treat it as an id.
int32_t AndroidBrige::getAppID(const std::string& data) { return javaSdkHelper ? javaSdkHelper->Call<int32_t>("getAppID") : -1; }

bool AndroidBrige::isFunctionSupported(int32_t functionType) {
    return javaSdkHelper && javaSdkHelper->Call<bool>("isFunctionSupported", functionType);
}

void AndroidBrige::setConfigJson(const std::string& info) { configJson = info; }

// The argument is evaluated before the cache is looked at, so `getAppInfo` runs on every call,
// even when `appInfo` is already filled.
Ref<ValueMap> AndroidBrige::getAppJsonInfo() { return ParseJsonObjectCached(appInfo, getAppInfo("")); }

// The first text that parses is kept: a later `setConfigJson` changes what `getConfig` returns but
// not this map, unless `configInfo` is cleared.
Ref<ValueMap> AndroidBrige::getJsonConfig() { return ParseJsonObjectCached(configInfo, getConfig("")); }

// The function reference is static, so a lookup made through one bridge object serves the next one
// too.
void AndroidBrige::callBack(const std::string& data) { CallLuaSdkCallback(_luaCallBack, data); }

bool AndroidBrige::checkPermission(const std::string& permission) {
    return javaObject->Call<bool>("checkPermission", permission);
}

void AndroidBrige::applyPermission(const std::string& permission) { javaObject->Call("requestPermissions", permission); }

void AndroidBrige::quit() {
    // With an activity the native side ends the process; the engine's own quit is used only when
    // there is none.
    if (javaObject) {
        javaObject->Call("killAppProcess");
    } else {
        Application::Quit();
    }
}

void AndroidBrige::copyText(const std::string& copyStr) {
    // Both helpers offer the same method and need the activity as first argument. At most one
    // exists, so the order only matters if that rule changes.
    if (javaSdkHelper) {
        javaSdkHelper->Call("copyTextToClipboard", javaObject, copyStr);
    } else if (javaClipboardHelper) {
        javaClipboardHelper->Call("copyTextToClipboard", javaObject, copyStr);
    }
}

}  // namespace mavo
