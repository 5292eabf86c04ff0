#pragma once
// Panel helpers: a depth setter for every panel of a subtree, a scroll view that pins short
// content to the top-left of its clip, and a panel the player drags inside the screen.

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

class SceneObject;
class Transform;
class UIPanel;

/// At start moves every panel under `container` to `depth`, keeping their offsets.
class UIPanelDepthAllChild : public Behaviour {
public:
    static inline std::vector<UIPanel*> helpList;
    Handle<Transform> container;
    int32_t depth = 0;

    void UpdateDepth();
    /// The topmost panel under `transform` takes `depth`; the others keep their offsets to it.
    static void ChangeDepth(Transform& transform, int depth);
    void OnStart() override;
};

/// A scroll view whose content, when shorter or narrower than the clip, sticks to its top
/// or left edge instead of its centre.
class UIScrollViewAdv : public UIScrollView {
public:
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true) override;
};

/// A panel dragged by the pointer and kept inside the screen.
class UIDragPanel : public Behaviour {
public:
    static inline std::array<Vector3, 4> helpsVec;
    Handle<Transform> contentTrans;
    Handle<Transform> parentTrans;
    Handle<Transform> rootTrans;
    Bounds viewBounds, bounds;
    Vector3 minOffset, maxOffset, originalOffset;
    int touchId = -100;
    bool isCalculateChildRect = false;

    virtual void HanlderOnPress(SceneObject* sourceObj, bool isPressed);
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandlerOnDrag(SceneObject* sourceObj, Vector2 delta);
    void UpdateBounds();
    void Clamp();
    Vector3 PointerInParent() const;
    Transform& content() const;
};

}  // namespace mavo
