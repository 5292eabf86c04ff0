/*
 * Keeps the open windows of each centre: creates them, shows them, closes them and numbers their
 * depths. The templates work on static state held by the `Center` class, such as the root, the
 * registry and the id counter, and `Init` must set it up before `Add`. A created window is only
 * awake; `Add` registers and shows it. A close comes back through `closeHandler` to
 * `HandlerOnClose`, which hides or disposes the window, and both paths end in `UpdateDepth`.
 */
#include "ui/window_center.h"

#include <algorithm>
#include <stdexcept>

#include "core/module.h"
#include "core/module_manager.h"
#include "debug/game_debug.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "platform/runtime/type_info.h"
#include "platform/script/lua_state.h"
#include "platform/toolkit/ui_panel.h"
#include "ui/lua_texts.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"
#include "ui/ui_tools.h"

namespace mavo {

template <class Window>
Window* WindowRegistry<Window>::Find(std::string_view id) const {
    // Null means either an unknown id or an entry whose window is gone.
    for (const auto& [key, window] : entries_)
        if (key == id) return window.Get();
    return nullptr;
}

template <class Window>
void WindowRegistry<Window>::Set(const std::string& id, Window& window) {
    // An existing id is replaced in place, so ids stay unique and entries keep their order.
    for (auto& [key, held] : entries_)
        if (key == id) {
            held = Handle<Window>(&window);
            return;
        }
    entries_.emplace_back(id, Handle<Window>(&window));
}

template <class Window>
void WindowRegistry<Window>::Erase(std::string_view id) {
    std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
}

template <class Center, class Window>
void WindowCenter<Center, Window>::Init(SceneObject* root) {
    Center::pRoot = Handle<SceneObject>(root);
    Center::winDic.emplace();
    Center::maxId = 1;
}

template <class Center, class Window>
std::string WindowCenter<Center, Window>::NewId() {
    // Counts up before use: `Init` sets 1, so the first id ends in 2.
    return Center::idPrefix + std::to_string(++Center::maxId);
}

template <class Center, class Window>
void WindowCenter<Center, Window>::Add(Window& window, bool isModel, const Value& showData) {
    if (!Center::winDic) throw std::logic_error("the window centre is used before its Init");
    SceneObject* root = Center::pRoot.Get();
    if (!root) throw std::logic_error("the window centre has no root");
    // A cached window shown again keeps the id from its first time, so no second name is made.
    if (window.winId.empty()) {
        window.winId = NewId();
        window.sceneObject().SetName(window.winId);
    }
    Center::winDic->Set(window.winId, window);
    UITools::SetParent(window.sceneObject(), *root, true);
    // Without this handler a later `TriggerClose` would not reach the centre, and the window would
    // stay registered.
    window.closeHandler = &WindowCenter::OnCloseWindow;
    window.GetView().SetActive(true);
    window.SetModel(isModel);
    SetDepthToTop(window);
    window.TriggerShow(showData);
}

template <class Center, class Window>
void WindowCenter<Center, Window>::Remove(std::string_view id) {
    if (Window* window = GetWinByName(id)) window->TriggerClose();
}

template <class Center, class Window>
void WindowCenter<Center, Window>::DisposeWindow(Window& window) {
    Handle<Window> held(&window);
    // Cleared first, so that the close does not come back through `OnCloseWindow`, which would
    // merely hide a cached window. The handle is tested afterwards because closing may already
    // have destroyed the window.
    window.closeHandler = nullptr;
    window.TriggerClose();
    if (held) HandlerOnClose(*held, true);
}

template <class Center, class Window>
void WindowCenter<Center, Window>::OnCloseWindow(Module* module) {
    if (auto* window = dynamic_cast<Window*>(module)) HandlerOnClose(*window, false);
}

template <class Center, class Window>
void WindowCenter<Center, Window>::HandlerOnClose(Window& window, bool isDispose) {
    // A hidden cached window leaves the registry too, so `GetWinByName` no longer finds it, though
    // it remains a child of the root.
    if (Center::winDic) Center::winDic->Erase(window.winId);
    window.SetModel(false);
    window.closeHandler = nullptr;
    if (!window.isCache() || isDispose) {
        if (GameDebug::isEnabled) GameDebug::Log("Dispose window :" + window.winId);
        // The id is read from the window, so this comes before `Dispose`.
        ModuleManager::instance().DelModule(window.winId);
        window.Dispose();
    } else {
        window.GetView().SetActive(false);
    }
    Center::UpdateDepth();
}

template <class Center, class Window>
void WindowCenter<Center, Window>::CloseAllWindowWithout(const std::vector<std::string>* names) {
    if (!Center::winDic) return;
    // Collect first: a close may close other windows and change the registry.
    Center::helpList2.clear();
    for (const auto& [id, window] : Center::winDic->Entries())
        if (!names || std::find(names->begin(), names->end(), id) == names->end())
            Center::helpList2.push_back(id);
    // The ids move to a local list because a nested call would clear the shared one. Each is
    // looked up again below, as an earlier close may have removed it.
    std::vector<std::string> ids;
    ids.swap(Center::helpList2);
    for (const std::string& id : ids)
        if (Window* window = GetWinByName(id)) window->TriggerClose();
    Center::helpList2.clear();
}

template <class Center, class Window>
void WindowCenter<Center, Window>::Lua_CloseAllWindowWithout(LuaTableRef table) {
    std::vector<std::string> names = LuaArrayTexts(table);
    table.Dispose();
    // An empty table spares no window, just like a null `names`.
    CloseAllWindowWithout(&names);
}

template <class Center, class Window>
Window* WindowCenter<Center, Window>::GetWinByName(std::string_view id) {
    return Center::winDic ? Center::winDic->Find(id) : nullptr;
}

template <class Center, class Window>
bool WindowCenter<Center, Window>::ContainsWin(std::string_view id) {
    return GetWinByName(id) != nullptr;
}

template <class Center, class Window>
void WindowCenter<Center, Window>::DepthTop(Window& window) {
    // `autoDepth` governs only this request; `Add` raises a window regardless.
    if (Center::autoDepth) SetDepthToTop(window);
}

template <class Center, class Window>
void WindowCenter<Center, Window>::SetDepthToTop(Window& window) {
    window.transform().SetAsLastSibling();
    Center::UpdateDepth();
}

template <class Center, class Window>
int WindowCenter<Center, Window>::CompareFunc(Window* a, Window* b) {
    // Orders by rising depth: 11 against 21 gives -1. Null on either side counts as equal.
    if (a == b || !a || !b) return 0;
    if (a->depth() != b->depth()) return a->depth() < b->depth() ? -1 : 1;
    // Objects have no serial number here; their addresses give the same total order.
    return std::less<const void*>()(a, b) ? -1 : 1;
}

namespace {
template <class Window>
Window& WindowOn(SceneObject& view, const TypeInfo* winType) {
    // Without a given type, the centre's own window class is used. A component already on the view
    // is reused, so a prepared view does not get a second one.
    const TypeInfo* type = winType ? winType : TypeOf<Window>();
    if (!type) throw std::logic_error("the window class is not declared");
    Component* component = view.GetComponent(*type);
    if (!component) component = &view.AddComponent(*type);
    auto* window = dynamic_cast<Window*>(component);
    if (!window) throw std::runtime_error(type->FullName() + " is not a window");
    return *window;
}
}  // namespace

template <class Center, class Window>
Window& WindowCenter<Center, Window>::CreateCustomWin(const std::string& viewName, const TypeInfo* winType,
                                                      const std::string* viewUrl) {
    Ref<SceneObject> view =
        ModuleManager::instance().CreateView(viewUrl ? *viewUrl : Center::commonBundleKey, viewName);
    if (!view) throw std::runtime_error("viewObj is null \t\t" + viewName);
    Window& window = WindowOn<Window>(*view, winType);
    window.TriggerModuleAwake();
    return window;
}

template <class Center, class Window>
Window& WindowCenter<Center, Window>::CreateLuaWindow(const std::string& luaClass,
                                                      const std::string& viewName, const std::string& viewUrl,
                                                      const TypeInfo* winType) {
    Ref<SceneObject> view = ModuleManager::instance().CreateView(viewUrl, viewName);
    if (!view) throw std::runtime_error("viewObj is null \t" + viewUrl + "\t" + viewName);
    Window& window = WindowOn<Window>(*view, winType);
    // The proxy is created before the awake call, so the Lua side is attached by then.
    LuaModuleProxy::Create(luaClass, window);
    window.TriggerModuleAwake();
    return window;
}

template <class Center, class Window>
Window* WindowCenter<Center, Window>::WindowAt(SceneObject& root, int index) {
    SceneObject& child = root.transform().GetChild(index).sceneObject();
    if (child.IsDestroyPending()) return nullptr;
    return child.template GetComponent<Window>();
}

template <class Center, class Window>
template <class F>
void WindowCenter<Center, Window>::Renumber(F&& mask) {
    SceneObject* root = Center::pRoot.Get();
    if (!root) return;
    const int base = Center::windowBaseDepth;
    const int step = Center::windowOffsetDepth;
    // Masks, other children and disposed windows take no place; hidden cached windows do.
    int i = 0;
    for (int c = 0; c < root->transform().childCount(); ++c) {
        Window* window = WindowAt(*root, c);
        if (!window) continue;
        // With base 100 and step 10 the windows get 101, 111, 121 and their masks 100, 110, 120. A
        // step of at least 2 is needed to keep a mask above the window before it.
        window->SetDepth(base + step * i + 1);
        if (SceneObject* maskObject = window->winMask.Get()) {
            if (auto* panel = maskObject->GetComponent<UIPanel>())
                UITools::ChangeUIPanelDepth(*panel, base + step * i);
            mask(*window, *maskObject);
        }
        ++i;
    }
}

void PopUpCenter::UpdateDepth() {
    UIWindow* lastMasked = nullptr;
    Renumber([&](UIWindow& window, SceneObject& mask) {
        // Children are visited in sibling order, so the last one noted is the top-most.
        mask.SetActive(false);
        lastMasked = &window;
    });
    // Of all pop-up masks only the top-most shows.
    if (lastMasked) lastMasked->winMask->SetActive(true);
}

void TopUpCenter::UpdateDepth() {
    bool anyMask = false;
    Renumber([&](UITopWindow&, SceneObject& mask) {
        mask.SetActive(true);
        anyMask = true;
    });
    // When no top window has a mask, the pop-ups are renumbered and their top-most mask is shown
    // again.
    if (!anyMask) PopUpCenter::UpdateDepth();
}

// The template bodies live in this source, so other sources link against these instantiations. A
// further centre needs its own pair here.
template class WindowRegistry<UIWindow>;
template class WindowRegistry<UITopWindow>;
template class WindowCenter<PopUpCenter, UIWindow>;
template class WindowCenter<TopUpCenter, UITopWindow>;

}  // namespace mavo
