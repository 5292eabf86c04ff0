/*
 * Keeps a tree of nodes in a key map, in each node's ordered child list and in the scene hierarchy
 * of containers. Adding, deleting, sorting and opening change these and mark the layout invalid;
 * the late update or `UpdateNow` then walks the open nodes depth first and places them with one
 * running offset. A click toggles a node and hands it to the selection routine. The derived tree
 * overrides both steps to steer a click to a child and to mark the whole path above the selection.
 * The root is made on first use, and the selection code stops short of it.
 */
#include "ui/ui_tree_view.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "ui/raise_as_current.h"
#include "ui/ui_bounds.h"
#include "ui/ui_item_render.h"

namespace mavo {

namespace {

Ref<SceneObject> NewChild(Transform& parent, const char* name) {
    Ref<SceneObject> child = SceneObject::Create(name);
    child->transform().SetParent(&parent, false);
    return child;
}

// Deactivates, detaches and destroys an object: gone from the hierarchy at once, freed after
// the frame.
void Discard(SceneObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->transform().SetParent(nullptr, false);
    Destroy(object);
}

}  // namespace

UITreeNodeRender& UITreeView::rootNode() {
    if (UITreeNodeRender* root = _rootNode.Get()) return *root;
    Ref<SceneObject> object = NewChild(transform(), "RootNode");
    auto& root = object->AddComponent<UITreeNodeRender>();
    // Depth 0 puts the top level at depth 1, which `LayoutChildren` turns into no indent.
    root.depth = 0;
    root.key = rootNodekey;
    root.childContainer = NewChild(object->transform(), "Container").Get();
    root.SetIsOpen(true);
    _rootNode = &root;
    // The root is entered in the map too, so `FindNode` resolves its key like that of another
    // node.
    dicNodes[rootNodekey] = &root;
    return root;
}

UITreeNodeRender* UITreeView::FindNode(const std::string& key) const {
    auto it = dicNodes.find(key);
    // Null stands both for an unknown key and for an entry whose handle no longer yields a node.
    return it == dicNodes.end() ? nullptr : it->second.Get();
}

void UITreeView::AddNode(const std::string& parentKey, const std::string& childKey, const Value& data,
                         bool isLeafNode) {
    UITreeNodeRender* parent = parentKey.empty() ? &rootNode() : FindNode(parentKey);
    // A leaf gets no container, so it is refused as a parent just like an unknown key.
    if (!parent || !parent->childContainer) return;
    SceneObject* prefab = (isLeafNode ? prefabLeafNode : prefabTrunkNode).Get();
    if (!prefab) return;
    Ref<SceneObject> object = Instantiate(*prefab, &parent->childContainer->transform(), false);
    UITreeNodeRender* node = object->GetComponent<UITreeNodeRender>();
    if (!node) {
        Discard(object.Get());
        return;
    }
    node->SetIsOpen(false);
    if (!isLeafNode) {
        // The container hangs under its own trunk, so a closed trunk hides its whole subtree.
        Ref<SceneObject> container = NewChild(object->transform(), "Container");
        container->SetActive(isAutoOpenNode);
        node->childContainer = container.Get();
        node->SetIsOpen(isAutoOpenNode);
    }
    parent->childNodes.emplace_back(node);
    UIEventListener::Get(*object).host.onClick.Add(this, &UITreeView::HandlerOnClickNode);
    // A repeated key overwrites the entry. The earlier node stays in its parent's child list and
    // is still laid out, but can no longer be found by key.
    dicNodes[childKey] = node;
    node->SetIsHideTips(true);
    // The parent now has a child: it starts closed, whatever `isAutoOpenNode` says.
    if (!parentKey.empty()) parent->SetIsOpen(false);
    node->parent = parent;
    node->isLeaf = isLeafNode;
    node->key = childKey;
    node->SetSelected(false);
    node->SetData(data);
    node->depth = parent->depth + 1;
    Invalidate();
}

void UITreeView::SetNodeOpen(const std::string& key, bool isOpen) {
    UITreeNodeRender* node = FindNode(key);
    if (!node) return;
    // The request is narrowed to what may be open: a leaf or a childless trunk ends up closed even
    // when `isOpen` is true.
    const bool state = isOpen && !node->isLeaf && !node->childNodes.empty();
    if (state == node->isOpen()) return;
    node->SetIsOpen(state);
    Invalidate();
}

void UITreeView::DeleteNode(const std::string& key, bool isDeleteCurNode) {
    UITreeNodeRender* node = FindNode(key);
    if (!node) return;
    // Taken before the deletion, which may discard the node that holds the link.
    Handle<UITreeNodeRender> parent = node->parent;
    DeleteSubtree(*node, isDeleteCurNode);
    // A parent that lost its last child closes. This can reach the root as well, which does no
    // harm to the layout, since it starts at the root without asking whether that is open.
    if (UITreeNodeRender* p = parent.Get(); p && p->childNodes.empty() && p->isOpen()) {
        p->SetIsOpen(false);
        Invalidate();
    }
}

// Walks the nodes themselves rather than their keys: a key given twice names only the later
// node, and the earlier one must still leave its parent.
void UITreeView::DeleteSubtree(UITreeNodeRender& node, bool deleteNode) {
    // Takes the front child until none is left. Each pass shortens the list: a dead handle is
    // erased here, and a live child removes itself through its parent link in `DestroyNode`. An
    // index or iterator would not survive that.
    while (!node.childNodes.empty()) {
        UITreeNodeRender* child = node.childNodes.front().Get();
        if (!child) {
            node.childNodes.erase(node.childNodes.begin());
            continue;
        }
        DeleteSubtree(*child, true);
    }
    if (deleteNode) {
        DestroyNode(node);
    } else if (node.isOpen()) {
        node.SetIsOpen(false);
    }
    Invalidate();
}

void UITreeView::DestroyNode(UITreeNodeRender& node) {
    // The selection is dropped without raising `onChange`.
    if (_selectedNode.Get() == &node) _selectedNode = nullptr;
    auto it = dicNodes.find(node.key);
    // The entry goes only while it still names this node; a later node added under the same key
    // keeps it.
    if (it != dicNodes.end() && it->second.Get() == &node) dicNodes.erase(it);
    if (UITreeNodeRender* parent = node.parent.Get()) {
        auto& siblings = parent->childNodes;
        siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                      [&](const Handle<UITreeNodeRender>& h) { return h.Get() == &node; }),
                       siblings.end());
    }
    // Read while the node is still intact, before the discard below.
    SceneObject* container = node.childContainer.Get();
    Discard(&node.sceneObject());
    Discard(container);
}

