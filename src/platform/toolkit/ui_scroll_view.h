#pragma once
// A scroll view moves a clipping panel's content: dragged by the pointer (through
// `UIDragScrollView` on the items), with momentum, springing back inside the clip region,
// by the scroll wheel, and kept in step with its scroll bars.
//
// Moving keeps the content still in the panel's space: the panel's transform moves by the
// offset and its clip offset by the opposite, so no widget is refilled while scrolling.

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIPanel;
class UIProgressBar;

class UIScrollView : public Behaviour {
public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
    enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };

    static inline UIScrollView* current = nullptr;

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35;
    Vector2 customMovement{1, 0};
    Handle<UIProgressBar> horizontalScrollBar;
    Handle<UIProgressBar> verticalScrollBar;

    Callback<void()> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;
    /// The host's own handlers of the drag events (the lists and pull-to-refresh over this view),
    /// each run just before the field of its event. They are not bound: the scripts assign the
    /// fields, and an assignment must not take a list's working away.
    struct HostHandlers {
        Callback<void()> onDragStarted, onDragFinished, onStoppedMoving;
    } host;

    UIPanel* panel() const;
    /// The bounds of every widget under the view (empty ones too), in the panel's space.
    Bounds bounds();
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool isDragging() const { return pressed_ && dragStarted_; }
    Vector3 currentMomentum() const { return momentum_; }

    /// Moves the content so that it lies inside the clip region; true when it had to move.
    virtual bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);
    /// Places the content by fractions 0..1 of its movable range.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    void ResetPosition();
    void UpdateScrollbars(bool recalculateBounds = true);
    void DisableSpring();

    // Driven by `UIDragScrollView` and the input camera.
    void Press(bool pressed);
    void Drag();
    /// One drag step by `offset` in the view's parent space: axes the movement allows, half
    /// speed beyond the edge, momentum, restriction.
    void DragBy(Vector3 offset);
    void Scroll(float delta);

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void LateUpdate() override;

private:
    void OnScrollBar();
    Callback<void()> BarListener();
    /// Listens to the bars the fields name now, and to no others.
    void ConnectScrollBars();
    void DisconnectScrollBars();
    bool ShouldMove() const;

    bool pressed_ = false;
    bool dragStarted_ = false;
    bool ignoreCallbacks_ = false;
    bool moving_ = false;
    Vector3 momentum_;
    float scroll_ = 0;
    Vector3 lastWorld_;
    Handle<UIProgressBar> hookedHorizontal_;
    Handle<UIProgressBar> hookedVertical_;
};

/// Moves a scroll view's panel towards a target, then stops.
class SpringPanel : public Behaviour {
public:
    Vector3 target;
    float strength = 10;
    Callback<void()> onFinished;
    static SpringPanel& Begin(SceneObject& object, Vector3 position, float strength);
    void Update() override;
};

/// Put on the items of a scroll view: presses, drags and the wheel move the view.
class UIDragScrollView : public Behaviour, public UIEventHandler {
public:
    Handle<UIScrollView> scrollView;
    void OnStart() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;

private:
    UIScrollView* Find();
};

}  // namespace mavo
