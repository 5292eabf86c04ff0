#pragma once
// Bars: a progress bar shows a value 0..1 by its foreground widget; a slider lets the
// pointer and arrow keys set it; a scroll bar also has a size and drives a scroll view.
// A bar notifies its change list only when the value really changed.

#include "platform/engine/component.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIWidget;

class UIProgressBar : public Behaviour {
public:
    enum class FillDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static inline UIProgressBar* current = nullptr;

    Handle<UIWidget> foregroundWidget;
    Handle<UIWidget> backgroundWidget;
    Handle<Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    /// 0 for a continuous value; otherwise the value snaps to this many steps.
    int numberOfSteps = 0;
    Ref<EventList> onChange = Make<EventList>();

    float value() const { return value_; }
    void SetValue(float v);
    /// Redraws the foreground and thumb for the current value.
    virtual void ForceUpdate();
    /// Runs the change list with this bar as `current`.
    void NotifyChange();

    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }
    /// The value under a world point, measured across the background (or foreground).
    float WorldToValue(const Vector3& world) const;

    void OnStart() override;

protected:
    float value_ = 1;
    int foregroundFull_ = -1;  // the foreground's size at value 1
};

class UISlider : public UIProgressBar, public UIEventHandler {
public:
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnKey(KeyCode key) override;

private:
    void SetFromPointer();
};

class UIScrollBar : public UIProgressBar, public UIEventHandler {
public:
    float barSize() const { return size_; }
    void SetBarSize(float s);
    void ForceUpdate() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    float size_ = 1;
};

}  // namespace mavo
