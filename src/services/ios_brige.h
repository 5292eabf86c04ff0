#pragma once
// `IOSBrige`: the bridge on iPhone, where the SDK is not wired: every operation answers a
// fixed stub; the configuration text and the Lua callback work as on Android.

#include "platform/script/lua_ref.h"
#include "services/i_bridge.h"

namespace mavo {

class IOSBrige final : public IBridge {
public:
    void reDownLoadPack(const std::string& url) override {}
    void setOnCallbackInfo(const std::string& objName, const std::string& funcName) override {}
    bool isInitSDK() override { return false; }
    void login(const std::string& data) override {}
    void logout(const std::string& data) override {}
    void switchAccount(const std::string& data) override {}
    void exit(const std::string& data) override {}
    void deal(const std::string& data) override {}
    void share(const std::string& data) override {}
    void callOtherFunction(int32_t functionType, const std::string& data) override {}
    void submitExtendData(const std::string& data) override {}
    std::string getValue(const std::string& key) override { return ""; }
    std::string getAppInfo(const std::string& data) override { return ""; }
    std::string getConfig(const std::string& data) override { return configJson; }
    bool isLogined(const std::string& data) override { return false; }
    std::string getUserID(const std::string& data) override { return ""; }
    std::string getSubChannel(const std::string& data) override { return ""; }
    std::string getMainChannel(const std::string& data) override { return "local"; }
    int32_t getAppID(const std::string& data) override { return 0; }
    bool isFunctionSupported(int32_t functionType) override { return false; }
    void setConfigJson(const std::string& info) override { configJson = info; }
    Ref<ValueMap> getAppJsonInfo() override;
    Ref<ValueMap> getJsonConfig() override;
    void callBack(const std::string& data) override;
    bool checkPermission(const std::string& permission) override { return true; }
    void applyPermission(const std::string& permission) override;
    void quit() override;
    void copyText(const std::string& copyStr) override {}

    std::string configJson;
    Ref<ValueMap> appInfo;
    Ref<ValueMap> configInfo;
    LuaFunctionRef _luaCallBack;
};

}  // namespace mavo
