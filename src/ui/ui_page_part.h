#pragma once
// `UIPagePart`: a pager with first, previous, next and last buttons (each optional) and a
// label reading "page/count". Changing the page raises `onChange` with `current` naming it.

#include <string>

#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

class UIButton;
class UILabel;

class UIPagePart : public UIWidget {
public:
    static inline UIPagePart* current = nullptr;

    Handle<UIButton> btnFirst, btnPrev, btnNext, btnLast;
    Handle<UILabel> textLabel;
    Ref<EventList> onChange = Make<EventList>();

    void Init();
    /// A count of 0 counts as 1; the index is clamped into the pages.
    void InitPage(int curPageIndex, int pageCount);
    int currentIndex() const { return _currentIndex; }
    void SetCurrentIndex(int value);
    int pageCount() const { return _pageCount; }
    /// Shows or hides the first and last buttons.
    void SetVisibleAll(bool visible);
    std::string text() const;
    void SetText(const std::string& value);

    bool IsFilterWidget() const override { return true; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandlerClickBtn(UIButton* button);
    void Refresh();
    void Notify();
    int _currentIndex = 0;
    int _pageCount = 1;
};

}  // namespace mavo
