/*
 * Builds the layer containers, puts opening modules into them, and closes, hides or finds what
 * they hold. `Create` needs the UI root that `GameVars::init` finds; the component it adds then
 * builds the containers in `Init` and registers as a mediator, and `OnRegister` installs the
 * callback that places modules. Layers are closed by sending a close request per module, whereas
 * pop-up windows are closed directly. Containers are held weakly by name in `dicContainer`, so a
 * lookup can yield null.
 */
#include "core/main_view.h"

#include <algorithm>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/module.h"
#include "core/module_manager.h"
#include "core/module_params.h"
#include "core/module_util.h"
#include "core/notice_const.h"
#include "core/ui_window.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/mvc/facade.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_root.h"
#include "ui/lua_texts.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

// A new child on the parent's layer with an identity local transform.
SceneObject& AddChild(SceneObject& parent, const std::string& name) {
    // The parent keeps the child alive once it is attached, so the returned reference outlives
    // this local one.
    Ref<SceneObject> child = SceneObject::Create(name);
    UITools::SetParent(*child, parent, true);
    return *child;
}

// Closes nothing itself: it sends a close request as HANDLE_MODULE, and the receiver does the
// work.
void SendClose(const std::string& moduleName) {
    auto params = Make<ModuleParams>(moduleName, ModuleParams::act_Close, Value(std::string()), false, true,
                                     nullptr, false);
    AppFacade::instance()->SendNotification(NoticeConst::HANDLE_MODULE, Value(params));
}

// The modules among a container's direct children, in child order.
template <class T = Module>
std::vector<T*> ChildModules(SceneObject& container) {
    // Collected into a list first, so callers act on the modules after the walk over the children
    // has ended. Children without a `T` are left out.
    std::vector<T*> modules;
    Transform& transform = container.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        if (T* module = transform.GetChild(i).sceneObject().GetComponent<T>()) modules.push_back(module);
    return modules;
}

}  // namespace

void MainView::Create() {
    UIRoot* root = GameVars::uiRoot.Get();
    if (!root) throw std::logic_error("there is no UI root to build the layers on");
    root->sceneObject().AddComponent<MainView>();
}

void MainView::OnCreate() {
    // Set before `Init`, so code that `Init` calls can already reach the view through `ins`.
    ins = Handle<MainView>(this);
    Init();
}

void MainView::Init() {
    SceneObject& uiRoot = sceneObject();
    // Only a parent for the two base layers. It is not in `dicContainer`, so `GetViewContainer`
    // and `GetView` do not search it.
    containerBase = Handle<SceneObject>(&AddChild(uiRoot, "containerBase"));
    // The name serves both as the object's name and as the key in `dicContainer`.
    auto add = [this](SceneObject& parent, const char* name) {
        dicContainer[name] = Handle<SceneObject>(&AddChild(parent, name));
    };
    add(uiRoot, ViewContainerType::UIPopupView);
    add(*containerBase, ViewContainerType::UIBaseView);
    add(*containerBase, ViewContainerType::UIBaseView2);
    add(uiRoot, ViewContainerType::UITopView);
    add(uiRoot, ViewContainerType::UIStoryTopView);
    // This layer is a root object outside the UI root, which is why it needs its own
    // `DontDestroyOnLoad` below.
    Ref<SceneObject> sceneView = SceneObject::Create(ViewContainerType::SceneView);
    dicContainer[ViewContainerType::SceneView] = Handle<SceneObject>(sceneView.Get());

    // The UI root may hang under a scene object; only a root object can be kept.
    Transform* top = &uiRoot.transform();
    while (top->parent()) top = top->parent();
    SceneManager::DontDestroyOnLoad(top->sceneObject());
    SceneManager::DontDestroyOnLoad(*sceneView);

    // These calls must follow the creation of the containers; before it, the lookups would return
    // null.
    PopUpCenter::Init(GetViewContainer(ViewContainerType::UIPopupView));
    TopUpCenter::Init(GetViewContainer(ViewContainerType::UITopView));
    // Registered once the containers exist, because module placement relies on them.
    RegisterMediator();
    if (addContainerToLayer) {
        addContainerToLayer(0, ViewContainerType::UIBaseView);
        addContainerToLayer(1, ViewContainerType::UIBaseView2);
    }
}

void MainView::OnDestroy() {
    ClearMediator();
    BehaviourMediator::OnDestroy();
    // Cleared only when it names this view or is already empty, so a newer view that has taken
    // over `ins` keeps it.
    if (ins.Get() == this || !ins) ins = {};
}

std::optional<std::vector<std::string>> MainView::GetListNotificationInterests() {
    return std::vector<std::string>{NoticeConst::CREATE_MODULE, NoticeConst::ENTER_GAME};
}

void MainView::OnRegister() {
    // The callback is stored in a static and can outlive this view. The weak handle turns a late
    // call into a no-op instead of a use of a destroyed object.
    Handle<MainView> self(this);
    ModuleUtil::HandlerModuleOpenFun = [self](Module& module) {
        if (MainView* view = self.Get()) view->HandlerModuleOpenFun(module);
    };
}

void MainView::OnRemove() {
    ModuleUtil::HandlerModuleOpenFun = nullptr;
}

void MainView::HandlerModuleOpenFun(Module& module) {
    const std::string& name =
        ModuleManager::instance().GetModuleInfo(module.moduleName()).GetText("container");
    SceneObject* container = GetViewContainer(name);
    // A name that matches no living container falls back to the first base layer. If that is gone
    // too, the view stays where it is.
    if (!container) container = GetViewContainer(ViewContainerType::UIBaseView);
    if (container) UITools::SetParent(module.GetView(), *container, true);
}

