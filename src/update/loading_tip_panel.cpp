/*
 * Drives a message box over nodes that already exist in a view. The constructor looks up the
 * buttons and labels by child name and wires the clicks; Show then stores the two actions and sets
 * the texts and button layout. A click goes through Run, which hides the box and calls the stored
 * action, or quits the application when there is none. The actions stay stored after Hide, until
 * the next Show replaces them.
 */
#include "update/loading_tip_panel.h"

#include "config/local_game_config.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_label.h"

namespace mavo {

namespace {

std::string LocalText(const std::string& key) {
    LocalGameConfig* config = LocalGameConfig::ins();
    return config ? config->GetValue(key) : std::string();
}

SceneObject* Child(SceneObject& parent, std::string_view path) {
    Transform* found = parent.transform().Find(path);
    return found ? &found->sceneObject() : nullptr;
}

UILabel* LabelOf(SceneObject* button) {
    SceneObject* label = button ? Child(*button, "label") : nullptr;
    return label ? label->GetComponent<UILabel>() : nullptr;
}

// Adds the component when the node has none, so the constructor always has an onClick to attach
// its handler to.
UIButton& ButtonOf(SceneObject& object) {
    UIButton* button = object.GetComponent<UIButton>();
    return button ? *button : object.AddComponent<UIButton>();
}

void SetText(const Handle<UILabel>& label, std::string text) {
    if (UILabel* l = label.Get()) l->SetText(std::move(text));
}

}  // namespace

LoadingTipPanel::LoadingTipPanel(SceneObject& dialog) : node(&dialog) {
    btnCancel = Child(dialog, "btnCancel");
    btnConfirm = Child(dialog, "btnConfirm");
    cancelLabel = LabelOf(btnCancel.Get());
    confirmLabel = LabelOf(btnConfirm.Get());
    SceneObject* desc = Child(dialog, "descLabel");
    descLabel = desc ? desc->GetComponent<UILabel>() : nullptr;
    // The click handlers hold a handle and test it, since the buttons belong to the view and may
    // outlast this panel.
    Handle<LoadingTipPanel> self(this);
    if (SceneObject* cancel = btnCancel.Get()) {
        ButtonOf(*cancel).onClick->Add(Callback<void()>([self] {
            if (self) self->ClickCancel();
        }));
    }
    if (SceneObject* confirm = btnConfirm.Get()) {
        ButtonOf(*confirm).onClick->Add(Callback<void()>([self] {
            if (self) self->ClickConfirm();
        }));
    }
}

bool LoadingTipPanel::IsShown() const { return node && node->activeSelf(); }

void LoadingTipPanel::Show(Action cancelFun, Action okFun, const LoadingTipData* data) {
    if (node) node->SetActive(true);
    // Both actions are replaced before the data check, so a call without data keeps the old texts
    // and layout but not the old actions.
    cancel_ = std::move(cancelFun);
    ok_ = std::move(okFun);
    if (!data) return;
    SetText(descLabel, data->label);
    SetText(cancelLabel, LocalText("loadingTipCancelBtnLabel"));
    SetText(confirmLabel, data->okLabel ? *data->okLabel : LocalText("loadingTipSureBtnLabel"));
    bool two = data->tipType == LoadingTipType::DOUBLE_BTN;
    if (SceneObject* cancel = btnCancel.Get()) {
        cancel->SetActive(two);
        cancel->transform().SetLocalPosition({-kButtonX, kButtonY, 0});
    }
    if (SceneObject* confirm = btnConfirm.Get()) {
        // A lone confirm button is centred at x = 0; with two buttons cancel sits at -155 and
        // confirm at 155, both at y = -122.
        confirm->transform().SetLocalPosition({two ? kButtonX : 0.0f, kButtonY, 0});
    }
}

void LoadingTipPanel::Hide() {
    if (node) node->SetActive(false);
}

void LoadingTipPanel::Run(Action& action) {
    // Hiding comes first: the action may open a further dialog through Show, and a later Hide
    // would close it again.
    Hide();
    if (!action) {
        Application::Quit(0);
        return;
    }
    Action run = action;  // the action may show the dialog again with new actions
    run();
}

void LoadingTipPanel::ClickCancel() { Run(cancel_); }
void LoadingTipPanel::ClickConfirm() { Run(ok_); }

}  // namespace mavo
