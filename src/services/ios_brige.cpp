#include "services/ios_brige.h"

#include "platform/engine/application.h"
#include "platform/runtime/log.h"
#include "services/android_brige.h"

namespace mavo {

// The stub's facts are the empty text: it never parses, so this stays null.
Ref<ValueMap> IOSBrige::getAppJsonInfo() { return ParseJsonObjectCached(appInfo, getAppInfo("")); }

Ref<ValueMap> IOSBrige::getJsonConfig() { return ParseJsonObjectCached(configInfo, getConfig("")); }

void IOSBrige::callBack(const std::string& data) { CallLuaSdkCallback(_luaCallBack, data); }

void IOSBrige::applyPermission(const std::string& permission) { Log::Info("applyPermission {}", permission); }

void IOSBrige::quit() { Application::Quit(); }

}  // namespace mavo
