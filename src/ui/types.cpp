// The UI folder as the scripts see it: both window centres with their static fields, the
// toolbox, the safe area, and the script-driven behaviours, event proxies and item renders.

#include "ui/types.h"

#include "core/module_manager.h"
#include "lua_host/cs_info_to_lua_util.h"
#include "lua_host/lua_behaviour_proxy.h"
#include "lua_host/lua_ui_event_listener.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/lua_ui_item_render.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"
#include "ui/ui_item_render.h"
#include "ui/ui_mask.h"
#include "ui/ui_safe_area.h"
#include "ui/ui_screen_fit.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

// Turns a script's type argument into a reference and throws ArgumentError when it is nil. The
// generic helpers call it before they touch the object, so a missing type ends the call with
// nothing searched or added.
const TypeInfo& ComponentType(const TypeInfo* type) {
    if (!type) throw ArgumentError("the component type is nil");
    return *type;
}

// Reads a script list into native strings, taking each entry through ToString. A null list fails
// the loop condition at once and yields an empty vector, so a caller that must tell null from
// empty has to test the list itself.
std::vector<std::string> Names(const Ref<ListBase>& list) {
    std::vector<std::string> names;
    for (int i = 0; list && i < list->Count(); ++i) names.push_back(list->GetValue(i).ToString());
    return names;
}

// Builds a new list from any container of texts: the centres pass a vector of ids and an ordered
// set. Entries keep the container's iteration order, so the set arrives sorted. The list is filled
// anew on each call, so a script that edits it changes nothing in the centre.
template <class Texts>
Ref<List<std::string>> Copy(const Texts& texts) {
    auto list = Make<List<std::string>>();
    for (const auto& text : texts) list->Add(text);
    return list;
}

// What both centres bind alike; `Add` is "AddPopUp" or "AddTopUp" and so on.
template <class Center, class Window, class Builder>
void BindCenter(Builder builder) {
    // Every address is taken through `Center`, so a function the derived class declares itself is
    // bound in place of the base one. For `TopUpCenter` the script's "Init" is therefore the
    // version that also fills the ignore set.
    builder.Static("Init", &Center::Init)
        .Static("NewId", &Center::NewId)
        .Static("DisposeWindow", &Center::DisposeWindow)
        .Static("HandlerOnClose", &Center::HandlerOnClose)
        .Static(
            "OnCloseWindow", +[](Window* window) { Center::OnCloseWindow(window); })
        .Static(
            "CloseAllWindowWithout",
            +[](const Ref<ListBase>& names) {
                // The vector exists for null as well, but then a null pointer is passed, so the
                // centre can tell "no list given" from "a list with no names". The pointer refers
                // to a local and is good only during the call.
                std::vector<std::string> list = Names(names);
                Center::CloseAllWindowWithout(names ? &list : nullptr);
            })
        .Static("Lua_CloseAllWindowWithout", &Center::Lua_CloseAllWindowWithout)
        .Static(
            "GetWinByName", +[](const std::string& id) { return Center::GetWinByName(id); })
        .Static(
            "ContainsWin", +[](const std::string& id) { return Center::ContainsWin(id); })
        .Static("SetDepthToTop", &Center::SetDepthToTop)
        .Static("UpdateDepth", &Center::UpdateDepth)
        .Static("CompareFunc", &Center::CompareFunc)
        .Static("CreateCustomWin",
                +[](const std::string& viewName, const TypeInfo* winType, Value viewUrl) {
                    // Only a text value counts as a url. Nil, the default when the script leaves
                    // the argument out, becomes a null pointer, while an empty text still becomes
                    // a pointer to an empty string. The string is a named local because the
                    // pointer must stay valid until the centre returns.
                    std::string url = viewUrl.IsText() ? viewUrl.Text() : std::string();
                    return &Center::CreateCustomWin(viewName, winType, viewUrl.IsText() ? &url : nullptr);
                },
                {Value()})
        .Static("CreateLuaWindow",
                +[](const std::string& luaClass, const std::string& viewName, const std::string& viewUrl,
                    const TypeInfo* winType) {
                    // The call binds tighter than the ampersand, so the script gets the address of
                    // the window the centre returned, not a function pointer. The default after
                    // the lambda belongs to the last parameter, `winType`, so scripts may leave
                    // the type out.
                    return &Center::CreateLuaWindow(luaClass, viewName, viewUrl, winType);
                },
                {Value()})
        .StaticField("maxId", &Center::maxId)
        .StaticField("commonBundleKey", &Center::commonBundleKey)
        .StaticField("windowBaseDepth", &Center::windowBaseDepth)
        .StaticField("windowOffsetDepth", &Center::windowOffsetDepth)
        .StaticField("autoDepth", &Center::autoDepth)
        .StaticProperty("pRoot", +[] { return Center::pRoot.Get(); })
        // The registry and the scratch ids reach the scripts as copies: a script cannot
        // register a window past the centre.
        .StaticProperty("winDic",
                        +[] {
                            // The map is built again at each read, so a script that keeps one does
                            // not see windows opened or closed later. Before the registry exists
                            // the result is an empty map, not null.
                            auto windows = Make<ValueMap>();
                            // Ids whose window no longer resolves are skipped, so the map can hold
                            // fewer entries than the registry. The values are the live windows
                            // themselves; only the map around them is a copy.
                            if (Center::winDic)
                                for (const auto& [id, window] : Center::winDic->Entries())
                                    if (window) (*windows)[id] = Value(window.Get());
                            return windows;
                        })
        .StaticProperty("helpList2", +[] { return Copy(Center::helpList2); });
}

