/*
 * Scrolls a child label inside a clipped area when it is too large for this widget, or whenever
 * ignoreFit is set. CheckFit measures the label, decides whether it slides and sets up the
 * clipping panel, and ResetLabel puts it at its starting place. Update then moves it by `speed`
 * per call, independent of frame time, and runs CheckFit again after the text changes.
 */
#include "ui/ui_label_slider.h"

#include <algorithm>

#include "core/ui_window.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {

namespace {

// Both helpers rely on the pivots being numbered row by row: value 5 gives row 1 and column 2, the
// right of the middle row.
int Row(UIWidget::Pivot p) { return static_cast<int>(p) / 3; }     // 0 top, 1 middle, 2 bottom
int Column(UIWidget::Pivot p) { return static_cast<int>(p) % 3; }  // 0 left, 1 centre, 2 right

}  // namespace

UILabel* UILabelSlider::label() {
    if (!mLabel) mLabel = sceneObject().GetComponentInChildren<UILabel>(true);
    return mLabel.Get();
}

void UILabelSlider::OnCreate() {
    UIWidget::OnCreate();
    if (!sceneObject().activeInHierarchy()) return;
    UIPanel* own = GetComponent<UIPanel>();
    UIWindow* window = sceneObject().GetComponentInParent<UIWindow>(true);
    UIPanel* windowPanel = window ? window->GetComponent<UIPanel>() : nullptr;
    // A marquee inside a window draws above the window's own panel.
    if (own && windowPanel && own != windowPanel && own->depth() < 900)
        own->SetDepth(windowPanel->depth() + own->depth());
}

void UILabelSlider::OnStart() {
    UIWidget::OnStart();
    if (label()) {
        CheckFit();
    } else {
        mIsSlide = false;
    }
}

void UILabelSlider::CheckFit() {
    UILabel* text = label();
    if (!text) return;
    const bool horizontal = direction == Direction::Horizontal;
    const float labelSize = static_cast<float>(horizontal ? text->width() : text->height());
    const float ownSize = static_cast<float>(horizontal ? width() : height());
    // A label of 300 in a widget of 200 gives an offset of 100. Pingpong travels those 100, just
    // enough to show the far end, while the other modes travel the full 300 until the label has
    // left. Equal sizes give 0 and no sliding, unless ignoreFit makes the offset the label's whole
    // size.
    mDistanceOffSet = ignoreFit ? labelSize : std::max(0.0f, labelSize - ownSize);
    mMoveDistance = slideMode == SlideMode::Pingpong ? mDistanceOffSet : labelSize;
    mIsSlide = mDistanceOffSet > 0;
    // Update compares the label with this copy to notice new text.
    mString = text->text();
    mNeedUpdate = false;
    if (mIsSlide) {
        if (!mPanel) mPanel = GetComponent<UIPanel>();
        if (!mPanel) mPanel = &sceneObject().AddComponent<UIPanel>();
        UIPanel& panel = *mPanel;
        panel.SetClipping(UIPanel::Clipping::SoftClip);
        panel.clipSoftness = Vector2(0, 0);
        panel.SetClipOffset(Vector2(0, 0));
        panel.SetBaseClipRegion(Vector4(0, 0, static_cast<float>(width()), static_cast<float>(height())));
    }
    // Runs for a label that fits as well, so one that was sliding before returns to its place.
    ResetLabel();
}

void UILabelSlider::ResetLabel() {
    UILabel* text = label();
    if (!text) return;
    mCurDistance = 0;
    mCurDirection = 1;
    Vector3 p = text->transform().localPosition();
    if (direction == Direction::Vertical) {
        const int row = Row(text->pivot());
        p.y = row == 0   ? static_cast<float>(-height())
              : row == 1 ? static_cast<float>(text->height() / 2 - height())
                         : static_cast<float>(text->height() - height());
    } else {
        // Update uses this up by `speed` per call, so a speed of 2 holds the label still for 15
        // calls at the start of each round.
        m_waitDistance = slideMode == SlideMode::Normal ? 30.0f : 0.0f;
        const int column = Column(text->pivot());
        // Without ignoreFit, each pivot puts an overflowing label's left edge on the widget's left
        // edge. For widths 300 and 200, x is -100, 50 or 200, and the label's left edge is at -100
        // each time.
        p.x = column == 0   ? static_cast<float>(-(width() / 2))
              : column == 1 ? mDistanceOffSet * 0.5f
                            : mDistanceOffSet + static_cast<float>(width() / 2);
    }
    text->transform().SetLocalPosition(p);
}

void UILabelSlider::Update() {
    UILabel* text = label();
    if (text && text->text() != mString) {
        if (mNeedUpdate) {
            CheckFit();
        } else {
            mNeedUpdate = true;  // re-checked on the next frame, once the new text is laid out
        }
    }
    if (!mIsSlide) return;
    if (!text) {
        mIsSlide = false;
        return;
    }
    // The distance grows by `speed` in both directions, so it measures one leg. At 100 with speed
    // 2, Pingpong turns round after 50 moves; the other modes jump back to the start.
    if (mCurDistance >= mMoveDistance) {
        if (slideMode == SlideMode::Pingpong) {
            mCurDistance = 0;
            mCurDirection = -mCurDirection;
        } else {
            ResetLabel();
        }
    }
    // Read after the possible reset above, so that the step starts from the new position.
    Vector3 p = text->transform().localPosition();
    const float step = speed * static_cast<float>(mCurDirection);
    if (direction == Direction::Vertical) {
        mCurDistance += speed;
        p.y += step;
    } else if (m_waitDistance > 0) {
        m_waitDistance -= step;
        return;
    } else {
        mCurDistance += speed;
        p.x -= step;
    }
    text->transform().SetLocalPosition(p);
}

}  // namespace mavo