void UITreeView::SortAllChildNode(const Value& parentKey, const LuaFunctionRef& sortFun) {
    if (!sortFun) return;
    // The scripts' comparator answers a number (negative: a first) or a boolean (true: a first).
    SortAllChildNode(parentKey, [&](const Value& a, const Value& b) {
        const Value args[] = {a, b};
        std::vector<Value> result = sortFun.CallValues(args, true);
        if (result.empty()) return false;
        // A result of -1 puts a first; 0 does not, so the pair keeps its order. An empty result
        // counts as false.
        return result[0].IsBool() ? result[0].ToBool() : result[0].ToDouble() < 0;
    });
}

void UITreeView::SortAllChildNode(const Value& parentKey,
                                  const std::function<bool(const Value&, const Value&)>& before) {
    UITreeNodeRender* node = parentKey.IsNull() ? &rootNode() : FindNode(parentKey.ToString());
    if (!node || !before) return;
    // A merge sort never reads outside the list, whatever the comparator answers.
    auto first = [&](const Handle<UITreeNodeRender>& a, const Handle<UITreeNodeRender>& b) {
        // A dead handle never goes before another child, and its data is never asked for.
        return a && b && before(a->GetData(), b->GetData());
    };
    std::vector<Handle<UITreeNodeRender>> children = node->childNodes, merged(children.size());
    // Merges runs of width 1, 2, 4 and so on. For 3, 1, 2 the first pass gives 1, 3, 2 and the
    // second 1, 2, 3. `std::min` cuts the last runs at the end of the list, so a run without a
    // partner is just copied.
    for (size_t width = 1; width < children.size(); width *= 2) {
        for (size_t lo = 0; lo < children.size(); lo += 2 * width) {
            const size_t mid = std::min(lo + width, children.size()),
                         hi = std::min(lo + 2 * width, children.size());
            size_t a = lo, b = mid, out = lo;
            // The right run's child is taken only when it strictly goes before the left one, which
            // keeps equal children in their old order.
            while (a < mid && b < hi)
                merged[out++] = first(children[b], children[a]) ? children[b++] : children[a++];
            while (a < mid) merged[out++] = children[a++];
            while (b < hi) merged[out++] = children[b++];
        }
        // `children` holds the latest pass after each swap, and `merged` becomes the scratch space
        // for the next.
        children.swap(merged);
    }
    node->childNodes = std::move(children);
    Invalidate();
}

