/*
 * Holds a zero-based page index and a page count. Clicks, InitPage and SetCurrentIndex all write
 * the raw index first, then call Refresh, which clamps it and updates buttons and label, and then
 * Notify, so handlers see a valid page.
 */
#include "ui/ui_page_part.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_button.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "ui/raise_as_current.h"
#include "ui/while_alive.h"

namespace mavo {

void UIPagePart::OnCreate() {
    UIWidget::OnCreate();
    Init();
}

void UIPagePart::Init() {
    for (const Handle<UIButton>* button : {&btnFirst, &btnPrev, &btnNext, &btnLast}) {
        UIButton* b = button->Get();
        if (!b) continue;
        // The handler keeps a handle, not a pointer, so a button that is gone by then reads as
        // null.
        b->onClick->Add(WhileAlive(this, [this, handle = *button] {
            if (UIButton* clicked = handle.Get()) HandlerClickBtn(clicked);
        }));
    }
    _currentIndex = 0;
    _pageCount = 1;
    Refresh();
    Notify();
}

void UIPagePart::InitPage(int curPageIndex, int pageCount) {
    _currentIndex = curPageIndex;
    // At least one page keeps the clamp range in Refresh valid, from 0 to 0 at the smallest.
    _pageCount = std::max(pageCount, 1);
    Refresh();
    Notify();
}

void UIPagePart::SetCurrentIndex(int value) {
    // Compared before clamping: on the last of 3 pages, asking for index 9 ends at 2 again but
    // still notifies.
    if (value == _currentIndex) return;
    _currentIndex = value;
    Refresh();
    Notify();
}

void UIPagePart::HandlerClickBtn(UIButton* button) {
    if (button == btnFirst.Get()) {
        _currentIndex = 0;
    } else if (button == btnLast.Get()) {
        _currentIndex = _pageCount - 1;
    } else if (button == btnPrev.Get()) {
        // May reach -1 here; Refresh brings it back to 0.
        --_currentIndex;
    } else if (button == btnNext.Get()) {
        ++_currentIndex;
    }
    Refresh();
    Notify();
}

void UIPagePart::Refresh() {
    _currentIndex = std::clamp(_currentIndex, 0, _pageCount - 1);
    const bool back = _currentIndex > 0, forward = _currentIndex < _pageCount - 1;
    if (UIButton* b = btnFirst.Get()) b->SetIsEnabled(back);
    if (UIButton* b = btnPrev.Get()) b->SetIsEnabled(back);
    if (UIButton* b = btnNext.Get()) b->SetIsEnabled(forward);
    if (UIButton* b = btnLast.Get()) b->SetIsEnabled(forward);
    // Shown counting from one: index 0 of 5 pages reads "1/5".
    SetText(std::to_string(_currentIndex + 1) + "/" + std::to_string(_pageCount));
}

// "current" is shared by all pagers, so a change made to another pager inside a handler is silent
// too. A pager hidden in the hierarchy does not notify either.
void UIPagePart::Notify() {
    // A handler that changes the page does not notify again from inside the list.
    if (current || !sceneObject().activeInHierarchy()) return;
    RaiseAsCurrent(this, onChange);
}

// The previous and next buttons stay as they are.
void UIPagePart::SetVisibleAll(bool visible) {
    if (UIButton* b = btnFirst.Get()) b->sceneObject().SetActive(visible);
    if (UIButton* b = btnLast.Get()) b->sceneObject().SetActive(visible);
}

std::string UIPagePart::text() const {
    const UILabel* label = textLabel.Get();
    return label ? label->text() : std::string();
}

void UIPagePart::SetText(const std::string& value) {
    if (UILabel* label = textLabel.Get()) label->SetText(value);
}

void UIPagePart::OnDestroy() {
    onChange->Clear();
    UIWidget::OnDestroy();
}

}  // namespace mavo
