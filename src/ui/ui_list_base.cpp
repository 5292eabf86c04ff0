/*
 * Connects a list to the scrolling around it and supplies the steps its subclasses build on.
 * FindPanel looks up the panel and its scroll view, stores handles to them and hooks their clip
 * and drag events, which OnDestroy takes off again. From then on clip movement reaches the
 * subclass through OnClipMove, and the drag events keep isDraging and pressObj up to date.
 * WindowInContent and ReleaseScrollPress work on the stored handles, so they have no effect to
 * offer until FindPanel has succeeded.
 */
#include "ui/ui_list_base.h"

#include <algorithm>
#include <stdexcept>

#include "platform/content/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_toolkit.h"
#include "ui/ui_list_view.h"

namespace mavo {

namespace {

// The nearest working panel among `t`'s object and its ancestors, whether or not they are
// shown: scripts fill the lists of a window while it is still hidden, before its objects
// have been created.
UIPanel* PanelAbove(const Transform& t) {
    for (const SceneObject* o = &t.sceneObject(); o; o = o->ParentObject()) {
        if (auto* p = o->GetComponent<UIPanel>(); p && p->enabled()) return p;
    }
    return nullptr;
}

}  // namespace

void UIListBase::OnCreate() {
    if (!content) content = Handle<SceneObject>(&sceneObject());
}

void UIListBase::OnDestroy() {
    if (UIPanel* panel = mPanel.Get()) panel->hostOnClipMove.Remove(this, &UIListBase::OnClipMoveHook);
    if (UIScrollView* view = mScrollView.Get()) {
        view->host.onDragStarted.Remove(this, &UIListBase::OnDragStarted);
        view->host.onDragFinished.Remove(this, &UIListBase::OnDragFinished);
    }
}

std::string UIListBase::Who() const {
    return std::string(className()) + " on '" + sceneObject().name() + "'";
}

bool UIListBase::FindPanel(bool required) {
    // The hooks go on once; callers may come here repeatedly, and without this flag each call
    // would add the handlers again.
    if (hooked_) return true;
    // The set-up may come before the creation step of a list under a hidden window.
    if (!content) content = Handle<SceneObject>(&sceneObject());
    UIPanel* panel = PanelAbove(transform());
    // The scroll view must sit on the same object as the nearest working panel; the search does
    // not go on to a higher panel when it is absent there.
    UIScrollView* view = panel ? panel->GetComponent<UIScrollView>() : nullptr;
    if (!panel || !view) {
        if (!required) return false;
        throw std::runtime_error(Who() + (panel ? ": the panel '" + panel->name() + "' has no scroll view"
                                                : ": no panel above the list"));
    }
    mPanel = Handle<UIPanel>(panel);
    mScrollView = Handle<UIScrollView>(view);
    panel->hostOnClipMove.Add(this, &UIListBase::OnClipMoveHook);
    view->host.onDragStarted.Add(this, &UIListBase::OnDragStarted);
    view->host.onDragFinished.Add(this, &UIListBase::OnDragFinished);
    hooked_ = true;
    return true;
}

void UIListBase::RequireTemplate() const {
    if (!itemPrefab) throw std::runtime_error(Who() + ": no item template (itemPrefab)");
}

void UIListBase::RequirePositive(const char* field, int size) const {
    if (size <= 0) {
        throw std::runtime_error(Who() + ": " + field + " must be positive, not " + std::to_string(size));
    }
}

bool UIListBase::HasParts(bool required) {
    if (!FindPanel(required)) return false;
    if (!itemPrefab && required) RequireTemplate();
    return itemPrefab != nullptr;
}

Ref<SceneObject> UIListBase::InstantiateUnder(const Object& prefab, SceneObject& parent) {
    if (const auto* asset = dynamic_cast<const Prefab*>(&prefab)) {
        Ref<SceneObject> child = asset->Instantiate(&parent.transform());
        Transform& t = child->transform();
        t.SetLocalPosition(Vector3());
        t.SetLocalRotation(Quaternion::identity());
        t.SetLocalScale(Vector3::one());
        child->SetLayer(parent.layer());
        return child;
    }
    if (const auto* object = dynamic_cast<const SceneObject*>(&prefab))
        return UIToolkit::AddChild(parent, object);
    // A scene names a node of its own by its transform.
    if (const auto* node = dynamic_cast<const Transform*>(&prefab))
        return UIToolkit::AddChild(parent, &node->sceneObject());
    throw std::runtime_error("an item template must be a template or a scene object, not " +
                             prefab.Describe());
}

void UIListBase::ReleaseScrollPress() {
    if (UIScrollView* view = mScrollView.Get()) view->Press(false);
}

Vector4 UIListBase::WindowInContent() const {
    const UIPanel* panel = mPanel.Get();
    const SceneObject* target = content.Get();
    // With the panel or the content gone, the window is an empty one at the origin rather than an
    // error.
    if (!panel || !target) return {};
    const std::array<Vector3, 4> corners = panel->worldCorners();  // bl, tl, tr, br
    // Two opposite corners describe the window as long as the content is not rotated against the
    // panel.
    const Vector3 bottomLeft = target->transform().InverseTransformPoint(corners[0]);
    const Vector3 topRight = target->transform().InverseTransformPoint(corners[2]);
    return {bottomLeft.x, bottomLeft.y, topRight.x, topRight.y};
}

// A fixed target for the hook, so that adding and removing name the same method while subclasses
// override OnClipMove.
void UIListBase::OnClipMoveHook(UIPanel* panel) {
    OnClipMove(panel);
}

void UIListBase::OnDragStarted() {
    isDraging = true;
}

void UIListBase::OnDragFinished() {
    isDraging = false;
    pressObj = nullptr;
}

void UIListBase::DelayDragEnabled(float lockTime) {
    StartRoutine(DragLock(lockTime));
}

// Overlapping locks are settled by their end time. If lock 1 starts at 0 s for 2 s and lock 2 at 1
// s for 0.5 s, lock 2 would end at 1.5 s, so lastLock_ stays 1: lock 2 wakes and leaves, and lock
// 1 switches the drags back on at 2 s. On a tie the newer lock takes over.
Routine UIListBase::DragLock(float lockTime) {
    const int lock = ++lockSerial_;
    const double end = Time::timeAsDouble() + lockTime;
    // Serials start at 1, so 0 means that no lock is pending and the old lockEnd_ no longer
    // counts.
    if (lastLock_ == 0 || end >= lockEnd_) {
        lockEnd_ = end;
        lastLock_ = lock;
    }
    for (UIDragScrollView* drag : sceneObject().GetComponentsInChildren<UIDragScrollView>()) {
        if (!LocksToolkitDrags() && !dynamic_cast<UIListView_DragScrollView*>(drag)) continue;
        drag->SetEnabled(false);
        // A drag that an earlier lock already switched off is listed once. Handles are kept
        // because an item may be destroyed during the wait.
        if (std::none_of(locked_.begin(), locked_.end(), [drag](const auto& h) { return h.Get() == drag; }))
            locked_.emplace_back(drag);
    }
    co_await WaitSeconds{lockTime};
    // A lock that ends earlier than another leaves the drags to the later one.
    if (lock != lastLock_) co_return;
    lastLock_ = 0;
    for (auto& drag : locked_) {
        if (UIDragScrollView* d = drag.Get()) d->SetEnabled(true);
    }
    locked_.clear();
}

}  // namespace mavo
