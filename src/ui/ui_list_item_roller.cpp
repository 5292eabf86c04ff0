/*
 * Turns an item's place in the scroll window into a scale or a rotation of its label. OnStart
 * fills in references left unset and decides whether the item can work; Update then passes Ratio
 * to Scale or Tilt during a drag and until bufferTime has run down. Exactly one of the two effect
 * flags must be set for the label to change.
 */
#include "ui/ui_list_item_roller.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

void UIListItemRoller::OnStart() {
    if (!scrollView) {
        Transform* parent = transform().parent();
        if (parent) scrollView = Handle<UIScrollView>(parent->sceneObject().GetComponentInParent<UIScrollView>());
    }
    if (!parentPanel && scrollView) parentPanel = Handle<UIPanel>(UIPanel::Find(scrollView->transform()));
    if (!uiWidget) uiWidget = Handle<UIWidget>(GetComponent<UIWidget>());
    if (!itemLabel) itemLabel = Handle<UILabel>(sceneObject().GetComponentInChildren<UILabel>(true));
    if (UIWidget* widget = uiWidget.Get()) {
        const Vector2 pivot = widget->pivotOffset();
        offSetPos = Vector3(static_cast<float>(widget->width()) * (pivot.x - 0.5f),
                            static_cast<float>(widget->height()) * (pivot.y - 0.5f), 0);
    }
    isWork = parentPanel && scrollView && itemLabel && parentPanel->clipping() == UIPanel::Clipping::SoftClip;
    // The whole item object goes, not just this component.
    if (!isWork) Destroy(&sceneObject());
}

float UIListItemRoller::Ratio() const {
    const UIScrollView* view = scrollView.Get();
    const UIPanel* panel = parentPanel.Get();
    if (!view || !panel) return 0;
    // MultiplyVector leaves out the translation, so the movement of the scroll view shows in the
    // result; a full point transform would cancel it for an item that moves along with the view.
    const Vector3 p = view->transform().worldToLocalMatrix().MultiplyVector(transform().position()) + offSetPos;
    const Vector4 clip = panel->baseClipRegion();
    // With a window centred on 0, 400 high and no offset, p.y = 100 gives (100 + 200) / 400 =
    // 0.75.
    if (view->movement == UIScrollView::Movement::Vertical) return (p.y - (clip.y - clip.w / 2 + offset.y)) / clip.w;
    if (view->movement == UIScrollView::Movement::Horizontal) {
        return (p.x - (clip.x - clip.z / 2 + offset.x)) / clip.z;
    }
    return 0;
}

void UIListItemRoller::Update() {
    if (!isWork || (isScaleRoller && isRotateRoller)) return;
    const UIScrollView* view = scrollView.Get();
    if (!view || !itemLabel) return;
    if (view->isDragging()) {
        bufferTime = 5;
    } else if (bufferTime <= 0) {
        return;
    }
    const bool moves = view->movement == UIScrollView::Movement::Vertical ||
                       view->movement == UIScrollView::Movement::Horizontal;
    if (moves && isScaleRoller) {
        Scale(Ratio());
    } else if (moves && isRotateRoller) {
        Tilt(Ratio());
    }
    bufferTime -= 3 * Time::deltaTime();
}

void UIListItemRoller::Scale(float r) {
    // t is 0 at either edge and 1 in the middle: r = 0.1 gives 0.2 and, with the default limits, a
    // scale of 0.88. Outside the window the clamp holds minScale.
    const float t = 2 * (r <= 0.5f ? r : 1 - r);
    const float value = minScale + (maxScale - minScale) * Mathf::Clamp01(t);
    const bool inBand = t >= 0.4f && t <= 0.6f;
    Transform& label = itemLabel->transform();
    Vector3 s = label.localScale();
    if (scrollView->movement == UIScrollView::Movement::Vertical) {
        s.y = value;
        if (inBand) s.x = s.z = value;
    } else {
        s.x = value;
        if (inBand) s.y = s.z = value;
    }
    label.SetLocalScale(s);
}

void UIListItemRoller::Tilt(float r) {
    // With 45 degrees, r = 0.25 gives 22.5 and r = 1 gives -45; around the middle the label rests
    // flat.
    const float angle = (r >= 0.45f && r <= 0.55f) ? 0 : rotateAngle * (1 - 2 * r);
    const Quaternion target = scrollView->movement == UIScrollView::Movement::Vertical
                                  ? Quaternion::Euler(-angle, 0, 0)
                                  : Quaternion::Euler(0, angle, 0);
    Transform& label = itemLabel->transform();
    // Eases towards the target: a frame of 0.02 s covers a fifth of the remaining way.
    label.SetRotation(Quaternion::Lerp(label.rotation(), target, Mathf::Clamp01(10 * Time::deltaTime())));
}

}  // namespace mavo
