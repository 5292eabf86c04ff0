/*
 * Three separate helpers for panels. UIPanelDepthAllChild shifts a whole tree of panels to a new
 * depth, and UIScrollViewAdv pulls scrolled content back into its clip area, with small content
 * held at the top left. UIDragPanel moves itself with the pointer: a press records the touch, the
 * grab offset and the limits, and later drags of that touch use them, ending in Clamp.
 */
#include "ui/ui_panel_helpers.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_bounds.h"

namespace mavo {

void UIPanelDepthAllChild::OnStart() {
    UpdateDepth();
    // The work is done once at the start; later changes need a call to UpdateDepth.
    SetEnabled(false);
}

void UIPanelDepthAllChild::UpdateDepth() { ChangeDepth(container ? *container : transform(), depth); }

// The first panel found lands on the given depth and the others keep their distance to it: depths
// 5, 7 and 6 moved to 20 become 20, 22 and 21.
void UIPanelDepthAllChild::ChangeDepth(Transform& transform, int depth) {
    helpList = transform.sceneObject().GetComponentsInChildren<UIPanel>(true);
    if (helpList.empty()) return;
    // Many panels move: the panel list is sorted once at the end, not at every change.
    UIPanel::holdSorting = true;
    // Read before the loop, which changes this panel's own depth first.
    const int first = helpList.front()->depth();
    for (UIPanel* panel : helpList) panel->SetDepth(depth + (panel->depth() - first));
    UIPanel::holdSorting = false;
    UIPanel::SortList();
    // The list holds plain pointers, so it is not kept past this call.
    helpList.clear();
}

// Returns true when a correction was made or a spring towards it was started, false when the
// content already fits or there is no panel.
bool UIScrollViewAdv::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    if (!p) return false;
    const Bounds b = bounds();
    Vector3 c = p->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
    if (b.size() != Vector3()) {
        const Vector4 clip = p->finalClipRegion();
        // Where the clip centre would have to be for the edges to meet. With the clip centred on 0
        // and 400 wide, content from -50 to 50 gives 150, so c.x is -150 and the content starts at
        // -200, the clip's left edge. A softness of 10 makes that -190, clear of the faded border.
        float left = b.min().x + clip.z / 2, top = b.max().y - clip.w / 2;
        if (p->clipping() == UIPanel::Clipping::SoftClip) {
            left -= p->clipSoftness.x;
            top += p->clipSoftness.y;
        }
        // Short content sticks to the clip's top edge and narrow content to its left edge.
        if (b.size().y < clip.w) c.y = clip.y - top;
        if (b.size().x < clip.z) c.x = clip.x - left;
    }
    if (!horizontal) c.x = 0;
    if (!vertical) c.y = 0;
    c.z = 0;
    // This is a squared length, so corrections below about 0.32 units are ignored.
    if (c.SqrMagnitude() <= 0.1f) return false;
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        MoveRelative(c);
        // Stops a spring still running from an earlier call, which would pull the panel away
        // again.
        DisableSpring();
        return true;
    }
    const Vector3 at = p->transform().localPosition() + c;
    // Rounded so that the panel comes to rest on whole units.
    SpringPanel::Begin(p->sceneObject(), Vector3(std::nearbyint(at.x), std::nearbyint(at.y), at.z), 8);
    return true;
}

Transform& UIDragPanel::content() const { return contentTrans ? *contentTrans : transform(); }

void UIDragPanel::OnCreate() {
    // The listener sits on the content, which may be a different object from the one that moves.
    UIEventListener& listener = UIEventListener::Get(content().sceneObject());
    listener.host.onDrag.Add(this, &UIDragPanel::HandlerOnDrag);
    listener.host.onPress.Add(this, &UIDragPanel::HanlderOnPress);
}

void UIDragPanel::OnDestroy() {
    // Content that is this object itself went with it, so there is no listener left to detach
    // from.
    if (!contentTrans && &content() == &transform() && sceneObject().IsDestroyed()) return;
    if (UIEventListener* listener = content().sceneObject().GetComponent<UIEventListener>()) {
        listener->host.onDrag.Remove(this, &UIDragPanel::HandlerOnDrag);
        listener->host.onPress.Remove(this, &UIDragPanel::HanlderOnPress);
    }
}

