/*
 * Lets a fixed set of child objects cover a list of any length. Starting gathers the children,
 * places them and reports each one; from then on the panel's clip-move callback runs the wrapping
 * pass. That pass shifts a child by the whole strip length once it lies more than half that length
 * from the view's centre. An item's data index is computed from its local position, so position is
 * the state that the methods share.
 */
#include "platform/toolkit/ui_wrap_content.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

bool UIWrapContent::Connect() {
    auto* sv = sceneObject().GetComponentInParent<UIScrollView>();
    if (!sv) return false;
    scroll_ = Handle<UIScrollView>(sv);
    panel_ = Handle<UIPanel>(sv->panel());
    horizontal_ = sv->movement == UIScrollView::Movement::Horizontal;
    if (UIPanel* p = panel_.Get()) p->hostOnClipMove.Add(this, &UIWrapContent::WrapContentOnMove);
    return true;
}

void UIWrapContent::OnStart() {
    if (!Connect()) return;
    // Sorting needs the direction that Connect has just read.
    SortBasedOnScrollMovement();
    WrapContent();
    // Cleared after the first pass, so that pass also reports items it leaves in place; later
    // passes report only those they move.
    firstTime_ = false;
}

void UIWrapContent::OnEnable() {
    // Hidden, the strip stops listening; shown again, it listens and catches up with any
    // scrolling it missed. The first enabling leaves the set-up to the start.
    if (!Lifecycle().started) return;
    // The child list is kept from the last sort, not gathered again.
    if (Connect()) WrapContent();
}

void UIWrapContent::OnDisable() {
    if (UIPanel* p = panel_.Get()) p->hostOnClipMove.Remove(this, &UIWrapContent::WrapContentOnMove);
}

void UIWrapContent::SortBasedOnScrollMovement() {
    children_.clear();
    for (const auto& c : transform().Children()) {
        if (hideInactive && !c->activeInHierarchy()) continue;
        children_.push_back(&c->transform());
    }
    // A vertical strip runs downwards, so the larger y comes first. Items at equal positions keep
    // their child order.
    std::stable_sort(children_.begin(), children_.end(), [&](Transform* a, Transform* b) {
        return horizontal_ ? a->localPosition().x < b->localPosition().x
                           : a->localPosition().y > b->localPosition().y;
    });
    ResetChildPositions();
}

void UIWrapContent::SortAlphabetically() {
    SortBasedOnScrollMovement();
    std::stable_sort(children_.begin(), children_.end(),
                     [](Transform* a, Transform* b) { return a->name() < b->name(); });
    ResetChildPositions();
}

void UIWrapContent::ResetChildPositions() {
    for (size_t i = 0; i < children_.size(); ++i) {
        const float d = static_cast<float>(i) * itemSize;
        // With an itemSize of 100 the third item lands at x = 200, or at y = -200 in a vertical
        // strip.
        children_[i]->SetLocalPosition(horizontal_ ? Vector3(d, 0, 0) : Vector3(0, -d, 0));
        UpdateItem(*children_[i], static_cast<int>(i));
    }
}

void UIWrapContent::UpdateItem(Transform& item, int index) {
    if (!onInitializeItem) return;
    const Vector3 p = item.localPosition();
    // The sign is turned for a vertical strip: y = -300 with an itemSize of 100 gives index 3.
    // Positions before the origin give negative indexes.
    const int real = horizontal_ ? Mathf::RoundToInt(p.x / itemSize) : Mathf::RoundToInt(-p.y / itemSize);
    onInitializeItem(&item.sceneObject(), index, real);
}

void UIWrapContent::WrapContent() {
    UIPanel* p = panel_.Get();
    if (!p || children_.empty() || itemSize <= 0) return;
    // Five items of 100 give 250: an item 260 before the centre moves by 500 and ends 240 after
    // it.
    const float extents = itemSize * static_cast<float>(children_.size()) * 0.5f;
    // The centre of the view in this strip's space.
    const Vector4 clip = p->finalClipRegion();
    const Vector3 centre =
        transform().InverseTransformPoint(p->transform().TransformPoint(Vector3(clip.x, clip.y, 0)));
    const bool limited = minIndex != maxIndex;
    for (size_t i = 0; i < children_.size(); ++i) {
        Transform& t = *children_[i];
        Vector3 pos = t.localPosition();
        const float distance = horizontal_ ? pos.x - centre.x : pos.y - centre.y;
        float shift = 0;
        if (distance < -extents) shift = extents * 2;
        if (distance > extents) shift = -extents * 2;
        if (shift != 0) {
            Vector3 next = pos;
            if (horizontal_)
                next.x += shift;
            else
                next.y += shift;
            const int real =
                horizontal_ ? Mathf::RoundToInt(next.x / itemSize) : Mathf::RoundToInt(-next.y / itemSize);
            // The index is tested before the move. With a range of 0 to 9, an item bound for index
            // 10 stays where it is, which ends the strip there.
            if (!limited || (real >= minIndex && real <= maxIndex)) {
                t.SetLocalPosition(next);
                UpdateItem(t, static_cast<int>(i));
            }
        } else if (firstTime_) {
            UpdateItem(t, static_cast<int>(i));
        }
        if (cullContent) {
            // The position is read again because the item may just have moved. The extra itemSize
            // in the limit keeps items at the edge active: a view 400 wide with items of 100 culls
            // beyond 300.
            const float d = horizontal_ ? t.localPosition().x - centre.x : t.localPosition().y - centre.y;
            const float half = (horizontal_ ? clip.z : clip.w) * 0.5f + itemSize;
            t.sceneObject().SetActive(std::fabs(d) <= half);
        }
    }
}

}  // namespace mavo
