#pragma once
// `LuaBehaviourProxy`: drives a scene object by the instance of a Lua class. The scripts'
// "AddLuaComponent" makes the instance and leaves a proxy on the object; the proxy calls
// the instance's start, enable, disable and destroy functions and releases them at the end.

#include <string>

#include "platform/engine/component.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;

class LuaBehaviourProxy : public Behaviour {
public:
    LuaFunctionRef fnStart, fnEnable, fnDisable, fnDestroy;
    std::string luaClass;

    /// Runs once: with a class name set, has the scripts make the instance.
    void Init();
    /// The Lua instance; initialises the proxy first.
    LuaTableRef luaObj();
    void SetLuaObj(LuaTableRef value) { _luaObj = std::move(value); }
    bool isInit() const { return _isInit; }

    /// Calls the scripts' "AddLuaComponent"(object, class) and returns the proxy it left.
    static LuaBehaviourProxy* CreateLuaProxy(SceneObject& gameObject, const std::string& luaClassName);
    /// The object's proxy (added when missing), bound to `luaobj` and its class "__cname".
    static LuaBehaviourProxy& AddLuaBehavior(SceneObject& obj, LuaTableRef luaobj);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _isInit = false;
    LuaTableRef _luaObj;
};

}  // namespace mavo