// Binds each centre in two steps: first the names that only this centre has, then the shared ones
// through `BindCenter`. A function that both centres offer under the same name belongs in
// `BindCenter`, so the two tables stay alike.
void RegisterCenters(Types& types) {
    auto pop = types.Statics("PopUpCenter");
    // The braces give defaults for the trailing parameters, in their order. Changing the
    // parameters of a bound function means checking this list too, because it is matched by
    // position and not by name.
    pop.Static("AddPopUp", &PopUpCenter::AddPopUp, {Value(false), Value()})
        .Static("AddPopUp2", &PopUpCenter::AddPopUp2, {Value(false), Value()})
        .Static(
            "RemovePopUp", +[](const std::string& id) { PopUpCenter::RemovePopUp(id); })
        .Static("DepthTopForWindow", &PopUpCenter::DepthTopForWindow)
        .Static("SetTopMaskWindowActive", &PopUpCenter::SetTopMaskWindowActive)
        .Static("TipConfirmUIOkFunc", &PopUpCenter::TipConfirmUIOkFunc)
        .Static("TipConfirmUICancelFunc", &PopUpCenter::TipConfirmUICancelFunc)
        .StaticField("tipFnOk", &PopUpCenter::tipFnOk)
        .StaticField("tipFnCancel", &PopUpCenter::tipFnCancel)
        .StaticProperty("s_funcShowUIConfirmTip", +[] { return PopUpCenter::s_funcShowUIConfirmTip; });
    // The window type must be the one this centre manages, because the "OnCloseWindow" wrapper
    // takes a pointer to it and hands that to the centre.
    BindCenter<PopUpCenter, UIWindow>(pop);

    auto top = types.Statics("TopUpCenter");
    // A script that calls AddTopUp with just a window gets `isModel` false and nil `showData`.
    // RemoveTopUp goes through a lambda because the centre takes a string view, while the binding
    // receives a string.
    top.Static("AddTopUp", &TopUpCenter::AddTopUp, {Value(false), Value()})
        .Static("AddTopUp2", &TopUpCenter::AddTopUp2, {Value(false), Value()})
        .Static(
            "RemoveTopUp", +[](const std::string& id) { TopUpCenter::RemoveTopUp(id); })
        .Static("DepthTopForTopWindow", &TopUpCenter::DepthTopForTopWindow)
        .Static("RegisterIgnoreHide", &TopUpCenter::RegisterIgnoreHide)
        .Static("HideSomeTopWindow", &TopUpCenter::HideSomeTopWindow)
        .StaticProperty("dicIgnoreHide", +[] { return Copy(TopUpCenter::dicIgnoreHide); });
    // Adds the shared names for the top layer. `maxId`, the depths and the other statics are those
    // of `TopUpCenter`, so a script that sets them here leaves the pop-up centre's values alone.
    BindCenter<TopUpCenter, UITopWindow>(top);
}

