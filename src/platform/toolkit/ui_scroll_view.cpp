/*
 * Moves a panel's content under a drag, the wheel, momentum, a spring or a scroll bar, and every
 * one of these ends in MoveRelative, which shifts the transform and the clip offset together and
 * then refreshes the bars. UIDragScrollView forwards pointer events to Press, Drag and Scroll;
 * LateUpdate spends the momentum they leave behind. Whenever content lies outside the clip region,
 * RestrictWithinBounds either moves it back at once or hands over to SpringPanel.
 * `ignoreCallbacks_` breaks the loop between view and bars, since each side updates the other.
 */
#include "platform/toolkit/ui_scroll_view.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {
namespace {
Vector3 PointerWorld() {
    if (!UICamera::current || !UICamera::currentTouch) return {};
    return UICamera::current->ScreenToWorldPoint(UICamera::currentTouch->pos);
}
}  // namespace

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

// Walks all widgets below the view on each call, so callers keep the result in a local. With no
// widgets the default Bounds comes back.
Bounds UIScrollView::bounds() {
    UIPanel* p = panel();
    Bounds b;
    bool any = false;
    for (UIWidget* w : sceneObject().GetComponentsInChildren<UIWidget>()) {
        for (const Vector3& c : w->worldCorners()) {
            Vector3 local =
                p ? p->transform().InverseTransformPoint(c) : transform().InverseTransformPoint(c);
            // The first corner seeds the box; encapsulating into a default one would drag the
            // origin into the bounds.
            if (!any) {
                b = Bounds(local, Vector3());
                any = true;
            } else {
                b.Encapsulate(local);
            }
        }
    }
    return b;
}

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

bool UIScrollView::ShouldMove() const {
    if (!disableDragIfFits) return true;
    UIPanel* p = panel();
    if (!p) return true;
    // The cast is needed only because bounds() is not const; it changes no member.
    Bounds b = const_cast<UIScrollView*>(this)->bounds();
    Vector4 clip = p->finalClipRegion();
    return (canMoveHorizontally() && b.size().x > clip.z) || (canMoveVertically() && b.size().y > clip.w);
}

// Only MomentumAndSpring with `instant` false animates. Plain Momentum passes through the
// immediate branch even when the caller did not ask for it, and that branch also cancels momentum
// and pending wheel input, so nothing pushes the content out again.
bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    UIPanel* p = panel();
    if (!p) return false;
    Bounds b = bounds();
    Vector3 c = p->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
    if (!horizontal) c.x = 0;
    if (!vertical) c.y = 0;
    // The limit is on the squared length, so an overshoot below about 0.32 units counts as being
    // inside.
    if (c.SqrMagnitude() <= 0.1f) return false;
    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        Vector3 pos = transform().localPosition() + c;
        // The spring's target is rounded so that the content comes to rest on whole units.
        pos.x = std::round(pos.x);
        pos.y = std::round(pos.y);
        SpringPanel::Begin(sceneObject(), pos, 8);
    } else {
        MoveRelative(c);
        momentum_ = Vector3();
        scroll_ = 0;
    }
    return true;
}

