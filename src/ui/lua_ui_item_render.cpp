/*
 * Lets a Lua class act as a list item or a tree node: the C++ object takes the calls and passes
 * them on to functions of a script instance. OnCreate makes the instance and looks its functions
 * up once; later calls use those stored references until OnDestroy releases them. Where an
 * override also calls its C++ base, the base runs first.
 */
#include "ui/lua_ui_item_render.h"

#include "lua_host/lua_behaviour_proxy.h"
#include "platform/engine/scene_object.h"

namespace mavo {

namespace {

LuaTableRef MakeInstance(SceneObject& object, const std::string& luaClassName) {
    // Without a proxy the caller gets an empty table reference. Init runs before the table is
    // taken from the proxy, and that order must stay.
    LuaBehaviourProxy* proxy = LuaBehaviourProxy::CreateLuaProxy(object, luaClassName);
    if (!proxy) return {};
    proxy->Init();
    return proxy->luaObj();
}

// Forwards in method-call form; a script error goes to the list or tree that called.
template <class... A>
void Forward(const LuaFunctionRef& function, const LuaTableRef& instance, const A&... args) {
    // A script class need not define the whole set: a function it lacks is skipped without an
    // error.
    if (!function.IsNull()) function.InvokeOrThrow<void>(instance, args...);
}

}  // namespace

void LuaUIItemRender::OnCreate() {
    luaObj = MakeInstance(sceneObject(), luaClassName);
    fnSetData = luaObj.GetMethod("SetData");
    fnSetSelected = luaObj.GetMethod("SetSelected");
    fnUpdateUI = luaObj.GetMethod("UpdateUI");
    fnFinalPosition = luaObj.GetMethod("SetFinalPosition");
    fnOnRemoveItemAction = luaObj.GetMethod("OnRemoveItemAction");
    fnShowAddEffect = luaObj.GetMethod("ShowAddEffect");
}

void LuaUIItemRender::SetData(const Value& value) {
    UIItemRender::SetData(value);
    Forward(fnSetData, luaObj, value);
}

void LuaUIItemRender::SetSelected(bool value) {
    // Goes to the script alone, with no call to the base class as in SetData.
    Forward(fnSetSelected, luaObj, value);
}

void LuaUIItemRender::UpdateUI() {
    UIItemRender::UpdateUI();
    Forward(fnUpdateUI, luaObj);
}

void LuaUIItemRender::SetFinalPosition(const Value& value) {
    UIItemRender::SetFinalPosition(value);
    Forward(fnFinalPosition, luaObj, value);
}

void LuaUIItemRender::OnRemoveItemAction() {
    UIItemRender::OnRemoveItemAction();
    Forward(fnOnRemoveItemAction, luaObj);
}

void LuaUIItemRender::ShowAddEffect(int addIndex) {
    UIItemRender::ShowAddEffect(addIndex);
    Forward(fnShowAddEffect, luaObj, addIndex);
}

Value LuaUIItemRender::getDataByName(const std::string& name) {
    // Reads the named field of the script instance, not of the value bound by SetData.
    return luaObj.Get<Value>(name);
}

void LuaUIItemRender::OnDestroy() {
    UIItemRender::OnDestroy();
    // The functions are released before the table they were looked up on.
    for (LuaFunctionRef* function :
         {&fnSetData, &fnSetSelected, &fnUpdateUI, &fnShowAddEffect, &fnFinalPosition, &fnOnRemoveItemAction})
        function->Dispose();
    luaObj.Dispose();
}

void LuaUITreeNodeRender::OnCreate() {
    luaObj = MakeInstance(sceneObject(), luaClassName);
    fnSetData = luaObj.GetMethod("SetData");
    fnSetSelected = luaObj.GetMethod("SetSelected");
    // The script function is called SetOpen, although the C++ method that forwards to it is
    // SetIsOpen.
    fnSetOpen = luaObj.GetMethod("SetOpen");
}

void LuaUITreeNodeRender::SetData(const Value& value) {
    UITreeNodeRender::SetData(value);
    Forward(fnSetData, luaObj, value);
}

void LuaUITreeNodeRender::SetSelected(bool value) {
    Forward(fnSetSelected, luaObj, value);
}

void LuaUITreeNodeRender::SetIsOpen(bool value) {
    UITreeNodeRender::SetIsOpen(value);
    Forward(fnSetOpen, luaObj, value);
}

void LuaUITreeNodeRender::OnDestroy() {
    UITreeNodeRender::OnDestroy();
    fnSetData.Dispose();
    fnSetSelected.Dispose();
    fnSetOpen.Dispose();
    luaObj.Dispose();
}

}  // namespace mavo