void RegisterScreenFit(Types& types) {
    // Writes to "screen_height" go through its setter, while "safeYParam" has a getter only.
    // `zeroList` and `helpList` are bound to the variables themselves, unlike the centres' scratch
    // list, which scripts see as a copy.
    types.Statics("UITools")
        .StaticProperty("screen_height", &UITools::screen_height, &UITools::SetScreenHeight)
        .StaticField("s_areaSize", &UITools::s_areaSize)
        .StaticField("zeroList", &UITools::zeroList)
        .StaticField("helpList", &UITools::helpList)
        .StaticProperty("safeYParam", &UITools::safeYParam)
        .Static("GetIPhoneArea", &UITools::GetIPhoneArea)
        .Static("GetSafeRect", &UITools::GetSafeRect, {Value(true)})
        .Static("GetSaferRectXY", &UITools::GetSaferRectXY)
        .Static("ChangeUIPanelDepth", &UITools::ChangeUIPanelDepth)
        .Static("ChangeDepth", &UITools::ChangeDepth)
        .Static("LoadWinMask", &UITools::LoadWinMask)
        .Static("ScreenPointToWorldPointInTransform", &UITools::ScreenPointToWorldPointInTransform)
        .Static("ScreenPointToLocalPointInTransform", &UITools::ScreenPointToLocalPointInTransform)
        .Static(
            "GetScreenSides",
            +[](SceneObject& object) {
                // Each corner is boxed into a value of its own in a new list, in the order the
                // toolbox returns them, so scripts can index the sides without a native container
                // type.
                auto sides = Make<ValueList>();
                for (const Vector3& side : UITools::GetScreenSides(object)) sides->Add(Value::Boxed(side));
                return sides;
            })
        // The generic helpers take the component type as their last argument.
        .Static("GetOrCreateComponent",
                +[](SceneObject& object, const TypeInfo* type) -> Component& {
                    const TypeInfo& wanted = ComponentType(type);
                    // The search comes first, so repeated calls with the same type return the
                    // component already there instead of stacking up new ones. Only an object
                    // without one is changed.
                    if (Component* found = object.GetComponent(wanted)) return *found;
                    return object.AddComponent(wanted);
                })
        .Static("FindRoot",
                +[](Transform& transform, const TypeInfo* type) {
                    const TypeInfo& wanted = ComponentType(type);
                    Component* found = nullptr;
                    // The walk starts at the transform itself and does not stop at a match: each
                    // later one overwrites `found`, so the outermost wins. With a match on the
                    // transform and another on its grandparent, the grandparent's is returned. No
                    // match gives null.
                    for (Transform* t = &transform; t; t = t->parent())
                        if (Component* c = t->sceneObject().GetComponent(wanted)) found = c;
                    return found;
                })
        .Static("Vector3ToString", &UITools::Vector3ToString)
        .Static("SetAllLayer", &UITools::SetAllLayer)
        .Static("SetAllLayerCheck", &UITools::SetAllLayerCheck)
        .Static("SetParent", &UITools::SetParent)
        .Static("ResetTrueShader", &UITools::ResetTrueShader);
    // The method "FoceUpdate" and the field "foceUpdate" differ only in the case of the first
    // letter, so a script must spell each exactly. The quoted names are what scripts look up;
    // renaming a C++ member does not rename them.
    types.Class<UISafeArea, Behaviour>("UISafeArea")
        .Constructor<>()
        .StaticProperty(
            "list", +[] { return UISafeArea::list; })
        .Static("UpdateAll", &UISafeArea::UpdateAll)
        .Method("FoceUpdate", &UISafeArea::FoceUpdate)
        .Field("foceUpdate", &UISafeArea::foceUpdate);
    // The sizes, the threshold and the two masks are plain fields, so setting one from a script
    // only stores it. "Apply" and "UpdateNow" are separate calls.
    types.Class<UIMatchUtil, Behaviour>("UIMatchUtil")
        .Constructor<>()
        .Field("width", &UIMatchUtil::width)
        .Field("height", &UIMatchUtil::height)
        .Field("baseHeightThreshold", &UIMatchUtil::baseHeightThreshold)
        .Field("leftMask", &UIMatchUtil::leftMask)
        .Field("rightMask", &UIMatchUtil::rightMask)
        .Method("Apply", &UIMatchUtil::Apply)
        .Method("UpdateNow", &UIMatchUtil::UpdateNow);
    types.Class<UIAutoSetSceneSize, Behaviour>("UIAutoSetSceneSize")
        .Constructor<>()
        .Field("stretch", &UIAutoSetSceneSize::stretch)
        .Field("padding", &UIAutoSetSceneSize::padding)
        .Method("Execute", &UIAutoSetSceneSize::Execute);
    // "UpdateAll" is static and called on the class, while the other two methods need an instance.
    types.Class<UIAnchorAutoUpdate, Behaviour>("UIAnchorAutoUpdate")
        .Constructor<>()
        .Static("UpdateAll", &UIAnchorAutoUpdate::UpdateAll)
        .Method("InvalidUpdateAnchors", &UIAnchorAutoUpdate::InvalidUpdateAnchors)
        .Method("CanUpdate", &UIAnchorAutoUpdate::CanUpdate);
    types.Class<UIMask, Behaviour>("UIMask").Constructor<>().Method("ShowMaskEffect",
                                                                    &UIMask::ShowMaskEffect);
}

