#pragma once
// `IBridge`: the contract with the phone's native SDK (login, payment, sharing, channel
// and application facts, permissions, clipboard, exit). Answers of the SDK come back as
// text payloads that go unchanged to the Lua function "varnok_sdk.on_sdk_callback".

#include <cstdint>
#include <string>

#include "platform/runtime/collections.h"
#include "platform/runtime/object.h"

namespace mavo {

class IBridge : public Object {
public:
    virtual void reDownLoadPack(const std::string& url) = 0;
    virtual void setOnCallbackInfo(const std::string& objName, const std::string& funcName) = 0;
    virtual bool isInitSDK() = 0;
    virtual void login(const std::string& data) = 0;
    virtual void logout(const std::string& data) = 0;
    virtual void switchAccount(const std::string& data) = 0;
    virtual void exit(const std::string& data) = 0;
    virtual void deal(const std::string& data) = 0;
    virtual void share(const std::string& data) = 0;
    virtual void callOtherFunction(int32_t functionType, const std::string& data) = 0;
    virtual void submitExtendData(const std::string& data) = 0;
    virtual std::string getValue(const std::string& key) = 0;
    virtual std::string getAppInfo(const std::string& data) = 0;
    virtual std::string getConfig(const std::string& data) = 0;
    virtual bool isLogined(const std::string& data) = 0;
    virtual std::string getUserID(const std::string& data) = 0;
    virtual std::string getSubChannel(const std::string& data) = 0;
    virtual std::string getMainChannel(const std::string& data) = 0;
    virtual int32_t getAppID(const std::string& data) = 0;
    virtual bool isFunctionSupported(int32_t functionType) = 0;
    virtual void setConfigJson(const std::string& info) = 0;
    /// The application facts as a table; null when they do not parse as a JSON object.
    virtual Ref<ValueMap> getAppJsonInfo() = 0;
    /// The stored configuration as a table; null when it does not parse as a JSON object.
    virtual Ref<ValueMap> getJsonConfig() = 0;
    virtual void callBack(const std::string& data) = 0;
    virtual bool checkPermission(const std::string& permission) = 0;
    virtual void applyPermission(const std::string& permission) = 0;
    virtual void quit() = 0;
    virtual void copyText(const std::string& copyStr) = 0;
};

}  // namespace mavo
