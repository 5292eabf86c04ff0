/*
 * Drives a module through awake, show, scene changes, close and disposal. Each trigger calls the
 * Lua functions first, when a `LuaModuleProxy` is attached, and then the host's virtual function,
 * so script and host modules take the same path. The triggers find the proxy through `luaModule`,
 * so `LuaModuleProxy::Create` has to run before the awake trigger. Show and close end with a
 * notice to the scripts that carries the module's name.
 */
#include "core/module.h"

#include <algorithm>

#include "core/host_hooks.h"
#include "core/module_manager.h"
#include "core/notice_const.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/script/lua_state.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_mask.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

// The required functions of a Lua module class: a missing one fails in the caller of the
// trigger, with the class and function named.
template <class... A>
void CallRequired(const LuaModuleProxy& proxy, const LuaFunctionRef& function, const char* name,
                  const A&... args) {
    // Checked at the call and not when the proxy is made, so a class without, say, `OutScene`
    // works until that trigger fires.
    if (function.IsNull())
        throw LuaError("the Lua module class " + proxy.luaClass + " has no function " + name);
    function.InvokeOrThrow<void>(proxy.luaObj, args...);
}

LuaFunctionRef FunctionField(const LuaTableRef& table, const char* name) {
    return table.GetMethod(name);
}

}  // namespace

bool Module::isLuaCode() const {
    return ModuleManager::instance().GetModuleInfo(moduleName()).GetBool("isLuaCode");
}

std::string Module::MediatorName() const {
    if (moduleName().empty()) return {};
    // The counter moves only when a key is made, and the key is then kept, so later calls return
    // the same name. For a module "Bag" asked first in a run this gives "Mediator___Bag10", and
    // the next module's key ends in 11.
    if (mediatorKey.empty()) mediatorKey = "Mediator___" + moduleName() + std::to_string(maxID++);
    return mediatorKey;
}

void Module::TriggerModuleAwake() {
    // Unlike the other Lua hooks, this one is optional: a class without `TriggerModuleAwake` is
    // passed over silently.
    if (LuaModuleProxy* proxy = luaModule.Get(); proxy && !proxy->fnModuleAwake.IsNull())
        proxy->fnModuleAwake.InvokeOrThrow<void>(proxy->luaObj);
    RegisterMediator();
    ModuleAwake();
}

void Module::TriggerShow(const Value& data) {
    // A cached module left the facade when it was last closed.
    if (isCache()) RegisterMediator();
    // The Lua side runs before the host's `Show`, and a throw here skips `Show`, `onShow` and the
    // notice. Only `Show` receives the data; `TriggerShow` gets the instance alone.
    if (LuaModuleProxy* proxy = luaModule.Get()) {
        CallRequired(*proxy, proxy->fnTriggerShow, "TriggerShow");
        CallRequired(*proxy, proxy->fnShow, "Show", data);
    }
    Show(data);
    onShow(this);
    HostHooks::SendToScripts(NoticeConst::OPEN_MODULE, Value(moduleName()));
}

void Module::TriggerClose() {
    if (LuaModuleProxy* proxy = luaModule.Get()) {
        CallRequired(*proxy, proxy->fnTriggerClose, "TriggerClose");
        CallRequired(*proxy, proxy->fnClose, "Close");
    }
    Close();
    onClose(this);
    // The window centre completes the close from here.
    if (closeHandler) closeHandler(this);
    ClearMediator();
    HostHooks::SendToScripts(NoticeConst::CLOSE_MODULE, Value(moduleName()));
}

void Module::TriggerEnterScene(float sceneId, float time) {
    if (LuaModuleProxy* proxy = luaModule.Get())
        CallRequired(*proxy, proxy->fnEnterScene, "EnterScene", sceneId, time);
    EnterScene(sceneId, time);
}

void Module::TriggerOutScene(float sceneId, float time) {
    if (LuaModuleProxy* proxy = luaModule.Get())
        CallRequired(*proxy, proxy->fnOutScene, "OutScene", sceneId, time);
    OutScene(sceneId, time);
}

SceneObject& Module::GetView() const {
    return sceneObject();
}

void Module::Dispose() {
    // The proxy goes with the scene object at the end of the frame, so it is still here.
    LuaModuleProxy* proxy = luaModule.Get();
    BehaviourMediator::Dispose();
    if (proxy) CallRequired(*proxy, proxy->fnDispose, "TriggerDispose");
}

