#pragma once
// `Module`: one unit of the interface or of scene logic: a component on the instance of its
// view template, and a mediator of the facade while it is shown. The framework drives it
// through the `Trigger...` entry points; host modules override `ModuleAwake`, `Show`,
// `Close`, `EnterScene` and `OutScene`. A script module is a plain `Module` (or window)
// with a `LuaModuleProxy` beside it that forwards every trigger to its Lua instance.

#include <cstdint>
#include <string>

#include "core/behaviour_mediator.h"
#include "platform/runtime/callback.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class LuaModuleProxy;
class SceneObject;
class UIMask;

class Module : public BehaviourMediator {
public:
    /// Counter for mediator names; the first name made in a run ends in 10.
    static inline uint32_t maxID = 10;

    Callback<void(Module*)> onShow;
    Callback<void(Module*)> onClose;
    /// The window centre's step that completes a close, run after `onClose`. It is the
    /// host's own and not one of `onClose`'s entries, so a script that assigns `onClose`
    /// cannot take it away and leave the window open.
    void (*closeHandler)(Module*) = nullptr;
    Handle<LuaModuleProxy> luaModule;
    /// The modal mask shown behind the module, and its mask component; null when none.
    Handle<SceneObject> winMask;
    Handle<UIMask> uiMask;
    mutable std::string mediatorKey;

    virtual bool isCache() const { return isCache_; }
    virtual void SetIsCache(bool value) { isCache_ = value; }
    virtual const std::string& moduleName() const { return moduleName_; }
    virtual void SetModuleName(const std::string& name) { moduleName_ = name; }
    /// The `isLuaCode` flag of the module's row in the module table.
    virtual bool isLuaCode() const;

    virtual void TriggerModuleAwake();
    virtual void TriggerEnterScene(float sceneId, float time);
    virtual void TriggerOutScene(float sceneId, float time);
    virtual void TriggerClose();
    virtual void TriggerShow(const Value& data);

    virtual void ModuleAwake() {}
    virtual void Show(const Value& data) {}
    virtual void Close() {}
    virtual SceneObject& GetView() const;
    virtual void EnterScene(float sceneId, float time) {}
    virtual void OutScene(float sceneId, float time) {}

    /// Ends the module: leaves the facade, destroys its view, tells its Lua side.
    void Dispose() override;
    /// "Mediator___" + module name + a running number, made once; empty without a name.
    std::string MediatorName() const override;

    /// The Lua instance; a host module has none and fails.
    LuaTableRef GetLuaModuleIns() const;
    /// Shows (creating once) or removes the modal mask behind the module.
    void SetModel(bool value);
    /// Halves the module's scale when its widest widget is too wide for a narrow screen.
    void FixTovinWidget();

private:
    bool isCache_ = false;
    std::string moduleName_;
};

/// Binds a module to the instance of a Lua class and keeps its functions.
class LuaModuleProxy : public Behaviour {
public:
    std::string luaClass;
    LuaTableRef luaObj;
    LuaFunctionRef fnShow, fnClose, fnDispose, fnModuleAwake, fnEnterScene, fnOutScene, fnTriggerClose,
        fnTriggerShow;
    /// The scripts' "AddLuaComponent", looked up again while empty or dead.
    static inline LuaFunctionRef addLuaComponet;

    /// Adds a proxy to the module's object, has the scripts make the instance and keeps it.
    static LuaModuleProxy& Create(const std::string& luaClass, Module& module);

    void OnDestroy() override;
};

}  // namespace mavo
