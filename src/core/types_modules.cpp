// The module framework as the scripts see it: requests, the manager and its load
// callbacks, the request handler, modules and windows, the layer containers, and the
// callback types a Lua function can stand in for.

#include "core/types_modules.h"

#include "core/main_view.h"
#include "core/module.h"
#include "core/module_manager.h"
#include "core/module_params.h"
#include "core/module_util.h"
#include "core/ui_top_window.h"
#include "core/ui_window.h"
#include "platform/engine/scene_object.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_panel.h"
#include "ui/ui_mask.h"

namespace mavo {

namespace {

/// The four callbacks of a bundle load as the scripts give them; one they leave out stays
/// null, as the manager expects.
struct LoadCallbacks {
    // The field order matters, as the bindings below fill this struct by position: done, loading,
    // start, failed. `done` and `start` have the same type, so swapping them would still compile
    // and would run the wrong script function.
    Callback<void()> done;
    Callback<void(float)> loading;
    Callback<void()> start;
    Callback<void(std::vector<std::string>)> failed;

    // Wraps a copy of the script callback, so the result stays usable after this struct, a local
    // of the binding, has gone. A load that finishes later can still call it.
    std::function<void()> Complete() const {
        // Wrapping without the test would give a `std::function` that looks set but holds an empty
        // callback, and a null check on it would no longer work. The explicit type is needed
        // because a lambda and `nullptr` have no common type.
        return done ? std::function<void()>([f = done] { f(); }) : nullptr;
    }
    std::function<void(float)> Loading() const {
        // The progress value goes through unchanged, with no scaling or clamping.
        return loading ? std::function<void(float)>([f = loading](float p) { f(p); }) : nullptr;
    }
    std::function<void()> Start() const {
        return start ? std::function<void()>([f = start] { f(); }) : nullptr;
    }
    // Bridges two signatures: the manager passes the names by const reference, while the script
    // callback is declared to take the vector by value.
    std::function<void(const std::vector<std::string>&)> Error() const {
        // Follows the same rule as the other three wrappers: a callback left out becomes a null
        // function.
        if (!failed) return nullptr;
        return [f = failed](const std::vector<std::string>& names) { f(names); };
    }
};

// Registers the module request with a ladder of constructors from no arguments up to seven, each
// adding one parameter at the end. `Names` labels the parameters of the constructor just above it,
// so the two must agree in number and order. A script that passes "Bag", an action and data gets
// the three-parameter form, and the other settings are left to the C++ constructor. A new trailing
// parameter needs its own rung, its name in the list and a `Field` line.
void RegisterParams(Types& types) {
    using Click = Callback<void()>;
    types.Class<ModuleParams>("ModuleParams")
        .Constructor<>()
        .Constructor<std::string>()
        .Names({"moduleName"})
        .Constructor<std::string, int>()
        .Names({"moduleName", "action"})
        .Constructor<std::string, int, Value>()
        .Names({"moduleName", "action", "data"})
        .Constructor<std::string, int, Value, bool>()
        .Names({"moduleName", "action", "data", "isModel"})
        .Constructor<std::string, int, Value, bool, bool>()
        .Names({"moduleName", "action", "data", "isModel", "isModelClick"})
        .Constructor<std::string, int, Value, bool, bool, Click>()
        .Names({"moduleName", "action", "data", "isModel", "isModelClick", "modelClickFunc"})
        .Constructor<std::string, int, Value, bool, bool, Click, bool>()
        .Names({"moduleName", "action", "data", "isModel", "isModelClick", "modelClickFunc", "isMaskEff"})
        .StaticField("act_Open", &ModuleParams::act_Open)
        .StaticField("act_Close", &ModuleParams::act_Close)
        .Field("moduleName", &ModuleParams::moduleName)
        .Field("action", &ModuleParams::action)
        .Field("data", &ModuleParams::data)
        .Field("isModel", &ModuleParams::isModel)
        .Field("isModelClick", &ModuleParams::isModelClick)
        .Field("modelClickFunc", &ModuleParams::modelClickFunc)
        .Field("isMaskEff", &ModuleParams::isMaskEff);
}

// Binds the manager's methods either directly or through lambdas that adapt arguments: script
// lists to string vectors, script callbacks to `std::function`, and references to pointers. `Init`
// takes only a completion callback, so it fills the first slot of `LoadCallbacks` and leaves the
// other three empty.
void RegisterManager(Types& types) {
    types.Class<ModuleManager>("ModuleManager")
        .StaticProperty(
            "instance", +[]() -> ModuleManager* { return &ModuleManager::instance(); })
        .Field("preLoadModules", &ModuleManager::preLoadModules)
        .Field("onModuleLoadStart", &ModuleManager::onModuleLoadStart)
        .Field("onModuleLoadProgress", &ModuleManager::onModuleLoadProgress)
        .Field("onModuleLoadError", &ModuleManager::onModuleLoadError)
        .Field("onModuleLoadComplete", &ModuleManager::onModuleLoadComplete)
        .Method(
            "addPreLoad",
            +[](ModuleManager& self, const Ref<ListBase>& names) {
                // The manager wants a vector of strings, so the list is copied element by element
                // through `ToString`. A null list still reaches `addPreLoad`, as an empty vector.
                std::vector<std::string> list;
                if (names)
                    for (int i = 0; i < names->Count(); ++i) list.push_back(names->GetValue(i).ToString());
                self.addPreLoad(list);
            })
        .Method(
            "GetModuleInfo",
            +[](ModuleManager& self, const std::string& name) -> Record* {
                // Hands over the address of the record that `GetModuleInfo` refers to. No copy is
                // made, so the script works on that same record.
                return &self.GetModuleInfo(name);
            })
        .Method(
            "IsLoadedModule",
            +[](ModuleManager& self, const std::string& name) { return self.IsLoadedModule(name); })
        .Method(
            "HasModule", +[](ModuleManager& self, const std::string& name) { return self.HasModule(name); })
        .Method(
            "GetModule", +[](ModuleManager& self, const std::string& name) { return &self.GetModule(name); })
        .Method("CreateView", &ModuleManager::CreateView)
        .Method(
            "Init", +[](ModuleManager& self, Callback<void()> done) { self.Init(LoadCallbacks{done, {}, {}, {}}.Complete()); },
            {Value()})
        .Method(
            "GetModuleLoadUrls",
            +[](ModuleManager& self, const std::string& name) { return self.GetModuleLoadUrls(name); })
        .Method(
            "GetModuleClassType",
            +[](ModuleManager& self, const std::string& name) { return self.GetModuleClassType(name); })
        .Method("LoadModule",
                +[](ModuleManager& self, const std::string& name, Callback<void()> done, Callback<void(float)> loading,
                    Callback<void()> start, Callback<void(std::vector<std::string>)> failed) {
                    // The bundle lives only for this call, but each function made from it owns its
                    // callback. All four callbacks are optional: `LoadModule("Bag")` passes four
                    // null functions to the manager.
                    const LoadCallbacks callbacks{done, loading, start, failed};
                    self.LoadModule(name, callbacks.Complete(), callbacks.Loading(), callbacks.Start(),
                                    callbacks.Error());
                },
                {Value(), Value(), Value(), Value()})
        .Method("LoadModuleHandler",
                +[](ModuleManager& self, const std::vector<std::string>& names,
                    const std::vector<std::string>& moreUrls, Callback<void()> done, Callback<void(float)> loading,
                    Callback<void()> start, Callback<void(std::vector<std::string>)> failed) {
                    // Only the last four parameters have defaults, so a script must give both the
                    // module names and the extra urls, even when one list is empty. The vectors
                    // arrive ready-made here, unlike in `addPreLoad`, which converts its list
                    // itself.
                    const LoadCallbacks callbacks{done, loading, start, failed};
                    self.LoadModuleHandler(names, moreUrls, callbacks.Complete(), callbacks.Loading(),
                                           callbacks.Start(), callbacks.Error());
                },
                {Value(), Value(), Value(), Value()})
        .Method("HandlerModule", &ModuleManager::HandlerModule)
        .Method("HandlerModuleLoaded", &ModuleManager::HandlerModuleLoaded)
        .Method(
            "LockModuleAsset", +[](ModuleManager& self, const std::string& name) { self.LockModuleAsset(name); })
        .Method(
            "FreeModuleAsset", +[](ModuleManager& self, const std::string& name) { self.FreeModuleAsset(name); })
        .Method(
            "CloseLoadingModule",
            +[](ModuleManager& self, const std::string& name) { self.CloseLoadingModule(name); })
        .Method(
            "NeedOpenModule",
            +[](ModuleManager& self, const std::string& name) { return self.NeedOpenModule(name); })
        .Method("CreateModuleAndHide", &ModuleManager::CreateModuleAndHide)
        .Method(
            "DelModule", +[](ModuleManager& self, const std::string& name) { self.DelModule(name); })
        .Method("ClearAllUnUseAssets", &ModuleManager::ClearAllUnUseAssets)
        .Method(
            "GetAllOpenModuleName", +[](ModuleManager& self) {
                // Copies the names into a new list object that belongs to the script, so adding or
                // removing entries there leaves the manager alone. With no open module the result
                // is an empty list, not nil.
                auto names = Make<ValueList>();
                for (const std::string& name : self.GetAllOpenModuleName()) names->Add(Value(name));
                return names;
            });
    // Like the manager, this is a single instance returned by reference, so its address is taken.
    // No constructor is registered for either class, and scripts start from `instance`.
    types.Class<ModuleUtil>("ModuleUtil")
        .StaticProperty(
            "instance", +[]() -> ModuleUtil* { return &ModuleUtil::instance(); })
        .Method("HandlerModule", &ModuleUtil::HandlerModule)
        .Method("DisposeModule", &ModuleUtil::DisposeModule);
}

// Registers the chain from `Module` through `WindowModule` to the two window classes, each after
// the base it names.
void RegisterModules(Types& types) {
    // A property given two functions is written through its setter, so assigning `isCache` or
    // `moduleName` in a script runs the C++ code behind it. `isLuaCode` has a getter only, while
    // `onShow`, `onClose` and the masks are bound as plain fields. `TriggerShow` may be called
    // without its argument, which then is an empty `Value`.
    types.Class<Module, BehaviourMediator>("Module")
        .Constructor<>()
        .Property("isCache", &Module::isCache, &Module::SetIsCache)
        .Property("moduleName", &Module::moduleName, &Module::SetModuleName)
        .Property("isLuaCode", &Module::isLuaCode)
        .Field("onShow", &Module::onShow)
        .Field("onClose", &Module::onClose)
        .Field("winMask", &Module::winMask)
        .Field("uiMask", &Module::uiMask)
        .Method("TriggerModuleAwake", &Module::TriggerModuleAwake)
        .Method("TriggerEnterScene", &Module::TriggerEnterScene)
        .Method("TriggerOutScene", &Module::TriggerOutScene)
        .Method("TriggerClose", &Module::TriggerClose)
        .Method("TriggerShow", &Module::TriggerShow, {Value()})
        .Method(
            "GetView", +[](Module& self) { return &self.GetView(); })
        .Method("Dispose", &Module::Dispose)
        .Method("GetLuaModuleIns", &Module::GetLuaModuleIns)
        .Method("SetModel", &Module::SetModel)
        .Method("FixTovinWidget", &Module::FixTovinWidget);
    // `canDrag` and `depth` go through setters, whereas `winId`, `winPanel` and `dragPanel` are
    // bound as fields and run no code of the window when written. No constructor is registered at
    // this level; the two classes below have one.
    types.Class<WindowModule, Module>("WindowModule")
        .Field("winId", &WindowModule::winId)
        .Field("winPanel", &WindowModule::winPanel)
        .Field("dragPanel", &WindowModule::dragPanel)
        .Property("canDrag", &WindowModule::canDrag, &WindowModule::SetCanDrag)
        .Property("depth", &WindowModule::depth, &WindowModule::SetDepth)
        .Method("RegisterCloseEvent", &WindowModule::RegisterCloseEvent)
        .Method("ClickCloseButton", &WindowModule::ClickCloseButton)
        .Method("OnPress", &WindowModule::OnPress);
    // The two concrete windows add nothing but a constructor here; what scripts can call on them
    // is registered on their bases.
    types.Class<UIWindow, WindowModule>("UIWindow").Constructor<>();
    types.Class<UITopWindow, WindowModule>("UITopWindow").Constructor<>();
}

// Binds the view that holds the layer containers. It has no registered constructor: scripts use
// `Create` and the static field `ins`.
void RegisterMainView(Types& types) {
    types.Class<MainView, BehaviourMediator>("MainView")
        .StaticField("ins", &MainView::ins)
        .StaticField("helpList", &MainView::helpList)
        .Static("Create", &MainView::Create)
        .Static(
            "CloseAllWindowWithout",
            +[](SceneObject* container, const Ref<ListBase>& names) {
                std::vector<std::string> list;
                if (names)
                    for (int i = 0; i < names->Count(); ++i) list.push_back(names->GetValue(i).ToString());
                // Null and empty stay distinct: no list passes `nullptr`, while an empty list
                // passes a pointer to an empty vector. A list holding "Bag" passes a pointer to
                // {"Bag"}. The vector is a local, so the pointer is good only until this call
                // returns.
                MainView::CloseAllWindowWithout(container, names ? &list : nullptr);
            })
        .Static("Lua_CloseAllWindowWithout", &MainView::Lua_CloseAllWindowWithout)
        .Method(
            "GetViewContainer",
            +[](MainView& self, const std::string& name) { return self.GetViewContainer(name); })
        .Field("containerBase", &MainView::containerBase)
        .Method("HandlerModuleOpenFun", &MainView::HandlerModuleOpenFun)
        .Method("SetUIMountNodesStatus", &MainView::SetUIMountNodesStatus)
        .Method("CloseAllChildWindow", &MainView::CloseAllChildWindow)
        .Method("CloseAllChildWindow_UIMountNodes", &MainView::CloseAllChildWindow_UIMountNodes)
        .Method("CloseAllPopWindow", &MainView::CloseAllPopWindow)
        .Method("HideAllPopWindow_Except_TaskPopUI", &MainView::HideAllPopWindow_Except_TaskPopUI)
        .Method("RecoverAllPopWindow", &MainView::RecoverAllPopWindow)
        .Method("SetGuideWindowActive", &MainView::SetGuideWindowActive)
        .Method("CloseAllStoryTopView", &MainView::CloseAllStoryTopView)
        .Method(
            "CheckUIIsShow",
            +[](MainView& self, const std::string& name) { return self.CheckUIIsShow(name); })
        .Method(
            "GetView", +[](MainView& self, const std::string& name) { return self.GetView(name); });
}

// Each line ties a name to one exact signature. `Module.VoidDelegate` and `Action_Module` share
// theirs, so the same kind of function fits both names.
void RegisterDelegates(Types& types) {
    types.Delegate<void(Module*)>("Module.VoidDelegate");
    types.Delegate<void(ModuleParams*)>("Action_ModuleParams");
    types.Delegate<void(ModuleParams*, float)>("Action_ModuleParams_float");
    // The list type is `ValueList`, the same one that `GetAllOpenModuleName` builds for scripts,
    // and not a vector of strings.
    types.Delegate<void(ModuleParams*, Ref<ValueList>)>("Action_ModuleParams_List");
    types.Delegate<void(Module*)>("Action_Module");
}

}  // namespace

// Fills the table for the module framework, one group after another. `Module` and `MainView` name
// `BehaviourMediator` as their base, and that class is registered by `RegisterCoreTypes`, not
// here.
void RegisterModuleTypes(Types& types) {
    RegisterParams(types);
    RegisterManager(types);
    RegisterModules(types);
    RegisterMainView(types);
    RegisterDelegates(types);
}

}  // namespace mavo
