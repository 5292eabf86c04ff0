#pragma once
// Toggle helpers: fresh radio-group ids for copies of one view template, a toggle that
// colours its label and fades a widget by its state, and an animated on/off switch.

#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_toggle.h"

namespace mavo {

class Transform;
class UILabel;
class UIWidget;

/// Renumbers every toggle group under its target once, so that copies of one view template
/// never share a radio group. Ids run from 20001 and are never reused.
class UIToggleIDHelp : public Behaviour {
public:
    static inline int maxId = 20000;
    static inline std::vector<UIToggle*> helpList;
    static inline std::map<int, int> ids;

    Handle<Transform> targetTrans;
    bool isInit = false;

    static int NewId() { return ++maxId; }
    void UpdateID();
    void OnCreate() override { UpdateID(); }
};

/// A toggle whose label turns `selectedColor` while on and whose `normalUIWidget` shows only
/// while off.
class UIToggleAdv : public UIToggle {
public:
    Handle<UILabel> label;
    Color normalColor = Color::white();
    Color selectedColor{1, 0, 0, 1};
    Handle<UIWidget> normalUIWidget;

    void OnCreate() override;
    void OnStart() override;

private:
    void HandlerOnChange();
    /// The label's colour and the off mark for the present state; faded or at once.
    void ShowState(bool fade);
};

/// An on/off switch: the knob slides between two positions while the on and off parts
/// cross-fade.
class UIToggleSwitch : public Behaviour {
public:
    float duration = 0.2f;
    Handle<Transform> sliderSwitch;
    Vector3 sliderSwitchPosOn, sliderSwitchPosOff;
    Handle<Transform> pointOn, pointOff, bgSwitchOn, bgSwitchOff;
    bool isOn = false;

    /// A negative duration means `duration`; `callBack` runs when the knob arrives.
    void ClickOn(Callback<void()> callBack, float newDuration);
    void ClickOff(Callback<void()> callBack, float newDuration);
    void StateChange();
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);

private:
    void Slide(Vector3 from, Vector3 to, bool on, Callback<void()> callBack, float time);
};

}  // namespace mavo