void UIScrollView::DisableSpring() {
    if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void UIScrollView::MoveRelative(Vector3 relative) {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + relative);
    if (UIPanel* p = panel()) {
        Vector2 o = p->clipOffset();
        p->SetClipOffset(Vector2(o.x - relative.x, o.y - relative.y));
    }
    UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
    // Transforming the origin as well and subtracting cancels the translation, which turns a world
    // offset into a local one.
    Vector3 a = transform().InverseTransformPoint(absolute);
    Vector3 b = transform().InverseTransformPoint(Vector3());
    MoveRelative(a - b);
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    UIPanel* p = panel();
    if (!p) return;
    // A running spring would pull the content away from the position set here.
    DisableSpring();
    Bounds b = bounds();
    if (b.size().x == 0 || b.size().y == 0) return;
    Vector4 clip = p->finalClipRegion();
    const float hx = clip.z * 0.5f, hy = clip.w * 0.5f;
    Vector3 move;
    if (canMoveHorizontally() && b.size().x > clip.z) {
        // The clip centre may travel from half a view inside one edge to half a view inside the
        // other. Content from 0 to 1000 in a 400 wide view with x = 0.5 gives Lerp(200, 800, 0.5)
        // = 500; if the centre is at 200 now, the content moves by -300.
        const float target = Mathf::Lerp(b.min().x + hx, b.max().x - hx, x);
        move.x = -(target - clip.x);
    }
    if (canMoveVertically() && b.size().y > clip.w) {
        // The ends are swapped compared with x: 0 shows the top of the content and 1 the bottom.
        const float target = Mathf::Lerp(b.max().y - hy, b.min().y + hy, y);
        move.y = -(target - clip.y);
    }
    // While this is set, the UpdateScrollbars call inside MoveRelative returns early, so a bar
    // being dragged is not written back to.
    ignoreCallbacks_ = !updateScrollbars;
    MoveRelative(move);
    ignoreCallbacks_ = false;
}

void UIScrollView::ResetPosition() {
    // Twice: the first move may change which widgets count towards the bounds.
    SetDragAmount(0, 0, false);
    SetDragAmount(0, 0, true);
}

void UIScrollView::UpdateScrollbars(bool) {
    UIPanel* p = panel();
    if (!p || ignoreCallbacks_) return;
    Bounds b = bounds();
    Vector4 clip = p->finalClipRegion();
    // Setting a bar's value runs its change list, which leads to OnScrollBar; the flag makes that
    // call return instead of moving the view again.
    ignoreCallbacks_ = true;
    auto update = [&](UIProgressBar* bar, float content, float view, float viewMin, float contentMin,
                      bool invert) {
        if (!bar) return;
        float value = 0, size = 1;
        if (content > view) {
            // With 1000 units of content, a 400 unit view and the view's edge 300 in, the value is
            // 300 / 600 = 0.5 and the size 0.4. Content that fits leaves value 0 and size 1, which
            // also avoids dividing by zero.
            value = Mathf::Clamp01((viewMin - contentMin) / (content - view));
            size = view / content;
        }
        if (auto* sb = dynamic_cast<UIScrollBar*>(bar)) sb->SetBarSize(size);
        bar->SetValue(invert ? 1 - value : value);
    };
    update(horizontalScrollBar.Get(), b.size().x, clip.z, clip.x - clip.z * 0.5f, b.min().x, false);
    // Inverted because the fraction is measured from the bottom, while SetDragAmount counts y from
    // the top.
    update(verticalScrollBar.Get(), b.size().y, clip.w, clip.y - clip.w * 0.5f, b.min().y, true);
    ignoreCallbacks_ = false;
}

void UIScrollView::OnScrollBar() {
    if (ignoreCallbacks_) return;
    // A missing bar counts as 0, the left or top end.
    const float x = horizontalScrollBar ? horizontalScrollBar->value() : 0;
    const float y = verticalScrollBar ? verticalScrollBar->value() : 0;
    SetDragAmount(x, y, false);
}

void UIScrollView::Press(bool pressed) {
    if (!enabled() || !ShouldMove()) return;
    if (pressed) {
        momentum_ = Vector3();
        scroll_ = 0;
        DisableSpring();
        lastWorld_ = PointerWorld();
        pressed_ = true;
        // Stays false until the first DragBy, so a press without movement raises neither the
        // started nor the finished event.
        dragStarted_ = false;
        current = this;
        return;
    }
    pressed_ = false;
    // The spring starts before anyone hears that the drag finished.
    UIPanel* p = panel();
    if (restrictWithinPanel && p && p->hasClipping()) {
        RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(), canMoveVertically());
    }
    if (dragStarted_) {
        dragStarted_ = false;
        host.onDragFinished();
        onDragFinished();
    }
    if (current == this) current = nullptr;
}

