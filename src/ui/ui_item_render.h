#pragma once
// The base behaviours of list items and tree nodes; the list and tree widgets call their
// operations, and the Lua-drawn items override them.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/value.h"

namespace mavo {

/// One item view of a list. The list binds data to it, tells it its place and its
/// selection; the scripts' item class does the drawing. Scripts see `index` as "__index".
class UIItemRender : public Behaviour {
public:
    /// The scripts' own reference; the host only stores it.
    Handle<Component> root;
    Value data;
    /// The data index this view shows (0 until a list binds it).
    int index = 0;

    virtual void UpdateUI() {}
    virtual void SetSelected(bool value) {}
    virtual void SetData(const Value& value) { data = value; }
    virtual void OnRemoveItemAction() {}
    virtual Value getDataByName(const std::string& name) { return {}; }
    virtual Value GetData() { return data; }
    virtual void SetFinalPosition(const Value& value) {}
    virtual void ShowAddEffect(int addIndex) {}
    virtual int GetIndex() { return index; }
    void OnDestroy() override { data = {}; }
};

/// A node of a `UITreeView`: its data, open state, place in the tree and children. The tree
/// sets the place fields; subclasses show the data, the selection and the open markers.
class UITreeNodeRender : public Behaviour {
public:
    Value data;
    /// 0 for the root, the parent's depth + 1 below it.
    int32_t depth = 0;
    Handle<UITreeNodeRender> parent;
    /// The object the node's children are created under ("Container"); null for leaves.
    Handle<SceneObject> childContainer;
    std::string key;
    bool isLeaf = false;
    std::vector<Handle<UITreeNodeRender>> childNodes;

    virtual bool isHideTips() const { return _isHide; }
    virtual void SetIsHideTips(bool value) { _isHide = value; }
    virtual bool isOpen() const { return _isOpen; }
    virtual void SetIsOpen(bool value) { _isOpen = value; }
    virtual void SetData(const Value& value) { data = value; }
    virtual Value GetData() { return data; }
    virtual void SetSelected(bool value) {}
    void OnDestroy() override { childNodes.clear(); }

private:
    bool _isHide = false;
    bool _isOpen = false;
};

}  // namespace mavo
