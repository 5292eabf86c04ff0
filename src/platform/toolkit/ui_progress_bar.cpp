/*
 * Maps a value from 0 to 1 onto widgets and pointer positions back onto that value. `SetValue` is
 * the way in for pointer and keys: it clamps, snaps, redraws through `ForceUpdate` and then
 * notifies. The bar fills or resizes its foreground and moves a thumb, while the scroll bar treats
 * the foreground as a handle that slides along the background.
 */
#include "platform/toolkit/ui_progress_bar.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo {

void UIProgressBar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    // Snaps to evenly spaced stops, both ends included: with 5 steps, 0.6 becomes round(2.4) / 4 =
    // 0.5. The comparison below uses the snapped value, so a drag between two stops raises
    // nothing.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    ForceUpdate();
    NotifyChange();
}

// Does nothing while `current` is set, so a handler that sets a value does not start another round
// of notifications.
void UIProgressBar::NotifyChange() {
    if (current || !EventDelegate::IsValid(onChange)) return;
    current = this;
    EventDelegate::Execute(onChange);
    current = nullptr;
}

void UIProgressBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.Get();
    if (fg) {
        auto* sprite = dynamic_cast<UIBasicSprite*>(fg);
        if (sprite && sprite->type() == UIBasicSprite::Type::Filled) {
            sprite->SetFillDirection(isHorizontal() ? UIBasicSprite::FillDirection::Horizontal
                                                    : UIBasicSprite::FillDirection::Vertical);
            sprite->SetInvert(isInverted());
            sprite->SetFillAmount(value_);
        } else {
            // The full size is measured once, at the first update that resizes the widget, since
            // later its size reflects the value. With a full width of 200, a value of 0.25 gives
            // 50.
            if (foregroundFull_ < 0) foregroundFull_ = isHorizontal() ? fg->width() : fg->height();
            const int size = Mathf::RoundToInt(foregroundFull_ * value_);
            if (isHorizontal())
                fg->SetWidth(size);
            else
                fg->SetHeight(size);
            // Hides the bar at practically zero whatever width it was given; above that the alpha
            // is set to 1, replacing any other alpha of the widget.
            fg->SetAlpha(value_ > 0.001f ? 1.0f : 0.0f);
        }
    }
    if (Transform* t = thumb.Get()) {
        UIWidget* area = backgroundWidget ? backgroundWidget.Get() : fg;
        if (area) {
            auto c = area->worldCorners();
            const float f = isInverted() ? 1 - value_ : value_;
            // Corners 0 and 1 form the left edge and 2 and 3 the right, so the thumb runs between
            // edge midpoints; vertically, it runs from the bottom edge (0, 3) to the top (1, 2).
            Vector3 p = isHorizontal() ? Vector3::Lerp((c[0] + c[1]) * 0.5f, (c[2] + c[3]) * 0.5f, f)
                                       : Vector3::Lerp((c[0] + c[3]) * 0.5f, (c[1] + c[2]) * 0.5f, f);
            t->SetPosition(p);
        }
    }
}

float UIProgressBar::WorldToValue(const Vector3& world) const {
    UIWidget* area = backgroundWidget ? backgroundWidget.Get() : foregroundWidget.Get();
    // With no widget to measure against, the answer is the current value.
    if (!area) return value_;
    Vector3 local = area->transform().InverseTransformPoint(world);
    Vector4 d = area->drawingDimensions();
    // Position along the widget in its own space: with edges at -100 and 100, a local x of 50
    // gives 150 / 200 = 0.75, or 0.25 when inverted. The minimum length of 1 prevents a division
    // by zero.
    float f = isHorizontal() ? (local.x - d.x) / std::max(1.0f, d.z - d.x)
                             : (local.y - d.y) / std::max(1.0f, d.w - d.y);
    f = Mathf::Clamp01(f);
    return isInverted() ? 1 - f : f;
}

// Shows the initial value without running the change handlers.
void UIProgressBar::OnStart() {
    ForceUpdate();
}

void UISlider::SetFromPointer() {
    if (!UICamera::current || !UICamera::currentTouch) return;
    SetValue(WorldToValue(UICamera::current->ScreenToWorldPoint(UICamera::currentTouch->pos)));
}

void UISlider::OnPress(bool pressed) {
    if (pressed) SetFromPointer();
}

// The drag distance is ignored; the value follows the pointer's absolute position.
void UISlider::OnDrag(Vector2) {
    SetFromPointer();
}

void UISlider::OnKey(KeyCode key) {
    // One key press moves exactly one stop, 0.25 with 5 steps, or an eighth of the range when
    // there are no steps. `SetValue` clamps at the ends.
    const float step = numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : 0.125f;
    const bool h = isHorizontal();
    if ((h && key == KeyCode::LeftArrow) || (!h && key == KeyCode::DownArrow)) SetValue(value() - step);
    if ((h && key == KeyCode::RightArrow) || (!h && key == KeyCode::UpArrow)) SetValue(value() + step);
}

// The change handlers run for a new size too, even though the value stays the same.
void UIScrollBar::SetBarSize(float s) {
    s = Mathf::Clamp01(s);
    if (s == size_) return;
    size_ = s;
    ForceUpdate();
    NotifyChange();
}

void UIScrollBar::ForceUpdate() {
    UIWidget* fg = foregroundWidget.Get();
    UIWidget* bg = backgroundWidget.Get();
    if (!fg || !bg) return;
    // The foreground is the handle: `size_` of the track, placed by the value.
    Vector4 d = bg->drawingDimensions();
    const float track = isHorizontal() ? d.z - d.x : d.w - d.y;
    // At least 2 units long, so the handle does not vanish for a tiny `size_`. It travels over
    // what the track has left: a track of 200 with size 0.25 gives a handle of 50 and 150 of
    // travel, so value 0.5 starts it 75 from the edge.
    const float handle = std::max(2.0f, track * size_);
    const float f = isInverted() ? 1 - value_ : value_;
    const float start = (isHorizontal() ? d.x : d.y) + (track - handle) * f;
    Vector3 centre = isHorizontal() ? Vector3(start + handle * 0.5f, (d.y + d.w) * 0.5f)
                                    : Vector3((d.x + d.z) * 0.5f, start + handle * 0.5f);
    if (isHorizontal())
        fg->SetWidth(Mathf::RoundToInt(handle));
    else
        fg->SetHeight(Mathf::RoundToInt(handle));
    // Read after the resize, which can shift the centre. Moving by the difference between the two
    // centres places the handle correctly whatever its pivot.
    auto c = fg->worldCorners();
    const Vector3 now = (c[0] + c[2]) * 0.5f;
    Transform& t = fg->transform();
    t.SetPosition(t.position() + (bg->transform().TransformPoint(centre) - now));
}

void UIScrollBar::OnPress(bool pressed) {
    if (pressed && UICamera::current && UICamera::currentTouch) {
        SetValue(WorldToValue(UICamera::current->ScreenToWorldPoint(UICamera::currentTouch->pos)));
    }
}

void UIScrollBar::OnDrag(Vector2) {
    OnPress(true);
}

}  // namespace mavo