// Gives the pointer in the parent's space, the same space as localPosition, so the two can be
// subtracted. Without a parent or a camera it returns zero.
Vector3 UIDragPanel::PointerInParent() const {
    Transform* parent = parentTrans ? parentTrans.Get() : transform().parent();
    UICamera* camera = UICamera::current ? UICamera::current : (UICamera::list().empty() ? nullptr : UICamera::list()[0]);
    if (!parent || !camera) return {};
    const Vector2 screen = UICamera::currentTouch ? UICamera::currentTouch->pos : UICamera::lastEventPosition;
    return parent->InverseTransformPoint(camera->ScreenToWorldPoint(screen));
}

void UIDragPanel::HanlderOnPress(SceneObject*, bool isPressed) {
    if (!isPressed || !enabled() || !sceneObject().activeInHierarchy()) return;
    // Right and middle mouse buttons do not drag.
    if (UICamera::currentTouchID == -2 || UICamera::currentTouchID == -3) return;
    // Drags from any other touch are ignored until the next press.
    touchId = UICamera::currentTouchID;
    if (!parentTrans) parentTrans = transform().parent();
    // Keeps the panel from jumping to the pointer: grabbed at 120 while the panel is at 100, the
    // offset is 20, and moving to 150 puts the panel at 130. The parent has to be known before
    // this line.
    originalOffset = PointerInParent() - transform().localPosition();
    UpdateBounds();
}

void UIDragPanel::UpdateBounds() {
    Transform* parent = parentTrans.Get();
    if (!parent) return;
    if (!rootTrans) {
        if (UIRoot* root = transform().sceneObject().GetComponentInParent<UIRoot>(true)) rootTrans = &root->transform();
    }
    // The root covers the screen: its corners are the screen's, in the plane of the UI.
    UICamera* camera = UICamera::current ? UICamera::current : (UICamera::list().empty() ? nullptr : UICamera::list()[0]);
    if (rootTrans && camera) {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        helpsVec = {camera->ScreenToWorldPoint({0, 0}), camera->ScreenToWorldPoint({0, h}),
                    camera->ScreenToWorldPoint({w, h}), camera->ScreenToWorldPoint({w, 0})};
        // Starts from a real corner, because a default box would also take in the parent's origin.
        viewBounds = Bounds(parent->InverseTransformPoint(helpsVec[0]), Vector3());
        for (const Vector3& corner : helpsVec) viewBounds.Encapsulate(parent->InverseTransformPoint(corner));
    }
    bounds = WidgetBoundsIn(content().sceneObject(), *parent, false);
    // Stored relative to the panel's position, so the content's edges need not be measured again
    // while it is dragged.
    minOffset = bounds.min() - transform().localPosition();
    maxOffset = bounds.max() - transform().localPosition();
}

void UIDragPanel::HandlerOnDrag(SceneObject*, Vector2) {
    if (UICamera::currentTouchID != touchId || !enabled() || !sceneObject().activeInHierarchy()) return;
    if (UICamera::MouseOrTouch* touch = UICamera::currentTouch) {
        UICamera* camera = UICamera::current;
        // Negative touch ids are mouse buttons, which have their own threshold.
        const float threshold = !camera ? 10.0f : touch->touchId < 0 ? camera->mouseClickThreshold
                                                                     : camera->touchClickThreshold;
        // Once past the threshold, the release no longer counts as a click.
        if (touch->totalDelta.Magnitude() > threshold) touch->clickNotification = UICamera::ClickNotification::None;
    }
    Vector3 p = PointerInParent() - originalOffset;
    p.z = transform().localPosition().z;
    transform().SetLocalPosition(p);
    Clamp();
}

void UIDragPanel::Clamp() {
    Vector3 p = transform().localPosition();
    auto clampAxis = [](float value, float viewMin, float viewMax, float lowOffset, float highOffset) {
        // With a view from -400 to 400 and content reaching from -100 to 100 around the panel, the
        // position may run from -300 to 300. Content from -600 to 600 gives 200 and -200, which
        // are swapped, as std::clamp needs the lower limit first.
        float low = viewMin - lowOffset, high = viewMax - highOffset;
        // Content larger than the screen on this axis: the screen must stay covered.
        if (low > high) std::swap(low, high);
        return std::clamp(value, low, high);
    };
    p.x = clampAxis(p.x, viewBounds.min().x, viewBounds.max().x, minOffset.x, maxOffset.x);
    p.y = clampAxis(p.y, viewBounds.min().y, viewBounds.max().y, minOffset.y, maxOffset.y);
    transform().SetLocalPosition(p);
}

}  // namespace mavo
