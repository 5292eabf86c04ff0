#pragma once
// List items and tree nodes whose content a Lua class draws: at creation each makes its
// Lua instance through a behaviour proxy and keeps the functions the class defines; the
// item and node operations forward to them (a missing function is skipped).

#include <string>

#include "platform/script/lua_ref.h"
#include "ui/ui_item_render.h"

namespace mavo {

class LuaUIItemRender : public UIItemRender {
public:
    std::string luaClassName;
    LuaTableRef luaObj;
    LuaFunctionRef fnSetData, fnSetSelected, fnUpdateUI, fnShowAddEffect, fnFinalPosition,
        fnOnRemoveItemAction;

    void UpdateUI() override;
    void SetSelected(bool value) override;
    void SetData(const Value& value) override;
    void OnRemoveItemAction() override;
    Value getDataByName(const std::string& name) override;
    void SetFinalPosition(const Value& value) override;
    void ShowAddEffect(int addIndex) override;

    void OnCreate() override;
    void OnDestroy() override;
};

class LuaUITreeNodeRender : public UITreeNodeRender {
public:
    std::string luaClassName;
    LuaTableRef luaObj;
    LuaFunctionRef fnSetData, fnSetSelected, fnSetOpen;

    void SetData(const Value& value) override;
    void SetSelected(bool value) override;
    void SetIsOpen(bool value) override;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace mavo
