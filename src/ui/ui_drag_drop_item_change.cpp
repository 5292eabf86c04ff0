/*
 * Exchanges the parents and indices of two items, both while one is dragged over the other and
 * when it is dropped on it. Input arrives through the toolkit's drag callbacks, or from a child's
 * UIDragDropRichItem through Press, DragStart, Drag and DragEnd, which lead into the same base
 * class. The start of a drag adds kDragDepth and the release takes it off, so the two must stay
 * paired. Index changes go through Change, which stores the number and then tells Lua.
 */
#include "ui/ui_drag_drop_item_change.h"

#include "lua_host/lua_behaviour_proxy.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

namespace {

constexpr int kDragDepth = 200;

bool IsUnder(const SceneObject* object, const SceneObject& root) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (&t->sceneObject() == &root) return true;
    }
    return false;
}

}  // namespace

void UIIDragDropItemChange::OnCreate() {
    // Without a class name or proxy the Lua references stay null; Change then still stores the
    // index.
    if (luaClassName.empty()) return;
    LuaBehaviourProxy* proxy = LuaBehaviourProxy::CreateLuaProxy(sceneObject(), luaClassName);
    if (!proxy) return;
    luaObj = proxy->luaObj();
    fnChange = luaObj.GetMethod("Change");
    fnDragDropRelease = luaObj.GetMethod("DragDropRelease");
}

void UIIDragDropItemChange::OnDestroy() {
    fnChange = nullptr;
    fnDragDropRelease = nullptr;
    luaObj = nullptr;
}

void UIIDragDropItemChange::Change(int newIndex) {
    index = newIndex;
    // A class without the function is told nothing.
    if (!fnChange.IsNull()) fnChange.Call(luaObj, newIndex);
}

void UIIDragDropItemChange::DragDropRelease() {
    if (!fnDragDropRelease.IsNull()) fnDragDropRelease.Call(luaObj);
}

// The shift is relative, so widgets keep their order: depths 3 and 5 become 203 and 205 during a
// drag.
void UIIDragDropItemChange::ChangeDepth(int delta) {
    for (UIWidget* widget : sceneObject().GetComponentsInChildren<UIWidget>()) widget->SetDepth(widget->depth() + delta);
}

bool UIIDragDropItemChange::DrivenByCurrentTouch() const {
    const UICamera::MouseOrTouch* touch = UICamera::currentTouch;
    return touch && (IsUnder(touch->pressed.Get(), sceneObject()) || IsUnder(touch->dragged.Get(), sceneObject()));
}

void UIIDragDropItemChange::OnDragDropStart() {
    UIDragDropItem::OnDragDropStart();
    ChangeDepth(kDragDepth);
}

void UIIDragDropItemChange::OnDragDropMove(Vector3 worldDelta) {
    UIDragDropItem::OnDragDropMove(worldDelta);
    Transform& t = transform();
    // The item slides along its column only.
    if (originalParent_) {
        Vector3 p = t.localPosition();
        t.SetLocalPosition(Vector3(0, p.y, p.z));
    }
    // DrivenByCurrentTouch also makes sure currentTouch is not null before the next line reads it.
    if (!enabled() || !DrivenByCurrentTouch()) return;
    SceneObject* under = UICamera::currentTouch->current.Get();
    if (!under || under == &sceneObject() || under->name() != itemName) return;
    if (auto* other = under->GetComponent<UIIDragDropItemChange>()) SwapWith(*other);
}

// Dragging item 2 over item 5 leaves this one with index 5 and the other with 2. Both parents are
// read before either item is moved. The other item snaps to its new slot's origin; this one is not
// zeroed, as the drag still carries it.
void UIIDragDropItemChange::SwapWith(UIIDragDropItemChange& other) {
    const int oldIndex = index;
    Change(other.index);
    other.Change(oldIndex);
    Transform* mine = transform().parent();
    Transform* theirs = other.transform().parent();
    other.transform().SetParent(mine, false);
    other.transform().SetLocalPosition(Vector3());
    transform().SetParent(theirs, true);
    // The slot the item now belongs to replaces the one the drag began in.
    originalParent_ = Handle<Transform>(theirs);
}