void UITreeView::UpdateNodeData(const std::string& key, const Value& data) {
    if (UITreeNodeRender* node = FindNode(key)) node->SetData(data);
}

void UITreeView::SetSelectedNode(const Value& key) {
    if (key.IsNull()) {
        UpdateSelectedNode(nullptr);
        return;
    }
    UITreeNodeRender* node = FindNode(key.ToString());
    if (!node) return;
    // Opens the direct parent only; ancestors further up keep their state. A parent that is the
    // root is left alone.
    if (UITreeNodeRender* parent = node->parent.Get(); parent && parent != _rootNode.Get())
        SetNodeOpen(parent->key, true);
    SetNodeOpen(node->key, true);
    UpdateSelectedNode(node);
}

// Moves the selection and its markers. A refused trunk leaves the old selection untouched, and a
// null node clears the selection without raising `onChange`.
void UITreeView::UpdateSelectedNode(UITreeNodeRender* newNode) {
    if (newNode && !newNode->isLeaf && !canSelectedTrunkNode) return;
    UITreeNodeRender* previous = _selectedNode.Get();
    if (newNode && newNode == previous) {
        // Selecting the same node again changes nothing and is told to listeners only when
        // `isForceNotify` is set.
        if (isForceNotify) RaiseOnChange();
        return;
    }
    if (newNode && !newNode->isLeaf) {
        // Choosing a trunk folds up the old selection: the previous node closes, and so does its
        // parent if that is open and not the root.
        if (previous) {
            previous->SetSelected(false);
            SetNodeOpen(previous->key, false);
            UITreeNodeRender* up = previous->parent.Get();
            if (up && up != _rootNode.Get() && up->isOpen()) {
                up->SetSelected(false);
                SetNodeOpen(up->key, false);
            }
        }
        _selectedNode = newNode;
        newNode->SetSelected(true);
        RaiseOnChange();
        // The parent is only marked; `_selectedNode` stays the new trunk. This comes after the
        // listeners have run.
        if (UITreeNodeRender* up = newNode->parent.Get(); up && up != _rootNode.Get()) up->SetSelected(true);
        return;
    }
    // A previous trunk with children keeps its marker when a leaf or nothing follows; a previous
    // node without children loses it.
    if (previous) previous->SetSelected(!previous->childNodes.empty());
    _selectedNode = newNode;
    if (newNode) {
        newNode->SetSelected(true);
        RaiseOnChange();
    }
}

void UITreeView::HandlerOnClickNode(SceneObject* obj) {
    UITreeNodeRender* node = obj ? obj->GetComponent<UITreeNodeRender>() : nullptr;
    if (!node) return;
    // Toggled before the selection, so a click on the trunk already selected still opens or closes
    // it.
    SetNodeOpen(node->key, !node->isOpen());
    UpdateSelectedNode(node);
}

void UITreeView::RaiseOnChange() {
    RaiseAsCurrent(this, onChange);
}

UITreeNodeRender* UITreeView::selectedNode() const {
    return _selectedNode.Get();
}

std::string UITreeView::selectedNodeKey() const {
    return _selectedNode->key;
}

int32_t UITreeView::selectedNodeIntKey() const {
    const std::string& key = _selectedNode->key;
    int32_t value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be a number that fits: "42" gives 42, while "42a", "node" or an
    // overflowing value gives 0.
    return error == std::errc() && end == key.data() + key.size() ? value : 0;
}

Value UITreeView::selectedData() const {
    UITreeNodeRender* node = _selectedNode.Get();
    return node ? node->GetData() : Value();
}

void UITreeView::LateUpdate() {
    if (isInvalid) Layout();
}

void UITreeView::UpdateNow() {
    // While inactive the tree keeps its invalid mark, so the layout is still due later.
    if (isInvalid && sceneObject().activeInHierarchy()) Layout();
}

void UITreeView::MeasureTemplates() {
    auto measure = [this](SceneObject* prefab, Vector3& offset) {
        if (!prefab) return;
        Ref<SceneObject> probe = Instantiate(*prefab, &transform(), false);
        const Bounds b = WidgetBoundsIn(*probe, probe->transform(), true);
        const Vector3 scale = probe->transform().localScale();
        const Vector3 min = Vector3::Scale(b.min(), scale), max = Vector3::Scale(b.max(), scale);
        // Packs three measures into one vector: x is the left edge, y the top edge and z the
        // height. Bounds from (-50, -20) to (50, 20) at scale 1 give (-50, 20, 40).
        offset = Vector3(min.x, max.y, max.y - min.y);
        Discard(probe.Get());
    };
    measure(prefabLeafNode.Get(), offsetLeaf);
    measure(prefabTrunkNode.Get(), offsetTrunck);
    isInitOffset = true;
}

