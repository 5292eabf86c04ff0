#pragma once
// `UIWindow`: a module shown as a pop-up window. It owns a panel, may be dragged, rises
// to the top of its layer when pressed and exposes its depth; `PopUpCenter` stacks it,
// numbers its depth and completes its close. `WindowModule` is what it shares with the
// top-layer window, which differs only in the centre it addresses.

#include <string>

#include "core/module.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class UIPanel;

class WindowModule : public Module, public UIEventHandler {
public:
    /// The panel on the window's own object, taken at creation.
    Handle<UIPanel> winPanel;
    /// The window's id in its centre; the module name for windows the manager made.
    std::string winId;
    /// The toolkit's drag component on the window's object, looked up on first need.
    Handle<Behaviour> dragPanel;

    bool canDrag() const { return canDrag_; }
    void SetCanDrag(bool value);

    /// Closes the window on every click of `closeButton` (once per click).
    void RegisterCloseEvent(SceneObject& closeButton);
    void ClickCloseButton(SceneObject* go);
    /// A press raises the window in its centre; a release does nothing.
    void OnPress(bool pressed) override;

    /// The panel's starting render queue when it starts at a fixed queue, else its depth.
    int depth() const;
    /// Moves every panel under the window to a new base depth, keeping their order.
    void SetDepth(int value);

    void OnCreate() override;
    void OnStart() override;

protected:
    virtual void RaiseInCentre() = 0;

private:
    void UpdateDragPanel();
    bool canDrag_ = false;
};

class UIWindow : public WindowModule {
protected:
    void RaiseInCentre() override;
};

}  // namespace mavo
