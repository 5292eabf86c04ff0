/*
 * Keeps one tab and its page selected, pairing them by their position in two lists. Clicks arrive
 * through HandlerToggleChange and script calls through SetSelectedIndex, which does the switch for
 * both. Turning toggles on and off there fires their change events again, so switching_ marks
 * those echoes and the handler does not start a second switch.
 */
#include "ui/ui_tab_panel.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_toggle.h"
#include "ui/raise_as_current.h"
#include "ui/ui_toggle_extras.h"
#include "ui/while_alive.h"

namespace mavo {

void UITabPanel::OnCreate() { Init(); }

void UITabPanel::Init() {
    if (isInit) return;
    if (Transform* root = rootToggle.Get()) {
        tabButtons = Make<List<Handle<UIToggle>>>();
        // Children without a toggle are skipped, so a tab's index counts toggles, not children.
        for (const Ref<SceneObject>& child : root->Children())
            if (UIToggle* toggle = child->GetComponent<UIToggle>()) tabButtons->Add(toggle);
    }
    if (Transform* root = rootContent.Get()) {
        contents = Make<List<Handle<SceneObject>>>();
        for (const Ref<SceneObject>& child : root->Children()) contents->Add(child.Get());
    }
    // A panel made by a script has no tabs yet when it is created: it sets up on first use.
    if (tabButtons->Count() == 0) return;
    isInit = true;
    // A new group id for each set-up keeps these toggles apart from those of other panels.
    const int group = UIToggleIDHelp::NewId();
    if (!tabButtons) tabButtons = Make<List<Handle<UIToggle>>>();
    if (!contents) contents = Make<List<Handle<SceneObject>>>();
    for (int i = 0; i < tabButtons->Count(); ++i) {
        UIToggle* toggle = (*tabButtons)[i].Get();
        if (!toggle) continue;
        toggle->group = group;
        toggle->index = i;
        EventDelegate::Add(toggle->onChange, WhileAlive(this, [this] { HandlerToggleChange(); }));
        EventDelegate::Add(toggle->onChecked, WhileAlive(this, [this] { HandlerToggleChecked(); }));
    }
}

void UITabPanel::HandlerToggleChange() {
    UIToggle* toggle = UIToggle::current;
    if (!toggle) return;
    // A toggle going off is ignored unless repeats are allowed and it carries isStartClick.
    if (!toggle->value() && !(canRepeatSelected && toggle->isStartClick)) return;
    auto it = std::find_if(tabButtons->begin(), tabButtons->end(),
                           [&](const Handle<UIToggle>& h) { return h.Get() == toggle; });
    if (it == tabButtons->end()) return;
    const int index = static_cast<int>(it - tabButtons->begin());
    if (switching_) {
        // A tab the player once clicked tells of being switched off; the new tab is
        // announced once the switch is done.
        if (index != _selectedIndex) RaiseOnChange();
        return;
    }
    // The page is shown first because SetSelectedIndex returns early when this tab is already the
    // selected one.
    ShowPage(index);
    SetSelectedIndex(index);
}

void UITabPanel::HandlerToggleChecked() { RaiseAsCurrent(this, onChecked); }

void UITabPanel::ShowPage(int index) {
    if (index < 0 || index > contents->Count()) return;
    for (int i = 0; i < contents->Count(); ++i)
        if (SceneObject* page = (*contents)[i].Get()) page->SetActive(i == index);
}

void UITabPanel::SetSelectedIndex(int32_t value) {
    if (value == _selectedIndex) {
        if (canRepeatSelected) RaiseOnChange();
        return;
    }
    Init();
    if (value < 0 || value >= contents->Count()) return;
    // The index is stored before the toggles change, because the handler compares against it.
    // Going from tab 0 to 2, the event of tab 2 matches and stays silent, and the call at the end
    // announces it once.
    _selectedIndex = value;
    switching_ = true;
    try {
        for (int i = 0; i < tabButtons->Count(); ++i)
            if (UIToggle* tab = (*tabButtons)[i].Get(); tab && i != value) tab->Set(false, true);
        if (value < tabButtons->Count())
            if (UIToggle* tab = (*tabButtons)[value].Get()) tab->SetValue(true);
    } catch (...) {
        // If the flag stayed set after an exception, the handler would treat later clicks as
        // echoes and no longer switch pages.
        switching_ = false;
        throw;
    }
    switching_ = false;
    ShowPage(value);
    RaiseOnChange();
}

void UITabPanel::RaiseOnChange() {
    // The flag is cleared only after the call returns, so listeners of the first change can still
    // see it set.
    if (RaiseAsCurrent(this, onChange)) isFirstTime = false;
}

void UITabPanel::CleanUpSelectedTag() {
    // With -1 stored, choosing the former tab again counts as a real change. The pages keep their
    // current state.
    _selectedIndex = -1;
    switching_ = true;
    for (const auto& tab : *tabButtons)
        if (UIToggle* toggle = tab.Get()) toggle->Set(false, true);
    switching_ = false;
}

}  // namespace mavo
