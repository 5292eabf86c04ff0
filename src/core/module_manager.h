#pragma once
// `ModuleManager`: the module table, the live modules, the loading marks of open requests
// and a reference count per bundle item, which decides when `ClearAllUnUseAssets` may let
// an item go. Modules are created on first use from their view template and row.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/record.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

class Module;
class ModuleGroup;
class ModuleParams;
class SceneObject;
class TypeInfo;

/// The callbacks of one bundle load, as the resource loader takes them.
struct ModuleLoadCallbacks {
    std::function<void()> complete;
    std::function<void(float progress)> progress;
    std::function<void()> start;
    std::function<void(const std::vector<std::string>& failed)> error;
};

/// What the module manager uses of the resource loader, the asset cache and the table
/// store. The start-up sequence installs them; tests install their own.
struct ModuleManagerLinks {
    /// The decoded table of that name ("module" as "ConfigData.DBModuleInfo"); null when absent.
    static inline Link<Ref<Record>(std::string_view table)> readDBData{"ModuleManagerLinks::readDBData"};
    /// Whether the loader holds the item (any spelling of its name).
    static inline Link<bool(std::string_view item)> isLoadedData{"ModuleManagerLinks::isLoadedData"};
    /// Whether the loader's cache holds the key exactly as written.
    static inline Link<bool(std::string_view cacheKey)> isInCache{"ModuleManagerLinks::isInCache"};
    /// One load request: priority 0, no retries, items released only by hand.
    static inline Link<void(const std::vector<std::string>& items, ModuleLoadCallbacks callbacks)> load{
        "ModuleManagerLinks::load"};
    /// An instance of the view template `viewName` of bundle item `viewUrl`; null when missing.
    static inline Link<Ref<SceneObject>(const std::string& viewUrl, const std::string& viewName)> loadPrefab{
        "ModuleManagerLinks::loadPrefab"};
    /// Releases an item from the loader's cache.
    static inline Link<void(const std::string& item)> clearAsset{"ModuleManagerLinks::clearAsset"};
};

class ModuleManager : public Object {
public:
    static ModuleManager& instance();
    /// Forgets the one instance (tests); the next use makes a fresh one.
    static void ResetInstance();

    std::map<std::string, Ref<Record>, std::less<>> dicModuleInfo;
    std::map<std::string, Handle<Module>, std::less<>> dicModules;
    std::map<std::string, bool, std::less<>> dicLoadingInfo;
    std::map<std::string, int, std::less<>> dicUnUseAsset;
    std::vector<std::string> preLoadModules;

    /// The load delegates of the requests that must load first; the scripts set them. The
    /// manager carries a loaded request out on its own, just before `onModuleLoadComplete`.
    Callback<void(ModuleParams*)> onModuleLoadStart;
    Callback<void(ModuleParams*, float)> onModuleLoadProgress;
    Callback<void(ModuleParams*, Ref<ValueList>)> onModuleLoadError;
    Callback<void(ModuleParams*)> onModuleLoadComplete;

    void Init(std::function<void()> fncomplete = nullptr);
    void addPreLoad(const std::vector<std::string>& moduleNames);
    void InitModules(const std::vector<Ref<ModuleGroup>>& list);

    /// The module's row; an unknown name fails.
    Record& GetModuleInfo(std::string_view moduleName) const;
    std::vector<std::string> GetModuleLoadUrls(std::string_view moduleName) const;
    bool IsLoadedModule(std::string_view moduleName) const;
    bool HasModule(std::string_view moduleName) const;
    Module& GetModule(const std::string& moduleName);
    /// An instance of a view template; null when `viewUrl` is empty.
    Ref<SceneObject> CreateView(const std::string& viewUrl, const std::string& viewName) const;
    const TypeInfo* GetModuleClassType(std::string_view moduleName) const;

    void LoadModule(const std::string& moduleName, std::function<void()> fnComplete = nullptr,
                    std::function<void(float)> fnLoading = nullptr,
                    std::function<void()> fnStartLoad = nullptr,
                    std::function<void(const std::vector<std::string>&)> fnLoadError = nullptr);
    void LoadModuleHandler(const std::vector<std::string>& moduleNames,
                           const std::vector<std::string>& moreUrls,
                           std::function<void()> fnComplete = nullptr,
                           std::function<void(float)> fnLoading = nullptr,
                           std::function<void()> fnStartLoad = nullptr,
                           std::function<void(const std::vector<std::string>&)> fnLoadError = nullptr);

    /// Starts the load of a request; it comes back through `HandlerModuleLoaded`.
    void HandlerModule(ModuleParams& moduleParams);
    void HandlerModuleLoaded(ModuleParams* moduleParams);
    void CloseLoadingModule(std::string_view moduleName);
    bool NeedOpenModule(std::string_view moduleName) const;
    void CreateModuleAndHide(const std::string& moduleName);
    void DelModule(std::string_view moduleName);
    void LockModuleAsset(std::string_view moduleName);
    void FreeModuleAsset(std::string_view moduleName);
    void ClearAllUnUseAssets();
    std::vector<std::string> GetAllOpenModuleName() const;
};

}  // namespace mavo