void RegisterScriptBehaviours(Types& types) {
    // `data` is open both as a field and through "SetData" and "GetData". A script that assigns
    // the field stores the value directly, without running `SetData`.
    types.Class<UIItemRender, Behaviour>("UIItemRender")
        .Constructor<>()
        .Field("data", &UIItemRender::data)
        .Method("UpdateUI", &UIItemRender::UpdateUI)
        .Method("SetSelected", &UIItemRender::SetSelected)
        .Method("SetData", &UIItemRender::SetData)
        .Method("OnRemoveItemAction", &UIItemRender::OnRemoveItemAction)
        .Method("GetData", &UIItemRender::GetData)
        .Method("SetFinalPosition", &UIItemRender::SetFinalPosition)
        .Method("ShowAddEffect", &UIItemRender::ShowAddEffect)
        .Method("GetIndex", &UIItemRender::GetIndex);
    // The base given here is `UIItemRender`, so just the members this class adds are listed, and
    // the render methods stay bound in one place.
    types.Class<LuaUIItemRender, UIItemRender>("LuaUIItemRender")
        .Constructor<>()
        .Field("luaClassName", &LuaUIItemRender::luaClassName)
        .Method("getDataByName", &LuaUIItemRender::getDataByName);
    // Scripts get no members of its own on this class, only construction; it also serves as the
    // base named for the Lua variant that follows.
    types.Class<UITreeNodeRender, Behaviour>("UITreeNodeRender").Constructor<>();
    types.Class<LuaUITreeNodeRender, UITreeNodeRender>("LuaUITreeNodeRender")
        .Constructor<>()
        .Field("luaClassName", &LuaUITreeNodeRender::luaClassName);
    // Names the callback signature that takes one `UIItemRender` pointer and returns nothing.
    types.Delegate<void(UIItemRender*)>("Action_UIItemRender");

    // The handlers are plain fields, but "luaObj" is a property: assigning it runs `SetLuaObj`, so
    // that setter must not be bypassed by turning it into a field.
    types.Class<LuaBehaviourProxy, Behaviour>("LuaBehaviourProxy")
        .Constructor<>()
        .Field("fnStart", &LuaBehaviourProxy::fnStart)
        .Field("fnEnable", &LuaBehaviourProxy::fnEnable)
        .Field("fnDisable", &LuaBehaviourProxy::fnDisable)
        .Field("fnDestroy", &LuaBehaviourProxy::fnDestroy)
        .Field("luaClass", &LuaBehaviourProxy::luaClass)
        .Property("luaObj", &LuaBehaviourProxy::luaObj, &LuaBehaviourProxy::SetLuaObj)
        .Static("AddLuaBehavior", &LuaBehaviourProxy::AddLuaBehavior);

    types.Class<LuaUIEventListener, UIEventListener>("LuaUIEventListener")
        .Constructor<>()
        .Field("fnDestroy", &LuaUIEventListener::fnDestroy)
        .Static("GetListener", &LuaUIEventListener::GetListener)
        .Static("AddEvent_EventDelegate", &LuaUIEventListener::AddEvent_EventDelegate, {Value(false)})
        .Static("AddEvent_OnClick",
                +[](SceneObject& go, LuaFunctionRef f, Value sound, float time) {
                    // As with the window url, only a text counts as a sound; anything else passes
                    // a null pointer. With just an object and a handler given, the sound is null
                    // and the interval 0. The handler is taken by value and moved on.
                    std::string url = sound.IsText() ? sound.Text() : std::string();
                    LuaUIEventListener::AddEvent_OnClick(go, std::move(f), sound.IsText() ? &url : nullptr,
                                                         time);
                },
                {Value(), Value(0)})
        .Names({"object", "handler", "sound", "interval"})
        .Static("AddEvent_OnClick2",
                +[](SceneObject& go, LuaFunctionRef f, Value sound, float time) {
                    // Treats its arguments like "AddEvent_OnClick", but hands the listener's
                    // result back to the script, so the `return` must stay.
                    std::string url = sound.IsText() ? sound.Text() : std::string();
                    return LuaUIEventListener::AddEvent_OnClick2(go, std::move(f),
                                                                 sound.IsText() ? &url : nullptr, time);
                },
                {Value(), Value(0)})
        .Static("ReleaseEvent_OnClick", &LuaUIEventListener::ReleaseEvent_OnClick)
        .Static("Trigger_OnClick", &LuaUIEventListener::Trigger_OnClick)
        .Static("AddEvent_OnSubmit", &LuaUIEventListener::AddEvent_OnSubmit)
        .Static("AddEvent_OnDoubleClick", &LuaUIEventListener::AddEvent_OnDoubleClick)
        .Static("AddEvent_OnLongPress", &LuaUIEventListener::AddEvent_OnLongPress)
        .Static("AddEvent_OnDragStart", &LuaUIEventListener::AddEvent_OnDragStart)
        .Static("AddEvent_OnDragOver", &LuaUIEventListener::AddEvent_OnDragOver)
        .Static("AddEvent_OnDragOut", &LuaUIEventListener::AddEvent_OnDragOut)
        .Static("AddEvent_OnDragEnd", &LuaUIEventListener::AddEvent_OnDragEnd)
        .Static("AddEvent_OnHover", &LuaUIEventListener::AddEvent_OnHover)
        .Static("AddEvent_OnPress", &LuaUIEventListener::AddEvent_OnPress)
        .Static("AddEvent_OnSelect", &LuaUIEventListener::AddEvent_OnSelect)
        .Static("AddEvent_OnTooltip", &LuaUIEventListener::AddEvent_OnTooltip)
        .Static("AddEvent_OnScroll", &LuaUIEventListener::AddEvent_OnScroll)
        .Static("AddEvent_OnDrag", &LuaUIEventListener::AddEvent_OnDrag)
        .Static("AddEvent_OnDrop", &LuaUIEventListener::AddEvent_OnDrop)
        .Static("AddEvent_OnKey", &LuaUIEventListener::AddEvent_OnKey);
}

}  // namespace

// Entry point for the whole folder. Besides filling the type table it sets a function link used by
// the Lua host utilities, so that link has its value only after this has run.
void RegisterUiTypes(Types& types) {
    // The lambda captures nothing and looks up the camera at each call, so it can outlive this
    // function and follows a change of the current UI camera.
    CsInfoToLuaUtilLinks::screenPointToLocalPointInTransform = [](Transform& transform, Vector2 screenPoint) {
        // The current UI camera is preferred, then the first in the list. The test for an empty
        // list has to come before `front()`, which is undefined on an empty container.
        UICamera* ui = UICamera::current ? UICamera::current
                                         : (UICamera::list().empty() ? nullptr : UICamera::list().front());
        Camera* camera = ui ? ui->sceneObject().GetComponent<Camera>() : nullptr;
        Vector3 local;
        // `local` is filled through the last argument. With no UI camera, or none with a `Camera`
        // beside it, the conversion is skipped and the default vector is returned without an
        // error.
        if (camera) UITools::ScreenPointToLocalPointInTransform(transform, screenPoint, *camera, local);
        return local;
    };
    RegisterCenters(types);
    RegisterScreenFit(types);
    RegisterScriptBehaviours(types);
}

}  // namespace mavo
