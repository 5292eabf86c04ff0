#pragma once
// `MainView`: builds and owns the layer containers every module view is placed in (the two
// base layers, pop-ups, top windows, story overlays and the scene layer), places opening
// plain modules into the container their row names, and offers bulk operations over them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/behaviour_mediator.h"
#include "platform/runtime/link.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;

/// The container names; each text equals its member name.
class ViewContainerType {
public:
    static constexpr const char* UIPopupView = "UIPopupView";
    static constexpr const char* UIBaseView2 = "UIBaseView2";
    static constexpr const char* UIBaseView = "UIBaseView";
    static constexpr const char* UITopView = "UITopView";
    static constexpr const char* UIStoryTopView = "UIStoryTopView";
    static constexpr const char* SceneView = "SceneView";
};

class Module;

class MainView : public BehaviourMediator {
public:
    static inline Handle<MainView> ins;
    static inline std::vector<std::string> helpList;
    /// Makes the layers of the scene stack from the two base containers; the scene stack
    /// installs it (it is skipped while empty).
    static inline Link<void(int layer, const std::string& container)> addContainerToLayer{
        "MainView::addContainerToLayer"};

    Handle<SceneObject> containerBase;
    std::map<std::string, Handle<SceneObject>, std::less<>> dicContainer;

    /// Adds the component to the UI root's object.
    static void Create();

    std::string MediatorName() const override { return "MainView_Mediator"; }
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void OnRegister() override;
    void OnRemove() override;

    void HandlerModuleOpenFun(Module& module);
    SceneObject* GetViewContainer(std::string_view name) const;
    void SetUIMountNodesStatus(int nodes, bool needShow);
    void CloseAllChildWindow(SceneObject* container);
    void CloseAllChildWindow_UIMountNodes(int nodes);
    static void CloseAllWindowWithout(SceneObject* container, const std::vector<std::string>* nameList);
    static void Lua_CloseAllWindowWithout(SceneObject* container, LuaTableRef nameTable);
    void CloseAllPopWindow();
    void HideAllPopWindow_Except_TaskPopUI();
    void RecoverAllPopWindow();
    void SetGuideWindowActive(bool isActive);
    void CloseAllStoryTopView();
    bool CheckUIIsShow(std::string_view uiName) const;
    SceneObject* GetView(std::string_view uiName) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Init();
    std::vector<SceneObject*> ContainersByBits(int nodes) const;
};

}  // namespace mavo
