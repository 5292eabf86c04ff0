#pragma once
// `LoadingMediator`: the loading screen's mediator. It opens the loading view at start-up
// and starts the update check on it, shows and hides it around map loads (unless the
// scripts show their own), forwards map-load progress and shows the start-up background.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/content/prefab.h"
#include "platform/mvc/mediator.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_bitmap.h"
#include "update/loading_types.h"

namespace mavo {

class AssetBundle;

class SceneObject;
class LoadingBGUI;
class LoadingUI;

class LoadingMediator final : public mvc::SimpleMediator {
public:
    static constexpr const char* NAME = "LoadingMediator";
    static constexpr const char* kBundle = "UI/ModuleUI/LoadingUI.bundle.mavo3d";
    static constexpr int kLoadingCountParam = 1000001;

    LoadingMediator();

    Handle<LoadingUI> m_loadingUI;
    Handle<LoadingBGUI> m_loadingBGUI;
    LoadingType m_loadingType = LoadingType::Normal;
    bool isFirstEnterMap = true;
    bool isFirstLoading = true;
    Ref<UIBitmap> cacheTexture;
    int loadingCount = 0;

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const mvc::Notification& notification) override;
    void OnRegister() override;

    /// The live mediator (registered at start-up).
    static LoadingMediator* instance();

private:
    void OpenLoadingPanel(const Value& body);
    void ShowForLoadScene(const Value& body);
    void HideLoadingUI();
    void UpdateFinish();
    void UpdateProgress(const Value& body);
    void OpenBgPanel(const Value& body);
    void OnPermission(const Value& body);
    void Hide();
    LoadingUI* BuildLoadingUI();
    LoadingBGUI* BuildLoadingBGUI();
    SceneObject* InstantiateView(Object* templateAsset, const std::string& name);

    Ref<Prefab> loadingTemplate_, backgroundTemplate_;  // from the start-up's bundle
    LuaFunctionRef _luaOpenLoadingUIFunc;
    LuaFunctionRef _luaGetLoadingUIFunc;
    std::map<std::string, std::function<void(const Value&)>> m_dicRegHandle;
    static inline LoadingMediator* instance_ = nullptr;
};

}  // namespace mavo
