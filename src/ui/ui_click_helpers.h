#pragma once
// Small helpers for clicks and presses: a click guard with a cool-down, a press that shrinks
// its object, a binder that turns clicks on other objects into its own, and a label filled
// from a shared text table.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class SceneObject;
class UIButton;
class TweenScale;

/// Runs `onClick` for a click at most once per `cdTime` seconds of real time.
class UIButtonClickCD : public Behaviour, public UIEventHandler {
public:
    float cdTime = 0.3f;
    Ref<EventList> onClick = Make<EventList>();
    float lastClickTime = 0;

    bool isCding() const;
    void OnStart() override;
    void OnClick() override;

private:
    Handle<UIButton> button;
};

/// Shrinks its object while pressed and eases it back on release.
class UIClickScale : public Behaviour, public UIEventHandler {
public:
    float pressScale = 0.9f;
    float duration = 0.06f;

    void OnCreate() override;
    void OnEnable() override;
    void OnPress(bool pressed) override;

private:
    Vector3 vecOriginalScale, vecPressScale;
    Handle<TweenScale> tmp;
};

/// A click on any object of `clickList` sends "OnClick" to the binder's own object.
class UIEventBinder : public Behaviour {
public:
    Ref<List<Handle<SceneObject>>> clickList = Make<List<Handle<SceneObject>>>();
    void OnCreate() override;

private:
    void Forward(SceneObject* clicked);
};

/// Fills the label on its object from `dic` by `key` once, then disables itself.
class UIMultiLanguage : public Behaviour {
public:
    static inline std::map<std::string, std::string> dic;
    std::string key;

    static std::string GetValue(const std::string& key);
    void OnCreate() override;
};

}  // namespace mavo