SceneObject* MainView::GetViewContainer(std::string_view name) const {
    // The map's transparent comparison accepts a `string_view` without building a string. An
    // unknown name and a destroyed container both give null.
    auto it = dicContainer.find(name);
    return it == dicContainer.end() ? nullptr : it->second.Get();
}

std::vector<SceneObject*> MainView::ContainersByBits(int nodes) const {
    // `nodes` is a sum of these bits: 5 = 1 + 4 selects UIBaseView and UIPopupView. The story and
    // scene layers have no bit and cannot be reached this way.
    static constexpr std::pair<int, const char*> kBits[] = {{1, ViewContainerType::UIBaseView},
                                                            {2, ViewContainerType::UIBaseView2},
                                                            {4, ViewContainerType::UIPopupView},
                                                            {8, ViewContainerType::UITopView}};
    std::vector<SceneObject*> containers;
    for (const auto& [bit, name] : kBits)
        if ((nodes & bit) != 0)
            if (SceneObject* container = GetViewContainer(name)) containers.push_back(container);
    return containers;
}

void MainView::SetUIMountNodesStatus(int nodes, bool needShow) {
    for (SceneObject* container : ContainersByBits(nodes)) container->SetActive(needShow);
}

void MainView::CloseAllChildWindow(SceneObject* container) {
    if (!container) return;
    // Closing destroys at the end of the frame, so the child list stays as it is.
    for (Module* module : ChildModules(*container)) SendClose(module->moduleName());
}

void MainView::CloseAllChildWindow_UIMountNodes(int nodes) {
    for (SceneObject* container : ContainersByBits(nodes)) CloseAllChildWindow(container);
}

void MainView::CloseAllWindowWithout(SceneObject* container, const std::vector<std::string>* nameList) {
    if (!container) return;
    // Gathers the names to close: with modules A, B and C and the list {B}, it holds A and C. A
    // null list spares nothing.
    helpList.clear();
    for (Module* module : ChildModules(*container)) {
        const std::string& name = module->moduleName();
        if (!nameList || std::find(nameList->begin(), nameList->end(), name) == nameList->end())
            helpList.push_back(name);
    }
    std::vector<std::string> names;
    // `helpList` is static, so a send that leads back into this function would change it during
    // the loop. The swap moves the names into a local list first.
    names.swap(helpList);
    for (const std::string& name : names) SendClose(name);
}

void MainView::Lua_CloseAllWindowWithout(SceneObject* container, LuaTableRef nameTable) {
    // The names are copied out before the table is disposed; the caller must not use the table
    // after this call.
    std::vector<std::string> names = LuaArrayTexts(nameTable);
    nameTable.Dispose();
    CloseAllWindowWithout(container, &names);
}

void MainView::CloseAllPopWindow() {
    SceneObject* popups = GetViewContainer(ViewContainerType::UIPopupView);
    if (!popups) return;
    // Closing one window may destroy another one in the list. Handles let the loop notice that and
    // skip it, where raw pointers would dangle.
    std::vector<Handle<UIWindow>> windows;
    for (UIWindow* window : ChildModules<UIWindow>(*popups)) windows.emplace_back(window);
    for (const Handle<UIWindow>& window : windows) {
        if (!window) continue;
        ModuleManager::instance().CloseLoadingModule(window->moduleName());
        window->TriggerClose();
    }
}

// Windows are only deactivated, not closed, so `RecoverAllPopWindow` can bring them back.
void MainView::HideAllPopWindow_Except_TaskPopUI() {
    if (SceneObject* popups = GetViewContainer(ViewContainerType::UIPopupView))
        for (UIWindow* window : ChildModules<UIWindow>(*popups)) window->sceneObject().SetActive(false);
}

// No earlier state is remembered: a window that was inactive before the hiding is activated as
// well.
void MainView::RecoverAllPopWindow() {
    if (SceneObject* popups = GetViewContainer(ViewContainerType::UIPopupView))
        for (UIWindow* window : ChildModules<UIWindow>(*popups)) window->sceneObject().SetActive(true);
}

// Matches by module name, unlike `GetView`, which compares object names.
void MainView::SetGuideWindowActive(bool isActive) {
    SceneObject* top = GetViewContainer(ViewContainerType::UITopView);
    for (Module* module : ChildModules(*top))
        if (module->moduleName() == ModuleName::GuideTipUI) module->sceneObject().SetActive(isActive);
}

void MainView::CloseAllStoryTopView() {
    CloseAllChildWindow(GetViewContainer(ViewContainerType::UIStoryTopView));
}

bool MainView::CheckUIIsShow(std::string_view uiName) const {
    SceneObject* found = GetView(uiName);
    // True only if the view and all its parents are active, so a view in a container hidden by
    // `SetUIMountNodesStatus` counts as not shown.
    return found && found->activeInHierarchy();
}

SceneObject* MainView::GetView(std::string_view uiName) const {
    // Containers are visited in the map's key order, starting with SceneView and UIBaseView, and
    // the first match wins if a name occurs twice. Only direct children are compared, so an object
    // nested inside a view is not found.
    for (const auto& [name, container] : dicContainer) {
        SceneObject* object = container.Get();
        if (!object) continue;
        Transform& transform = object->transform();
        for (int i = 0; i < transform.childCount(); ++i) {
            SceneObject& child = transform.GetChild(i).sceneObject();
            if (child.name() == uiName) return &child;
        }
    }
    return nullptr;
}

}  // namespace mavo
