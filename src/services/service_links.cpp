#include "services/service_links.h"

#include "core/game_vars.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/script/lua_state.h"
#include "services/sound_manager.h"

namespace mavo {

namespace {

std::optional<std::vector<Value>> CallMainState(std::string_view name, std::span<const Value> args) {
    LuaState* state = LuaState::Main();
    if (!state) return std::nullopt;
    LuaFunctionRef function = state->GetFunction(name);
    if (!function) return std::nullopt;
    return function.CallValues(args, true);
}

}  // namespace

std::function<SceneObject*()> ServiceLinks::commonObject = ServiceLinks::DefaultCommonObject;
std::function<std::optional<std::vector<Value>>(std::string_view, std::span<const Value>)> ServiceLinks::callLua = CallMainState;
ClipLoader* ServiceLinks::clipLoader = nullptr;
std::function<void(std::function<void(const std::string&, float)>)> ServiceLinks::installClickSound;

void ServiceLinks::InstallServicesLinks() {
    GameVars::links.createSoundManager = [] { SoundManager::Create(); };
}

void ServiceLinks::Reset() {
    commonObject = DefaultCommonObject;
    callLua = CallMainState;
    clipLoader = nullptr;
    installClickSound = nullptr;
}

SceneObject* ServiceLinks::DefaultCommonObject() {
    if (SceneObject* found = SceneObject::Find(GameVars::commonKey)) return found;
    auto common = SceneObject::Create(GameVars::commonKey);
    common->hideFlags = HideFlags::HideAndDontSave;
    SceneManager::DontDestroyOnLoad(*common);
    return common.Get();
}

}  // namespace mavo
