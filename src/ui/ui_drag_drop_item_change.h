#pragma once
// Slot swapping by drag and drop: an item dragged over or dropped on another item of its
// group swaps places and indices with it; dropped on an empty cell it moves into the cell.
// Every change is reported to the item's Lua class ("Change", "DragDropRelease").

#include <string>

#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_drag_drop_item.h"

namespace mavo {

class UIBoxCollider;

class UIIDragDropItemChange : public UIDragDropItem {
public:
    /// The object name shared by the swappable items of one group.
    std::string itemName;
    /// The object name of the empty cells an item may be dropped into.
    std::string cellName;
    int index = 0;
    std::string luaClassName;
    LuaTableRef luaObj;
    LuaFunctionRef fnChange, fnDragDropRelease;

    int Index() const { return index; }
    /// Takes the new slot index and tells the Lua class.
    void Change(int newIndex);
    void DragDropRelease();
    /// Adds `delta` to the depth of every active widget under the item.
    void ChangeDepth(int delta);

    // Input forwarded from a child with its own collider.
    void Press(bool pressed);
    void Drag(Vector2 delta);
    void DragStart();
    void DragEnd();

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void OnDragDropStart() override;
    void OnDragDropMove(Vector3 worldDelta) override;
    void OnDragDropRelease(SceneObject* surface) override;

private:
    bool DrivenByCurrentTouch() const;
    void SwapWith(UIIDragDropItemChange& other);
};

/// On a child with its own collider (a rich text, say): passes the child's press and drag
/// input to the swapper above it.
class UIDragDropRichItem : public Behaviour, public UIEventHandler {
public:
    Handle<UIIDragDropItemChange> uiDragDropItemChange;
    Handle<UIBoxCollider> boxCollider;

    void OnStart() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnDragStart() override;
    void OnDragEnd() override;
};

}  // namespace mavo