void UITreeView::Layout() {
    // Measuring waits until the tree is active in the hierarchy. Until then `isInitOffset` stays
    // false and the next layout tries again.
    if (!isInitOffset && sceneObject().activeInHierarchy()) MeasureTemplates();
    // Cleared before the nodes are placed, so an `Invalidate` during the pass still asks for
    // another one.
    isInvalid = false;
    totalOffset = Vector3();
    LayoutChildren(rootNode());
    // Runs after the nodes have moved, since the scroll view has to work with their new positions.
    if (UIScrollView* scroll = mScrollView.Get()) {
        scroll->RestrictWithinBounds(true);
        scroll->UpdateScrollbars(true);
    }
}

void UITreeView::LayoutChildren(UITreeNodeRender& node) {
    UITreeNodeRender& root = rootNode();
    const Matrix4x4& toWorld = root.transform().localToWorldMatrix();
    for (size_t i = 0; i < node.childNodes.size(); ++i) {
        UITreeNodeRender* child = node.childNodes[i].Get();
        if (!child) continue;
        const Vector3& o = child->isLeaf ? offsetLeaf : offsetTrunck;
        const float gap = (&node == &root && i == 0) ? 0.0f : vGap;
        // Subtracting the template's edges puts its left top corner at the running offset. With
        // `vGap` 0, indent 20 and a leaf offset of (-50, 20, 40), two top-level leaves land at
        // (50, -20) and (50, -60); at depth 2 x would be 70.
        const Vector3 local(totalOffset.x - o.x + depthOffsetX * static_cast<float>(child->depth - 1),
                            totalOffset.y - o.y - gap, totalOffset.z);
        child->transform().SetPosition(toWorld.MultiplyPoint(local));
        totalOffset.y -= vGap + o.z;
        if (SceneObject* container = child->childContainer.Get()) {
            container->SetActive(child->isOpen());
            // The offset is shared by the recursion, so an open trunk's children take the space
            // right below it before its next sibling is placed.
            if (child->isOpen()) LayoutChildren(*child);
        }
    }
}

void UITreeView::OnDestroy() {
    // `current` is static and would otherwise still point at this tree after it is gone.
    if (current == this) current = nullptr;
    dicNodes.clear();
}

void UITreeViewTrunkLeafSelect::HandlerOnClickNode(SceneObject* obj) {
    UITreeNodeRender* node = obj ? obj->GetComponent<UITreeNodeRender>() : nullptr;
    if (!node) return;
    SetNodeOpen(node->key, !node->isOpen());
    // A node without children is itself the target of the click.
    if (node->childNodes.empty()) {
        UpdateSelectedNode(node);
        return;
    }
    UITreeNodeRender* selected = _selectedNode.Get();
    // If a direct child is already selected, the click only toggles the trunk and the selection
    // stays. Otherwise the first child is picked.
    for (const auto& child : node->childNodes)
        if (child.Get() == selected && selected) return;
    UpdateSelectedNode(node->childNodes.front().Get());
}

void UITreeViewTrunkLeafSelect::UpdateSelectedNode(UITreeNodeRender* newNode) {
    if (newNode && !newNode->isLeaf && !canSelectedTrunkNode) return;
    if (newNode == _selectedNode.Get()) return;
    // Unmarks the old node and its ancestors below the root. It must run before the new path is
    // marked, or ancestors shared by both paths would end up unmarked.
    for (UITreeNodeRender* n = _selectedNode.Get(); n && n != &rootNode(); n = n->parent.Get())
        n->SetSelected(false);
    _selectedNode = newNode;
    if (!newNode) return;
    newNode->SetSelected(true);
    // Marks and opens each ancestor below the root, so that the selected node is not hidden in a
    // closed trunk.
    for (UITreeNodeRender* up = newNode->parent.Get(); up && up != &rootNode(); up = up->parent.Get()) {
        up->SetSelected(true);
        SetNodeOpen(up->key, true);
    }
    // Raised last, so listeners see the finished path; clearing the selection returns earlier and
    // raises nothing.
    RaiseOnChange();
}

}  // namespace mavo
