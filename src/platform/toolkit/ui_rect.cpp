/*
 * Computes where an anchored rectangle's sides should lie and hands them to the derived class,
 * which does the actual resizing in OnAnchor. UpdateAnchors reads both its own sides and the
 * target's in the parent transform's space, so the numbers can be mixed freely. OnEnable, OnStart
 * and Update decide when that happens from `updateAnchors`. The rectangle above is cached for
 * final alpha, and OnEnable drops that cache.
 */
#include "platform/toolkit/ui_rect.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_root.h"

namespace mavo {

std::array<Vector3, 4> SidesOf(const Transform& target, const Transform* relativeTo) {
    if (auto* rect = target.sceneObject().GetComponent<UIRect>()) return rect->GetSides(relativeTo);
    Vector3 p = target.position();
    if (relativeTo) p = relativeTo->InverseTransformPoint(p);
    return {p, p, p, p};
}

bool UIRect::isAnchored() const {
    return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
}

// Applies at once, whatever `updateAnchors` says. Offsets point right and up, so (10, 10, -10,
// -10) insets the rectangle by 10 on each side.
void UIRect::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
    leftAnchor.Set(target, 0, left);
    rightAnchor.Set(target, 1, right);
    bottomAnchor.Set(target, 0, bottom);
    topAnchor.Set(target, 1, top);
    UpdateAnchors();
}

void UIRect::ResetAnchors() {
    leftAnchor = rightAnchor = bottomAnchor = topAnchor = AnchorPoint{};
}

void UIRect::UpdateAnchors() {
    if (!isAnchored()) return;
    const Transform* space = transform().parent();
    std::array<Vector3, 4> mine = GetSides(space);
    float left = mine[0].x, top = mine[1].y, right = mine[2].x, bottom = mine[3].y;
    auto along = [&](const AnchorPoint& a, bool horizontal, float current) {
        if (!a.target) return current;
        auto s = SidesOf(*a.target, space);
        float lo = horizontal ? s[0].x : s[3].y;
        float hi = horizontal ? s[2].x : s[1].y;
        // A target spanning 100 to 300 with relative 0.5 and absolute 10 gives 210. For a target
        // without a rectangle lo equals hi, so only the offset matters.
        return lo + (hi - lo) * a.relative + static_cast<float>(a.absolute);
    };
    left = along(leftAnchor, true, left);
    right = along(rightAnchor, true, right);
    bottom = along(bottomAnchor, false, bottom);
    top = along(topAnchor, false, top);
    anchorsApplied_ = true;
    OnAnchor(left, bottom, right, top);
}

float UIRect::CalculateFinalAlpha() {
    UIRect* parent = parentRect();
    return parent ? parent->CalculateFinalAlpha() * alpha() : alpha();
}

std::array<Vector3, 4> UIRect::GetSides(const Transform* relativeTo) const {
    auto c = worldCorners();
    std::array<Vector3, 4> sides{(c[0] + c[1]) * 0.5f, (c[1] + c[2]) * 0.5f, (c[2] + c[3]) * 0.5f,
                                 (c[0] + c[3]) * 0.5f};
    if (relativeTo) {
        for (auto& s : sides) s = relativeTo->InverseTransformPoint(s);
    }
    return sides;
}

UIRect* UIRect::parentRect() const {
    Transform* t = transform().parent();
    if (!t) return nullptr;
    // `parentFound_` tells "nothing above" from "found, but since destroyed"; without it a topmost
    // rectangle would search again on every call.
    UIRect* cached = parentRect_.Get();
    // Look again when the parent changed or the rectangle found before has gone.
    if (t != parentCachedFor_ || (parentFound_ && !cached)) {
        parentCachedFor_ = t;
        cached = t->sceneObject().GetComponentInParent<UIRect>(true);
        parentRect_ = Handle<UIRect>(cached);
        parentFound_ = cached != nullptr;
    }
    return cached;
}

UIRoot* UIRect::root() const {
    return sceneObject().GetComponentInParent<UIRoot>(true);
}

void UIRect::OnEnable() {
    InvalidateParentRect();
    if (updateAnchors == AnchorUpdate::OnEnable) UpdateAnchors();
}

void UIRect::OnStart() {
    // In OnUpdate mode this runs only if no anchors have been applied yet; the other modes apply
    // them again here.
    if (updateAnchors != AnchorUpdate::OnUpdate || !anchorsApplied_) UpdateAnchors();
}

void UIRect::Update() {
    if (updateAnchors == AnchorUpdate::OnUpdate) UpdateAnchors();
}

}  // namespace mavo
