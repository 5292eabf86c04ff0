#pragma once
// `AndroidBrige`: the bridge on Android. Every operation is one call on a native object:
// the SDK helper in builds with SDK login, the clipboard helper in builds without (then
// every SDK operation is skipped and answers its fallback), and the current activity for
// permissions and the process exit.

#include "platform/native/native_object.h"
#include "platform/script/lua_ref.h"
#include "services/i_bridge.h"

namespace mavo {

class AndroidBrige final : public IBridge {
public:
    /// Reads the player class and its current activity, then makes the SDK helper (SDK
    /// login on) or the clipboard helper (off).
    AndroidBrige();

    void reDownLoadPack(const std::string& url) override;
    void setOnCallbackInfo(const std::string& objName, const std::string& funcName) override;
    bool isInitSDK() override;
    void login(const std::string& data) override;
    void logout(const std::string& data) override;
    void switchAccount(const std::string& data) override;
    void exit(const std::string& data) override;
    void deal(const std::string& data) override;
    void share(const std::string& data) override;
    void callOtherFunction(int32_t functionType, const std::string& data) override;
    void submitExtendData(const std::string& data) override;
    std::string getValue(const std::string& key) override;
    std::string getAppInfo(const std::string& data) override;
    std::string getConfig(const std::string& data) override;
    bool isLogined(const std::string& data) override;
    std::string getUserID(const std::string& data) override;
    std::string getSubChannel(const std::string& data) override;
    std::string getMainChannel(const std::string& data) override;
    int32_t getAppID(const std::string& data) override;
    bool isFunctionSupported(int32_t functionType) override;
    void setConfigJson(const std::string& info) override;
    Ref<ValueMap> getAppJsonInfo() override;
    Ref<ValueMap> getJsonConfig() override;
    void callBack(const std::string& data) override;
    bool checkPermission(const std::string& permission) override;
    void applyPermission(const std::string& permission) override;
    void quit() override;
    void copyText(const std::string& copyStr) override;

    Ref<NativeObject> javaObject;           // the current activity
    Ref<NativeObject> javaSdkHelper;        // builds with SDK login
    Ref<NativeObject> javaClipboardHelper;  // builds without
    std::string configJson;
    Ref<ValueMap> appInfo;
    Ref<ValueMap> configInfo;

    static inline LuaFunctionRef _luaCallBack;
};

/// Hands an SDK payload to "varnok_sdk.on_sdk_callback", looked up again while `cached`
/// is missing or dead; logs and drops it when the function is missing. Shared by both bridges.
void CallLuaSdkCallback(LuaFunctionRef& cached, const std::string& data);
/// Parses a JSON object text into `cache` unless it holds one already; null when it
/// does not parse as an object (the cache then stays empty, so the next call tries again).
Ref<ValueMap> ParseJsonObjectCached(Ref<ValueMap>& cache, const std::string& text);

}  // namespace mavo
