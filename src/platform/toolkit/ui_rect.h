#pragma once
// The base of everything with a rectangle in the UI: widgets and panels.
//
// A rectangle may be anchored: each side follows a side (or any relative point) of a target
// rectangle, plus a fixed offset in UI units. Anchors are applied when the rectangle is
// enabled, on start, and every frame when `updateAnchors` asks for it.

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UIPanel;
class UIRoot;

class UIRect : public Behaviour {
public:
    enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };

    struct AnchorPoint {
        Handle<Transform> target;
        /// 0 is the target's left (or bottom) side, 0.5 its centre, 1 its right (or top).
        float relative = 0;
        /// Offset in UI units added to the relative point.
        int absolute = 0;
        void Set(Transform* t, float rel, int abs) {
            target = Handle<Transform>(t);
            relative = rel;
            absolute = abs;
        }
    };

    AnchorPoint leftAnchor, rightAnchor, bottomAnchor, topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;

    bool isAnchored() const;
    /// Anchors every side to `target` with offsets (left, bottom, right, top).
    void SetAnchor(Transform* target, int left, int bottom, int right, int top);
    /// Applies the anchors now.
    void UpdateAnchors();
    void ResetAnchors();

    /// Alpha including every rectangle above this one.
    virtual float CalculateFinalAlpha();
    virtual float alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    /// Corners in world space: bottom left, top left, top right, bottom right.
    virtual std::array<Vector3, 4> worldCorners() const = 0;
    /// Sides (left, top, right, bottom centres) in the space of `relativeTo` (world if null).
    virtual std::array<Vector3, 4> GetSides(const Transform* relativeTo) const;

    /// The nearest rectangle above this one, or null. Cached while the parent stays the same;
    /// `InvalidateParentRect` forgets it (a rectangle added or removed above).
    UIRect* parentRect() const;
    void InvalidateParentRect() { parentCachedFor_ = nullptr; }
    /// The root of the UI this rectangle belongs to, or null.
    UIRoot* root() const;

    void OnEnable() override;
    void OnStart() override;
    void Update() override;

protected:
    /// Applies the anchored sides, each in this rectangle's parent space.
    virtual void OnAnchor(float left, float bottom, float right, float top) = 0;
    bool anchorsApplied_ = false;

private:
    mutable const Transform* parentCachedFor_ = nullptr;
    mutable Handle<UIRect> parentRect_;
    mutable bool parentFound_ = false;
};

/// The sides of any transform without a rectangle: its position on all four.
std::array<Vector3, 4> SidesOf(const Transform& target, const Transform* relativeTo);

}  // namespace mavo
