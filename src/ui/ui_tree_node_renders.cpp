/*
 * Pushes a tree node's data and state into its label and markers, skipping a part whose handle
 * yields nothing.
 */
#include "ui/ui_tree_node_renders.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_label.h"

namespace mavo {

void UITreeNodeLeafRender::SetData(const Value& value) {
    UITreeNodeRender::SetData(value);
    if (UILabel* text = label.Get()) text->SetText(value.ToString());
}

void UITreeNodeLeafRender::SetSelected(bool value) {
    if (SceneObject* marker = selectObj.Get()) marker->SetActive(value);
}

void UITreeNodeTrunkRender::SetIsOpen(bool value) {
    UITreeNodeRender::SetIsOpen(value);
    if (SceneObject* open = openTips.Get()) open->SetActive(value);
    if (SceneObject* close = closeTips.Get()) close->SetActive(!value);
}

// Hiding switches both markers off. A later `SetIsOpen` switches the one that applies back on, as
// happens to a trunk when a child is added under it.
void UITreeNodeTrunkRender::SetIsHideTips(bool value) {
    UITreeNodeRender::SetIsHideTips(value);
    if (SceneObject* open = openTips.Get()) open->SetActive(!value);
    if (SceneObject* close = closeTips.Get()) close->SetActive(!value);
}

}  // namespace mavo
