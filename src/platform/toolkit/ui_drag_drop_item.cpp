/*
 * Moves a UI object along with the pointer and settles its parent on release. The pointer events
 * reach the pressed object, which chooses what to move, itself or a fresh copy, and remembers it
 * in `dragged_`; later moves and the release are forwarded to that item. The overridable
 * OnDragDrop methods then do the actual moving and reparenting, using the parent and position
 * saved at the start.
 */
#include "platform/toolkit/ui_drag_drop_item.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_grid.h"
#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

void UIDragDropItem::OnPress(bool pressed) {
    if (pressed) pressTime_ = Time::realtimeSinceStartup();
}

void UIDragDropItem::OnDragStart() {
    if (!interactable || !enabled()) return;
    // Counted in real time from the last press: with a delay of 1, a drag that begins 0.4 seconds
    // after the press is refused.
    if (restriction == Restriction::PressAndHold &&
        Time::realtimeSinceStartup() - pressTime_ < pressAndHoldDelay)
        return;
    if (restriction == Restriction::Horizontal || restriction == Restriction::Vertical) {
        if (UICamera::currentTouch) {
            Vector2 d = UICamera::currentTouch->totalDelta;
            // A total movement of (30, 10) counts as horizontal and a tie as vertical. Without a
            // current touch the direction is not tested at all.
            const bool horizontal = std::fabs(d.x) > std::fabs(d.y);
            // The wrong direction belongs to the scroll view the item sits in.
            if (horizontal != (restriction == Restriction::Horizontal)) return;
        }
    }
    UIDragDropItem* item = this;
    if (cloneOnDrag) {
        Ref<SceneObject> copy = Instantiate(sceneObject(), transform().parent());
        copy->transform().SetPosition(transform().position());
        item = copy->GetComponent<UIDragDropItem>();
        if (!item) return;
        // Otherwise dragging the dropped copy later would produce yet another copy.
        item->cloneOnDrag = false;
    }
    dragged_ = Handle<UIDragDropItem>(item);
    item->OnDragDropStart();
}

void UIDragDropItem::OnDrag(Vector2 delta) {
    UIDragDropItem* item = dragged_.Get();
    // The flag belongs to the moved item, so with cloning it is the copy's. An override of
    // `OnDragDropStart` that skips the base leaves it false, and moves and release are then
    // ignored.
    if (!item || !item->dragging_ || !UICamera::current) return;
    // `delta` is in pixels. Subtracting two converted points cancels the camera's position and
    // leaves only the scaled movement.
    Vector3 a = UICamera::current->ScreenToWorldPoint(Vector2());
    Vector3 b = UICamera::current->ScreenToWorldPoint(delta);
    Vector3 world = b - a;
    if (restriction == Restriction::Horizontal) world.y = 0;
    if (restriction == Restriction::Vertical) world.x = 0;
    item->OnDragDropMove(world);
}

void UIDragDropItem::OnDragEnd() {
    UIDragDropItem* item = dragged_.Get();
    // Cleared before the early return, so a later gesture that is refused at its start finds no
    // item left from this one.
    dragged_ = nullptr;
    if (!item || !item->dragging_) return;
    SceneObject* surface =
        UICamera::currentTouch ? UICamera::currentTouch->current.Get() : UICamera::hoveredObject();
    item->OnDragDropRelease(surface);
}

void UIDragDropItem::OnDragDropStart() {
    dragging_ = true;
    current = this;
    originalParent_ = Handle<Transform>(transform().parent());
    originalPosition_ = transform().localPosition();
    // The item must not hide what lies under the pointer from the drop test.
    if (auto* box = GetComponent<UIBoxCollider>()) box->SetEnabled(false);
    if (auto* sv = sceneObject().GetComponentInParent<UIScrollView>()) sv->Press(false);
}

void UIDragDropItem::OnDragDropMove(Vector3 worldDelta) {
    transform().SetPosition(transform().position() + worldDelta);
}

void UIDragDropItem::OnDragDropRelease(SceneObject* surface) {
    dragging_ = false;
    // Another item may have started its drag since and taken `current`; that one must stay.
    if (current == this) current = nullptr;
    if (auto* box = GetComponent<UIBoxCollider>()) box->SetEnabled(true);
    UIDragDropContainer* container = surface ? surface->GetComponentInParent<UIDragDropContainer>() : nullptr;
    if (container) {
        Transform* target =
            container->reparentTarget ? container->reparentTarget.Get() : &container->transform();
        transform().SetParent(target, true);
    } else if (Transform* back = originalParent_.Get()) {
        // Outside a container the item returns to its saved place. For a copy that is the parent
        // and position of its source, so it stays there and is not removed.
        transform().SetParent(back, false);
        transform().SetLocalPosition(originalPosition_);
    }
    Transform* parent = transform().parent();
    if (auto* grid = parent ? parent->sceneObject().GetComponent<UIGrid>() : nullptr) grid->Reposition();
    // The old grid closes the gap the item left. When the parent is unchanged, the call above has
    // already laid it out.
    if (Transform* old = originalParent_.Get(); old && old != parent) {
        if (auto* grid = old->sceneObject().GetComponent<UIGrid>()) grid->Reposition();
    }
}

}  // namespace mavo
