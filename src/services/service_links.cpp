#include "services/service_links.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/settings.h"
#include "platform/script/lua_state.h"

namespace mavo {

namespace {

bool SettingSdkLogin() { return Settings::Instance().GetBool("isUseSdkLogin", false); }
bool SettingAnalytics() { return Settings::Instance().GetBool("isOpenShuShu", false); }

std::optional<std::vector<Value>> CallMainState(std::string_view name, std::span<const Value> args) {
    LuaState* state = LuaState::Main();
    if (!state) return std::nullopt;
    LuaFunctionRef function = state->GetFunction(name);
    if (!function) return std::nullopt;
    return function.CallValues(args, true);
}

}  // namespace

std::function<bool()> ServiceLinks::isUseSdkLogin = SettingSdkLogin;
std::function<bool()> ServiceLinks::isOpenAnalytics = SettingAnalytics;
std::function<SceneObject*()> ServiceLinks::commonObject = ServiceLinks::DefaultCommonObject;
std::function<void(const std::string&, const Value&)> ServiceLinks::sendLuaNotification;
std::function<std::optional<std::vector<Value>>(std::string_view, std::span<const Value>)> ServiceLinks::callLua = CallMainState;
ClipLoader* ServiceLinks::clipLoader = nullptr;
std::function<void(std::function<void(const std::string&, float)>)> ServiceLinks::installClickSound;

void ServiceLinks::Reset() {
    isUseSdkLogin = SettingSdkLogin;
    isOpenAnalytics = SettingAnalytics;
    commonObject = DefaultCommonObject;
    sendLuaNotification = nullptr;
    callLua = CallMainState;
    clipLoader = nullptr;
    installClickSound = nullptr;
}

SceneObject* ServiceLinks::DefaultCommonObject() {
    if (SceneObject* found = SceneObject::Find("GameVars_common")) return found;
    auto common = SceneObject::Create("GameVars_common");
    common->hideFlags = HideFlags::HideAndDontSave;
    SceneManager::DontDestroyOnLoad(*common);
    return common.Get();
}

}  // namespace mavo
