#pragma once
// `UILabelSlider`: the window of a marquee. When its label does not fit, the window clips it
// and the label runs through (or back and forth) along one axis, frame by frame.

#include <string>

#include "platform/toolkit/ui_widget.h"

namespace mavo {

class UILabel;
class UIPanel;

class UILabelSlider : public UIWidget {
public:
    enum class SlideMode { Normal = 0, Pingpong = 1 };
    enum class Direction { Horizontal = 0, Vertical = 1 };

    float speed = 1.3f;
    SlideMode slideMode = SlideMode::Normal;
    Direction direction = Direction::Horizontal;
    /// Slide even when the text fits, over the label's whole size.
    bool ignoreFit = false;

    bool isSliding() const { return mIsSlide; }
    UILabel* label();

    bool IsFilterWidget() const override { return true; }
    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void CheckFit();
    void ResetLabel();
    Handle<UILabel> mLabel;
    Handle<UIPanel> mPanel;
    float mMoveDistance = 0;
    float mCurDistance = 0;
    float mDistanceOffSet = 0;
    float m_waitDistance = 0;
    int32_t mCurDirection = 1;
    bool mIsSlide = false;
    bool mNeedUpdate = false;
    std::string mString;
};

}  // namespace mavo