void UIScrollView::Drag() {
    if (!pressed_ || !enabled()) return;
    const Vector3 world = PointerWorld();
    Vector3 delta = world - lastWorld_;
    lastWorld_ = world;
    Transform* parent = transform().parent();
    // The local position is expressed in the parent's space, so the world movement has to be
    // converted to it before it can be added.
    Vector3 offset = parent ? parent->InverseTransformVector(delta) : delta;
    DragBy(offset);
}

void UIScrollView::DragBy(Vector3 offset) {
    if (movement == Movement::Horizontal) offset.y = 0;
    if (movement == Movement::Vertical) offset.x = 0;
    if (movement == Movement::Custom)
        offset = Vector3(offset.x * customMovement.x, offset.y * customMovement.y, 0);
    offset.z = 0;
    if (!dragStarted_) {
        dragStarted_ = true;
        host.onDragStarted();
        onDragStarted();
    }
    // The overshoot is measured before this step is applied, so the step that crosses the edge
    // still runs at full speed.
    UIPanel* p = panel();
    if (restrictWithinPanel && p && dragEffect != DragEffect::None) {
        Bounds b = bounds();
        Vector3 c = p->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
        // Beyond the edge the content follows the pointer at half speed.
        if (c.SqrMagnitude() > 0.1f) offset = offset * 0.5f;
    }
    MoveRelative(offset);
    // The Lerp adds 0.67 of the new contribution to the momentum already there. With the default
    // amount of 35, a step of 10 units adds 10 * 0.35 * 0.67, about 2.3.
    momentum_ = dragEffect == DragEffect::None
                    ? Vector3()
                    : Vector3::Lerp(momentum_, momentum_ + offset * (0.01f * momentumAmount), 0.67f);
    // Without a spring to bring it back, the content is held inside the region after each step.
    if (restrictWithinPanel && p && p->hasClipping() && dragEffect != DragEffect::MomentumAndSpring) {
        RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
    }
}

void UIScrollView::Scroll(float delta) {
    if (!enabled() || !ShouldMove()) return;
    DisableSpring();
    // Only collected here; LateUpdate turns the sum into momentum once no press is active.
    scroll_ += delta * scrollWheelFactor;
}

// Both adding and removing use a listener built here from the same object and method, so the two
// must stay alike for the removal to match.
Callback<void()> UIScrollView::BarListener() {
    Callback<void()> listener;
    listener.Add(this, &UIScrollView::OnScrollBar);
    return listener;
}

void UIScrollView::ConnectScrollBars() {
    // Bars may be assigned at any time (after the view was added, while it was hidden, or
    // swapped later), so the view follows its fields rather than hooking up once.
    if (hookedHorizontal_.Get() == horizontalScrollBar.Get() && hookedVertical_.Get() == verticalScrollBar.Get())
        return;
    DisconnectScrollBars();
    const Callback<void()> listener = BarListener();
    if (UIProgressBar* h = horizontalScrollBar.Get()) EventDelegate::Add(h->onChange, listener);
    // One bar may be named by both fields; it is hooked once so that a change does not call the
    // view twice.
    if (UIProgressBar* v = verticalScrollBar.Get(); v && v != horizontalScrollBar.Get())
        EventDelegate::Add(v->onChange, listener);
    hookedHorizontal_ = horizontalScrollBar;
    hookedVertical_ = verticalScrollBar;
    // A bar that arrives after the start shows where the view is, as one there at the start does.
    if (Lifecycle().started) UpdateScrollbars(true);
}

void UIScrollView::DisconnectScrollBars() {
    // Goes by the hooked handles rather than the public fields, which may already name other bars.
    const Callback<void()> listener = BarListener();
    if (UIProgressBar* h = hookedHorizontal_.Get()) EventDelegate::Remove(h->onChange, listener);
    if (UIProgressBar* v = hookedVertical_.Get()) EventDelegate::Remove(v->onChange, listener);
    hookedHorizontal_ = nullptr;
    hookedVertical_ = nullptr;
}

void UIScrollView::OnEnable() {
    ConnectScrollBars();
}

