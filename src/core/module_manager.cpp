/*
 * Turns rows of the module table into live modules and loads the bundles they need. A request
 * enters through `HandlerModule`, which marks it as loading and starts the load; on completion
 * `HandlerModuleLoaded` hands it to `ModuleUtil`, which calls `GetModule` to create the module or
 * find the live one. `GetModule` and `DelModule` raise and lower a count per bundle item, and
 * `ClearAllUnUseAssets` releases the items whose count has run out. `Init` has to fill the table
 * first, since the lookups of rows depend on it.
 */
#include "core/module_manager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "core/module.h"
#include "core/module_group.h"
#include "core/module_params.h"
#include "core/module_util.h"
#include "core/ui_top_window.h"
#include "core/ui_window.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/runtime/type_info.h"
#include "platform/script/lua_state.h"

namespace mavo {

namespace {

Ref<ModuleManager>& Slot() {
    static Ref<ModuleManager> instance;
    return instance;
}

// Copies the list's entries out as text, so callers can go on using them whatever later happens to
// the row.
std::vector<std::string> TextList(const Record& row, std::string_view field) {
    std::vector<std::string> items;
    const RecordList& list = row.GetList(field);
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.GetValue(i).ToString());
    return items;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// With no link installed the answer is false, so items count as not held and are requested.
bool LoaderHolds(const std::string& item) {
    return ModuleManagerLinks::isLoadedData && ModuleManagerLinks::isLoadedData(item);
}

// Keeps the order of first appearance, which becomes the order of the load request.
void AddOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

Ref<ValueList> ToValueList(const std::vector<std::string>& items) {
    auto list = Make<ValueList>();
    for (const std::string& item : items) list->Add(Value(item));
    return list;
}

}  // namespace

ModuleManager& ModuleManager::instance() {
    Ref<ModuleManager>& slot = Slot();
    if (!slot) slot = Make<ModuleManager>();
    return *slot;
}

void ModuleManager::ResetInstance() {
    Slot() = nullptr;
}

// The rows are read before the preload starts, because `LoadModuleHandler` looks up the row of
// each preloaded name and throws when there is none. With no preloads `fncomplete` runs before
// this call returns.
void ModuleManager::Init(std::function<void()> fncomplete) {
    Ref<Record> table = ModuleManagerLinks::readDBData ? ModuleManagerLinks::readDBData("module") : nullptr;
    if (table) {
        const RecordList& rows = table->GetList("list");
        for (int i = 0; i < rows.Count(); ++i) {
            Ref<Record> row = Ref<Record>(dynamic_cast<Record*>(rows.GetValue(i).AsObject()));
            if (!row) continue;
            // A later row of the same name replaces the earlier one.
            dicModuleInfo[row->GetText("moduleName")] = row;
        }
    } else {
        Log::Error("the module table \"module\" is missing");
    }
    if (!preLoadModules.empty())
        LoadModuleHandler(preLoadModules, {}, std::move(fncomplete));
    else if (fncomplete)
        fncomplete();
}

// The list is read only in `Init`, so names have to be added before it runs.
void ModuleManager::addPreLoad(const std::vector<std::string>& moduleNames) {
    preLoadModules.insert(preLoadModules.end(), moduleNames.begin(), moduleNames.end());
}

void ModuleManager::InitModules(const std::vector<Ref<ModuleGroup>>& list) {
    for (const Ref<ModuleGroup>& group : list)
        if (group) group->Init();
}

Record& ModuleManager::GetModuleInfo(std::string_view moduleName) const {
    auto it = dicModuleInfo.find(moduleName);
    if (it == dicModuleInfo.end())
        throw ArgumentError("the module table has no module " + std::string(moduleName));
    return *it->second;
}

std::vector<std::string> ModuleManager::GetModuleLoadUrls(std::string_view moduleName) const {
    return TextList(GetModuleInfo(moduleName), "urlsList");
}

// An unknown name counts as not loaded instead of failing. A row without `cacheUrls` counts as
// loaded at once, as there is no key to miss.
bool ModuleManager::IsLoadedModule(std::string_view moduleName) const {
    auto it = dicModuleInfo.find(moduleName);
    if (it == dicModuleInfo.end()) return false;
    // The cache keys are lower-case item names; the table must write them that way.
    for (const std::string& key : TextList(*it->second, "cacheUrls"))
        if (!ModuleManagerLinks::isInCache || !ModuleManagerLinks::isInCache(key)) return false;
    return true;
}

// An entry whose handle has gone empty counts as no module, so `GetModule` would create it afresh.
bool ModuleManager::HasModule(std::string_view moduleName) const {
    auto it = dicModules.find(moduleName);
    return it != dicModules.end() && it->second;
}

// An empty url is a legitimate case and gives null, for modules without a template; a url that
// yields no view is an error and throws.
Ref<SceneObject> ModuleManager::CreateView(const std::string& viewUrl, const std::string& viewName) const {
    if (viewUrl.empty()) return nullptr;
    Ref<SceneObject> view =
        ModuleManagerLinks::loadPrefab ? ModuleManagerLinks::loadPrefab(viewUrl, viewName) : nullptr;
    if (!view) throw std::runtime_error("viewObj is null \t" + viewUrl + "\t" + viewName);
    return view;
}

// A host module names its class in the row. For a Lua module the scripts classify `luaName` by
// number, and the number picks the host class that carries the proxy: 1 a window, 2 a plain
// module, 3 a top window. A null result is refused by `GetModule`.
const TypeInfo* ModuleManager::GetModuleClassType(std::string_view moduleName) const {
    const Record& row = GetModuleInfo(moduleName);
    if (!row.GetBool("isLuaCode")) return TypeRegistry::Instance().FindByName(row.GetText("className"));
    const std::string& luaName = row.GetText("luaName");
    LuaState* state = LuaState::Main();
    LuaFunctionRef check = state ? state->GetFunction("LuaPort_CheckModuleType") : LuaFunctionRef();
    if (check.IsNull()) throw LuaError("the scripts define no LuaPort_CheckModuleType");
    switch (check.InvokeOrThrow<int>(luaName)) {
        case 0:
            throw std::runtime_error(
                "Lua模块类型错误:" + luaName +
                "\t\t需要继承自LuaModule或者LuaWindowModule,或者检查StartUpCommand.lua是否有添加该界面");
        case 1:
            return TypeOf<UIWindow>();
        case 2:
            return TypeOf<Module>();
        case 3:
            return TypeOf<UITopWindow>();
        default:
            return nullptr;
    }
}

Module& ModuleManager::GetModule(const std::string& moduleName) {
    // Only a live module ends the call here, so the item counts rise once per created module and
    // not once per request.
    if (auto it = dicModules.find(moduleName); it != dicModules.end() && it->second) return *it->second;
    Record& row = GetModuleInfo(moduleName);
    // Counted before the view is made; the catch block below takes the count back, so a failed
    // attempt leaves it as it was.
    LockModuleAsset(moduleName);
    Ref<SceneObject> view;
    Module* made = nullptr;
    try {
        view = CreateView(row.GetText("viewUrl"), row.GetText("viewName"));
        // A module without a template gets a bare object named after it to carry its component.
        if (!view) view = Make<SceneObject>(moduleName);
        const TypeInfo* type = GetModuleClassType(moduleName);
        if (!type || !type->IsA(*TypeOf<Module>()))
            throw std::runtime_error("the module " + moduleName + " names no module class");
        // The template may already carry the module component; adding another would put two
        // modules on one view.
        Component* component = view->GetComponent(*type);
        if (!component) component = &view->AddComponent(*type);
        made = &dynamic_cast<Module&>(*component);
    } catch (...) {
        // A module that cannot be made holds nothing: neither its items nor a view left in
        // the scene, however often the request comes again.
        FreeModuleAsset(moduleName);
        if (view) Destroy(view.Get());
        throw;
    }
    Module& module = *made;
    // The name has to be set before the awake trigger, because `MediatorName` returns an empty
    // string without it.
    module.SetModuleName(row.GetText("moduleName"));
    if (auto* window = dynamic_cast<WindowModule*>(&module)) window->winId = module.moduleName();
    view->SetName(moduleName);
    // Entered before the Lua instance is made and awakened, so script code that asks for this
    // module in the meantime gets this one and not a second.
    dicModules[moduleName] = Handle<Module>(&module);
    if (row.GetBool("isLuaCode")) LuaModuleProxy::Create(row.GetText("luaName"), module);
    module.TriggerModuleAwake();
    return module;
}

void ModuleManager::LoadModule(const std::string& moduleName, std::function<void()> fnComplete,
                               std::function<void(float)> fnLoading, std::function<void()> fnStartLoad,
                               std::function<void(const std::vector<std::string>&)> fnLoadError) {
    if (!dicModuleInfo.contains(moduleName))
        throw ArgumentError("模块路径不存在,检查配置module.xml," + moduleName);
    LoadModuleHandler({moduleName}, {}, std::move(fnComplete), std::move(fnLoading), std::move(fnStartLoad),
                      std::move(fnLoadError));
}

// Collects the items the loader does not hold yet and loads them in up to two chained requests.
// `fnComplete` goes only to the last one, while the start, progress and error callbacks go to
// both, so `fnStartLoad` can be called twice for one load.
void ModuleManager::LoadModuleHandler(const std::vector<std::string>& moduleNames,
                                      const std::vector<std::string>& moreUrls,
                                      std::function<void()> fnComplete, std::function<void(float)> fnLoading,
                                      std::function<void()> fnStartLoad,
                                      std::function<void(const std::vector<std::string>&)> fnLoadError) {
    // Bundles whose names end "bundle.mavo3d" depend on the others and load after them.
    std::vector<std::string> first;
    std::vector<std::string> second;
    for (const std::string& name : moduleNames)
        for (const std::string& item : GetModuleLoadUrls(name)) {
            if (LoaderHolds(item)) continue;
            // Modules may share bundles, so a repeated item is requested once.
            AddOnce(EndsWith(item, "bundle.mavo3d") ? second : first, item);
        }
    // Extra urls join the first group whatever their ending.
    for (const std::string& item : moreUrls)
        if (!LoaderHolds(item)) first.push_back(item);

    // The callbacks are captured by value because a load may finish after this function has
    // returned.
    auto request = [fnLoading, fnStartLoad, fnLoadError](const std::vector<std::string>& items,
                                                         std::function<void()> complete) {
        if (!ModuleManagerLinks::load) throw std::logic_error("no resource loader is installed");
        ModuleLoadCallbacks callbacks;
        callbacks.complete = std::move(complete);
        callbacks.progress = fnLoading;
        callbacks.start = fnStartLoad;
        callbacks.error = fnLoadError;
        ModuleManagerLinks::load(items, std::move(callbacks));
    };
    if (!first.empty()) {
        // The second request repeats the first items; they are cached by then and complete at once.
        request(first, [request, first, second, fnComplete] {
            std::vector<std::string> all = first;
            all.insert(all.end(), second.begin(), second.end());
            request(all, fnComplete);
        });
    } else if (!second.empty()) {
        request(second, std::move(fnComplete));
    } else if (fnComplete) {
        fnComplete();
    }
}

void ModuleManager::HandlerModule(ModuleParams& moduleParams) {
    // The callbacks below hold this reference too, which keeps the request alive until the load
    // ends.
    Ref<ModuleParams> p(&moduleParams);
    onModuleLoadStart(p.Get());
    // Set to true even if an earlier close had cleared it, so a new request revives a cancelled
    // open.
    dicLoadingInfo[p->moduleName] = true;
    LoadModule(
        p->moduleName,
        [this, p] {
            // The request is carried out by the manager itself, not as one of the entries of
            // `onModuleLoadComplete`: the scripts set that callback, and setting it must not
            // cancel every module load.
            HandlerModuleLoaded(p.Get());
            onModuleLoadComplete(p.Get());
        },
        [this, p](float progress) { onModuleLoadProgress(p.Get(), progress); }, nullptr,
        [this, p](const std::vector<std::string>& failed) {
            onModuleLoadError(p.Get(), ToValueList(failed));
        });
}

void ModuleManager::HandlerModuleLoaded(ModuleParams* moduleParams) {
    if (!moduleParams) return;
    Ref<ModuleParams> p(moduleParams);
    // A module whose cache keys are still missing after its load would only be loaded
    // again, and its completion would come back here without end: report it as a failed
    // load instead. Its mark stays, as after any failed load.
    if (!IsLoadedModule(p->moduleName)) {
        std::vector<std::string> missing;
        if (auto it = dicModuleInfo.find(p->moduleName); it != dicModuleInfo.end())
            for (const std::string& key : TextList(*it->second, "cacheUrls"))
                if (!ModuleManagerLinks::isInCache || !ModuleManagerLinks::isInCache(key))
                    missing.push_back(key);
        Log::Error("the module " + p->moduleName + " is not in the cache after its load");
        onModuleLoadError(p.Get(), ToValueList(missing));
        return;
    }
    ModuleUtil::instance().HandlerModule(*p);
    // Erased only after the request is carried out, because `ModuleUtil` reads the mark through
    // `NeedOpenModule`. Erased earlier, an open cancelled during its load would still be shown.
    dicLoadingInfo.erase(p->moduleName);
}

// Changes only an existing mark: closing a module that is not loading leaves nothing behind that
// could block a later open.
void ModuleManager::CloseLoadingModule(std::string_view moduleName) {
    if (auto it = dicLoadingInfo.find(moduleName); it != dicLoadingInfo.end()) it->second = false;
}

// No mark means that nobody cancelled, so the open goes ahead.
bool ModuleManager::NeedOpenModule(std::string_view moduleName) const {
    auto it = dicLoadingInfo.find(moduleName);
    return it == dicLoadingInfo.end() || it->second;
}

// Creates the module ahead of use: it is awakened, but its show trigger does not run. The name is
// copied into the function because the load may complete later.
void ModuleManager::CreateModuleAndHide(const std::string& moduleName) {
    auto createHidden = [this, moduleName] { GetModule(moduleName).GetView().SetActive(false); };
    if (IsLoadedModule(moduleName))
        createHidden();
    else
        LoadModule(moduleName, createHidden);
}

// Removes the entry and lowers the item counts; the module object itself is left to the caller to
// close and dispose.
void ModuleManager::DelModule(std::string_view moduleName) {
    auto it = dicModules.find(moduleName);
    if (it == dicModules.end()) return;
    // Copied before the erase, which destroys the key; `moduleName` may be a view of that very
    // key.
    std::string name = it->first;
    dicModules.erase(it);
    FreeModuleAsset(name);
}

// Counts are kept under lower-case names, so two spellings of one item share a count. An item used
// by two live modules stands at 2, falls to 1 when the first goes and to 0 with the second.
void ModuleManager::LockModuleAsset(std::string_view moduleName) {
    for (const std::string& item : GetModuleLoadUrls(moduleName)) dicUnUseAsset[text::ToLower(item)] += 1;
}

void ModuleManager::FreeModuleAsset(std::string_view moduleName) {
    for (const std::string& item : GetModuleLoadUrls(moduleName)) {
        // An item never counted starts at 1 and drops to 0 at once, so it gets an entry and the
        // next `ClearAllUnUseAssets` releases it.
        auto [it, inserted] = dicUnUseAsset.try_emplace(text::ToLower(item), 1);
        it->second -= 1;
    }
}

void ModuleManager::ClearAllUnUseAssets() {
    for (auto it = dicUnUseAsset.begin(); it != dicUnUseAsset.end();) {
        if (it->second <= 0) {
            if (ModuleManagerLinks::clearAsset) ModuleManagerLinks::clearAsset(it->first);
            // `erase` returns the next entry, which keeps the loop valid while it removes items.
            it = dicUnUseAsset.erase(it);
        } else {
            ++it;
        }
    }
}

// Lists the entries of `dicModules`, which include cached modules that are closed and modules
// created hidden.
std::vector<std::string> ModuleManager::GetAllOpenModuleName() const {
    std::vector<std::string> names;
    for (const auto& [name, module] : dicModules) names.push_back(name);
    return names;
}

}  // namespace mavo