LuaTableRef Module::GetLuaModuleIns() const {
    LuaModuleProxy* proxy = luaModule.Get();
    if (!proxy) throw std::logic_error("the module " + moduleName() + " has no Lua instance");
    return proxy->luaObj;
}

void Module::SetModel(bool value) {
    if (value) {
        if (!winMask) {
            // The mask is loaded under the parent, as the module's sibling. Without a parent
            // nothing is stored, so a later call can try again.
            Transform* parent = transform().parent();
            if (!parent) return;
            winMask = Handle<SceneObject>(UITools::LoadWinMask(parent->sceneObject()));
            if (!winMask) return;
            uiMask = Handle<UIMask>(&UITools::GetOrCreateComponent<UIMask>(*winMask));
        }
        // Runs on each call with true, so asking again for an existing mask replays its effect
        // instead of loading a second one.
        if (UIMask* mask = uiMask.Get()) mask->ShowMaskEffect();
    } else if (winMask) {
        Destroy(winMask.Get());
        // Both handles are emptied so that the next call with true builds a new mask.
        winMask = {};
        uiMask = {};
    }
}

void Module::FixTovinWidget() {
    const auto& roots = UIRoot::list();
    if (roots.empty()) return;
    float activeHeight = static_cast<float>(roots.front()->activeHeight());
    float screenWidth = static_cast<float>(Screen::width());
    float screenHeight = static_cast<float>(Screen::height());
    if (screenHeight <= 0) return;
    float widest = 0;
    for (UIWidget* widget : sceneObject().GetComponentsInChildren<UIWidget>(true))
        widest = std::max(widest, static_cast<float>(widget->width()));
    // `activeHeight / screenHeight` turns screen pixels into interface units. With an active
    // height of 1280 on a 720 by 1280 screen the limit is 1 * 720 / 720 * 900 = 900, so a widget
    // 1000 wide triggers the scaling. The scale is set and not multiplied, so a second call does
    // not shrink the view further.
    if (widest > activeHeight / screenHeight * screenWidth / 720.0f * 900.0f)
        transform().SetLocalScale(Vector3{0.5f, 0.5f, 0.5f});
}

LuaModuleProxy& LuaModuleProxy::Create(const std::string& luaClass, Module& module) {
    SceneObject& object = module.sceneObject();
    auto& proxy = object.AddComponent<LuaModuleProxy>();
    module.luaModule = Handle<LuaModuleProxy>(&proxy);
    proxy.luaClass = luaClass;
    // The function is shared by all proxies. Without a main Lua state the reference stays empty
    // and the check below throws.
    if (addLuaComponet.IsNull() || !addLuaComponet.IsAlive()) {
        LuaState* state = LuaState::Main();
        addLuaComponet = state ? state->GetFunction("AddLuaComponent") : LuaFunctionRef();
    }
    if (addLuaComponet.IsNull()) throw LuaError("the scripts define no AddLuaComponent for " + luaClass);
    proxy.luaObj = addLuaComponet.InvokeOrThrow<LuaTableRef>(&object, luaClass);
    if (proxy.luaObj.IsNull()) throw LuaError("AddLuaComponent made no instance of " + luaClass);
    // Gives the scripts the way back from their instance to the host module.
    proxy.luaObj.Set("moduleIns", &module);
    // The functions are looked up once here; the triggers then use these references without
    // searching the table again.
    proxy.fnShow = FunctionField(proxy.luaObj, "Show");
    proxy.fnClose = FunctionField(proxy.luaObj, "Close");
    proxy.fnDispose = FunctionField(proxy.luaObj, "TriggerDispose");
    proxy.fnModuleAwake = FunctionField(proxy.luaObj, "TriggerModuleAwake");
    proxy.fnEnterScene = FunctionField(proxy.luaObj, "EnterScene");
    proxy.fnOutScene = FunctionField(proxy.luaObj, "OutScene");
    proxy.fnTriggerClose = FunctionField(proxy.luaObj, "TriggerClose");
    proxy.fnTriggerShow = FunctionField(proxy.luaObj, "TriggerShow");
    return proxy;
}

// Releases the references this proxy holds; `addLuaComponet` is left alone because other proxies
// share it.
void LuaModuleProxy::OnDestroy() {
    luaObj.Dispose();
    for (LuaFunctionRef* function : {&fnShow, &fnClose, &fnDispose, &fnModuleAwake, &fnEnterScene,
                                     &fnOutScene, &fnTriggerClose, &fnTriggerShow})
        function->Dispose();
    luaClass.clear();
}

}  // namespace mavo