void UIIDragDropItemChange::OnDragDropRelease(SceneObject* surface) {
    UIDragDropItem::OnDragDropRelease(surface);
    if (surface && surface != &sceneObject()) {
        // A cell only takes the item over: its index stays, and the code at the end sets it to the
        // cell's origin.
        if (surface->name() == cellName) {
            transform().SetParent(&surface->transform(), false);
        } else if (surface->name() == itemName) {
            if (auto* other = surface->GetComponent<UIIDragDropItemChange>()) {
                Transform* mine = transform().parent();
                Transform* theirs = other->transform().parent();
                other->transform().SetParent(mine, false);
                other->transform().SetLocalPosition(Vector3());
                transform().SetParent(theirs, false);
                transform().SetLocalPosition(Vector3());
                // Lua hears of both new indices before it hears of the release.
                const int oldIndex = index;
                Change(other->index);
                other->Change(oldIndex);
                DragDropRelease();
                ChangeDepth(-kDragDepth);
                return;
            }
        }
    }
    // Also reached by a drop on nothing or on an unrelated surface: the item goes to the origin of
    // whatever parent it has by now.
    transform().SetLocalPosition(Vector3());
    DragDropRelease();
    ChangeDepth(-kDragDepth);
}

void UIIDragDropItemChange::Press(bool pressed) {
    UIDragDropItem::OnPress(pressed);
}

void UIIDragDropItemChange::DragStart() {
    UIDragDropItem::OnDragStart();
}

void UIIDragDropItemChange::Drag(Vector2 delta) {
    // Deltas count only once a drag is under way and while the current touch pressed or drags this
    // item or something under it.
    if (!interactable || !isDragging() || !enabled() || !DrivenByCurrentTouch()) return;
    // The delta is in screen pixels; the toolkit's drag turns it into a world move.
    UIDragDropItem::OnDrag(delta);
}

void UIIDragDropItemChange::DragEnd() {
    if (!interactable || !enabled() || !DrivenByCurrentTouch()) return;
    UIDragDropItem::OnDragEnd();
}

// ---- UIDragDropRichItem ----------------------------------------------------------------------

void UIDragDropRichItem::OnStart() {
    // A handle set beforehand is kept; the search through the parents is only the fallback.
    if (!uiDragDropItemChange) {
        uiDragDropItemChange = Handle<UIIDragDropItemChange>(sceneObject().GetComponentInParent<UIIDragDropItemChange>());
    }
    if (!boxCollider) boxCollider = Handle<UIBoxCollider>(GetComponent<UIBoxCollider>());
}

void UIDragDropRichItem::OnPress(bool pressed) {
    if (UIIDragDropItemChange* item = uiDragDropItemChange.Get()) item->Press(pressed);
}

void UIDragDropRichItem::OnDrag(Vector2 delta) {
    if (UIIDragDropItemChange* item = uiDragDropItemChange.Get()) item->Drag(delta);
}

void UIDragDropRichItem::OnDragStart() {
    UIIDragDropItemChange* item = uiDragDropItemChange.Get();
    UIBoxCollider* box = boxCollider.Get();
    if (!item || !box) return;
    // The child's own collider must not hide the surface under the pointer.
    box->SetEnabled(false);
    item->DragStart();
}

void UIDragDropRichItem::OnDragEnd() {
    UIIDragDropItemChange* item = uiDragDropItemChange.Get();
    UIBoxCollider* box = boxCollider.Get();
    if (!item || !box) return;
    // The collider comes back only after DragEnd, so it is off for the whole drag.
    item->DragEnd();
    box->SetEnabled(true);
}

}  // namespace mavo
