#pragma once
// `UITreeView`: a keyed tree of UI nodes laid out as one indented column. Trunks open and
// close, leaves do not; the scripts add nodes under a parent key, sort children, select by
// key and hear selection changes. Structure changes only mark the layout invalid: it runs
// once after the frame's updates, or at once through `UpdateNow`.
//
// Every trunk's children live under the trunk's own "Container", and each container sits
// under its trunk's object, so closing a trunk hides its whole subtree. Positions are set in
// world space, so nodes never inherit a position from their parents.

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/event_delegate.h"

namespace mavo {

class SceneObject;
class UIScrollView;
class UITreeNodeRender;

class UITreeView : public Behaviour {
public:
    static constexpr const char* rootNodekey = "__UITreeView_Root";
    static inline UITreeView* current = nullptr;

    Ref<EventList> onChange = Make<EventList>();
    /// Bound for the scripts; the tree never raises it.
    Ref<EventList> onLayout = Make<EventList>();
    float depthOffsetX = 20;
    float vGap = 0;
    Handle<UIScrollView> mScrollView;
    Handle<SceneObject> prefabTrunkNode;
    Handle<SceneObject> prefabLeafNode;
    bool canSelectedTrunkNode = true;
    bool isAutoOpenNode = false;
    bool isForceNotify = false;

    /// Adds a node under `parentKey` (empty: the top level). An unknown parent adds nothing;
    /// a key already in the tree points at the new node from then on.
    void AddNode(const std::string& parentKey, const std::string& childKey, const Value& data,
                 bool isLeafNode);
    /// Deletes the node's subtree; the node itself too when `isDeleteCurNode`, else it closes.
    void DeleteNode(const std::string& key, bool isDeleteCurNode);
    /// Sorts the children of `parentKey` (null: the top level) by `sortFun(a, b)` on their data.
    void SortAllChildNode(const Value& parentKey, const LuaFunctionRef& sortFun);
    /// The same order for host callers: `first(a, b)` is true when a goes before b.
    void SortAllChildNode(const Value& parentKey,
                          const std::function<bool(const Value&, const Value&)>& first);
    void SetSelectedNode(const Value& key);
    void SetNodeOpen(const std::string& key, bool isOpen);
    void UpdateNodeData(const std::string& key, const Value& data);
    void Invalidate() { isInvalid = true; }
    void UpdateNow();

    UITreeNodeRender* selectedNode() const;
    std::string selectedNodeKey() const;
    int32_t selectedNodeIntKey() const;
    Value selectedData() const;
    UITreeNodeRender* FindNode(const std::string& key) const;
    UITreeNodeRender& rootNode();

    virtual void UpdateSelectedNode(UITreeNodeRender* newNode);
    virtual void HandlerOnClickNode(SceneObject* obj);

    void LateUpdate() override;
    void OnDestroy() override;

    // Layout state, as the scripts and tests may read it.
    bool isInvalid = true;
    Vector3 offsetLeaf, offsetTrunck;
    bool isInitOffset = false;
    Vector3 totalOffset;
    /// Every node by key, the root included.
    std::unordered_map<std::string, Handle<UITreeNodeRender>> dicNodes;

protected:
    void RaiseOnChange();
    void DestroyNode(UITreeNodeRender& node);
    Handle<UITreeNodeRender> _selectedNode;

private:
    void DeleteSubtree(UITreeNodeRender& node, bool deleteNode);
    void Layout();
    void LayoutChildren(UITreeNodeRender& node);
    void MeasureTemplates();
    Handle<UITreeNodeRender> _rootNode;
};

/// A tree in which a click on a trunk selects a leaf below it.
class UITreeViewTrunkLeafSelect : public UITreeView {
public:
    void UpdateSelectedNode(UITreeNodeRender* newNode) override;
    void HandlerOnClickNode(SceneObject* obj) override;
};

}  // namespace mavo