void UIScrollView::OnDisable() {
    DisconnectScrollBars();
}

void UIScrollView::OnStart() {
    ConnectScrollBars();
    UpdateScrollbars(true);
}

void UIScrollView::LateUpdate() {
    ConnectScrollBars();
    const float dt = Time::unscaledDeltaTime();
    // Momentum gathered during a drag is kept but not spent until the pointer is released.
    if (pressed_ || dt <= 0) return;
    if (scroll_ != 0) {
        // One wheel step with the default factor of 0.25 becomes 15 units of momentum. A view that
        // can move both ways scrolls vertically.
        const float amount = scroll_ * 60.0f;
        momentum_ = momentum_ + (canMoveVertically() ? Vector3(0, -amount, 0) : Vector3(amount, 0, 0));
        scroll_ = 0;
    }
    if (dragEffect == DragEffect::None || momentum_.SqrMagnitude() < 0.0001f) {
        momentum_ = Vector3();
        // `moving_` makes the stop event fire once per movement instead of on each idle frame.
        if (moving_) {
            moving_ = false;
            host.onStoppedMoving();
            onStoppedMoving();
        }
        return;
    }
    // Momentum dies away; the distance it still covers adds up to the momentum itself.
    const float k = std::min(1.0f, 9.0f * dt);
    Vector3 offset = momentum_ * k;
    momentum_ = momentum_ * (1 - k);
    moving_ = true;
    MoveRelative(offset);
    onMomentumMove();
    UIPanel* p = panel();
    if (restrictWithinPanel && p && p->hasClipping()) {
        Bounds b = bounds();
        Vector3 c = p->CalculateConstrainOffset(Vector2(b.min().x, b.min().y), Vector2(b.max().x, b.max().y));
        if (c.SqrMagnitude() > 0.1f) {
            momentum_ = Vector3();
            RestrictWithinBounds(false, canMoveHorizontally(), canMoveVertically());
        }
    }
}

SpringPanel& SpringPanel::Begin(SceneObject& object, Vector3 position, float strength) {
    auto* sp = object.GetComponent<SpringPanel>();
    if (!sp) sp = &object.AddComponent<SpringPanel>();
    sp->target = position;
    sp->strength = strength;
    // Handlers left from an earlier run are dropped, so a caller adds its own after Begin returns.
    sp->onFinished.Clear();
    sp->SetEnabled(true);
    return *sp;
}

void SpringPanel::Update() {
    const float dt = Time::unscaledDeltaTime();
    Transform& t = transform();
    const Vector3 before = t.localPosition();
    Vector3 after = Vector3::Lerp(before, target, std::min(1.0f, strength * dt));
    // Lerp only approaches the target, so within 0.1 units it snaps there and ends.
    const bool done = (after - target).SqrMagnitude() < 0.01f;
    if (done) after = target;
    if (auto* sv = GetComponent<UIScrollView>()) {
        // Goes through the view so that the clip offset and the bars follow; setting the position
        // alone would carry the clip region along with the content.
        sv->MoveRelative(after - before);
    } else {
        t.SetLocalPosition(after);
    }
    if (done) {
        // Disabled before the callbacks run, so a handler that begins a new spring is not switched
        // off again.
        SetEnabled(false);
        onFinished();
    }
}

// A view assigned by hand is kept; otherwise the one found among the parents is remembered. With
// none found, the event methods do nothing.
UIScrollView* UIDragScrollView::Find() {
    if (!scrollView) {
        if (auto* sv = sceneObject().GetComponentInParent<UIScrollView>())
            scrollView = Handle<UIScrollView>(sv);
    }
    return scrollView.Get();
}

void UIDragScrollView::OnStart() {
    Find();
}

void UIDragScrollView::OnPress(bool pressed) {
    if (UIScrollView* sv = Find()) sv->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2) {
    if (UIScrollView* sv = Find()) sv->Drag();
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* sv = Find()) sv->Scroll(delta);
}

}  // namespace mavo
