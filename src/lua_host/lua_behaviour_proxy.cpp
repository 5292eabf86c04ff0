/*
 * Ties a scene object's life cycle to a Lua instance. Init asks the scripts for the instance
 * through CreateLuaProxy, AddLuaBehavior stores a given instance on the object's proxy, and the
 * event methods pass that instance to the Lua functions as their first argument, skipping a null
 * function.
 */
#include "lua_host/lua_behaviour_proxy.h"

#include "lua_host/lua_port.h"
#include "platform/engine/scene_object.h"

namespace mavo {

void LuaBehaviourProxy::Init() {
    if (_isInit) return;
    // Set before the scripts run, so a nested Init during creation returns at once instead of
    // making a second instance. An empty class name also uses up the one run.
    _isInit = true;
    if (!luaClass.empty()) CreateLuaProxy(sceneObject(), luaClass);
}

LuaTableRef LuaBehaviourProxy::luaObj() {
    Init();
    return _luaObj;
}

LuaBehaviourProxy* LuaBehaviourProxy::CreateLuaProxy(SceneObject& gameObject,
                                                     const std::string& luaClassName) {
    LuaFunctionRef add = LuaPort::GetPoolLuaFun(LuaPort::call_addLuaComponet);
    if (add.IsNull()) throw LuaError("the scripts define no AddLuaComponent for " + luaClassName);
    add.InvokeOrThrow<LuaTableRef>(&gameObject, luaClassName);
    return gameObject.GetComponent<LuaBehaviourProxy>();
}

LuaBehaviourProxy& LuaBehaviourProxy::AddLuaBehavior(SceneObject& obj, LuaTableRef luaobj) {
    LuaBehaviourProxy* proxy = obj.GetComponent<LuaBehaviourProxy>();
    if (!proxy) proxy = &obj.AddComponent<LuaBehaviourProxy>();
    proxy->_luaObj = luaobj;
    proxy->luaClass = luaobj.Get<std::string>("__cname");
    return *proxy;
}

void LuaBehaviourProxy::OnCreate() {
    Init();
}

void LuaBehaviourProxy::OnStart() {
    if (!fnStart.IsNull()) fnStart.InvokeOrThrow<void>(_luaObj);
}

void LuaBehaviourProxy::OnEnable() {
    if (!fnEnable.IsNull()) fnEnable.InvokeOrThrow<void>(_luaObj);
}

void LuaBehaviourProxy::OnDisable() {
    if (!fnDisable.IsNull()) fnDisable.InvokeOrThrow<void>(_luaObj);
}

void LuaBehaviourProxy::OnDestroy() {
    LuaTableRef instance = luaObj();
    // The instance's own clean-up runs before its references go; its error still lets them go.
    LuaFunctionRef destroy = std::move(fnDestroy);
    fnDestroy = {};
    if (!destroy.IsNull()) destroy.Call(instance);
    fnStart.Dispose();
    fnEnable.Dispose();
    fnDisable.Dispose();
    _luaObj.Dispose();
}

}  // namespace mavo
