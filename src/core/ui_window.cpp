/*
 * Turns a module into a window that closes, rises and reports its depth. The panel handle taken in
 * OnCreate feeds depth() and SetDepth(), while a press goes through the virtual RaiseInCentre(),
 * the one step the two concrete windows define for themselves.
 */
#include "core/ui_window.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_panel.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"
#include "ui/ui_panel_helpers.h"
#include "ui/ui_tools.h"

namespace mavo {

void WindowModule::OnCreate() {
    winPanel = Handle<UIPanel>(GetComponent<UIPanel>());
}

void WindowModule::OnStart() {
    UpdateDragPanel();
}

void WindowModule::SetCanDrag(bool value) {
    canDrag_ = value;
    UpdateDragPanel();
}

void WindowModule::UpdateDragPanel() {
    // The drag component is optional; a window without one only stores the flag.
    if (!dragPanel) dragPanel = Handle<Behaviour>(GetComponent<UIDragPanel>());
    if (Behaviour* drag = dragPanel.Get()) drag->SetEnabled(canDrag_);
}

void WindowModule::RegisterCloseEvent(SceneObject& closeButton) {
    UIEventListener& listener = UIEventListener::Get(closeButton);
    // Removing before adding leaves a single subscription when the same button is registered
    // twice, so one click still triggers one close.
    listener.host.onClick.Remove(this, &WindowModule::ClickCloseButton);
    listener.host.onClick.Add(this, &WindowModule::ClickCloseButton);
}

void WindowModule::ClickCloseButton(SceneObject*) {
    TriggerClose();
}

void WindowModule::OnPress(bool pressed) {
    if (pressed) RaiseInCentre();
}

int WindowModule::depth() const {
    const UIPanel* panel = winPanel.Get();
    if (!panel) return 0;
    return panel->renderQueue == UIPanel::RenderQueue::StartAt ? panel->startingRenderQueue : panel->depth();
}

void WindowModule::SetDepth(int value) {
    const UIPanel* panel = winPanel.Get();
    // Both figures must match before the walk is skipped, because depth() reports only one of
    // them. Without a panel of its own the window still passes the new depth on.
    if (panel && panel->startingRenderQueue == value && panel->depth() == value) return;
    UITools::ChangeDepth(transform(), value);
}

void UIWindow::RaiseInCentre() {
    PopUpCenter::DepthTopForWindow(*this);
}

void UITopWindow::RaiseInCentre() {
    TopUpCenter::DepthTopForTopWindow(*this);
}

}  // namespace mavo
