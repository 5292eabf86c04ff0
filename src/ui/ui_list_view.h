#pragma once
// Lists of equal cells: a column, a row or a grid of item views over a data sequence, with
// only the cells the window shows (plus one line at each end) alive as views. Two markers,
// "Top" and "Bottom", give the scroll view the extent of the whole list.
//
// `UIListView` keeps the views that stay visible bound while scrolling; `UICustomScrollView`
// rebinds every shown view on each movement and can scroll to an index.

#include "platform/runtime/callback.h"
#include "platform/toolkit/event_delegate.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "ui/ui_pooled_list.h"

namespace mavo {

class UIWidget;

enum class UIListViewLayout { Vertical = 0, Horizontal = 1, Grid = 2 };

/// The drag-to-scroll component of list item templates. Being disabled while pressed does
/// not release the scroll view, so parking the view under the finger does not end the drag.
class UIListView_DragScrollView : public UIDragScrollView {};

/// What the two equal-cell lists share: cell geometry, the markers, selection.
class UIFixedCellList : public UIPooledList {
public:
    UIListViewLayout layout = UIListViewLayout::Vertical;
    int _selectedIndex = -1;
    Ref<EventList> onChange = Make<EventList>();
    int itemHeight = 100;
    int itemWidth = 100;
    int colMax = 3;
    bool canSelected = false;
    bool canRepeatSelected = false;
    Callback<void(UIItemRender*)> fnOnCreateItem;
    Handle<UIWidget> topWidget, bottomWidget;
    /// The template's top-left corner relative to its origin, measured once.
    Vector3 itemOffset;
    bool isInitOffset = false;
    int itemId = 0;
    bool isInit = false;

    /// Idempotent set-up (also run at creation when the panel is there).
    void Init();
    int selectedIndex();
    void SetSelectedIndex(int value);
    /// The data at the selected index, or null.
    Value selectedData() const;
    void OpenRepeatSelect() { canRepeatSelected = true; }
    void UpdateSelectedNode(int oldIndex);
    /// Re-lays out for the current window.
    virtual void UpdateView() = 0;

    void OnCreate() override;

protected:
    /// Lines are columns placed side by side (grid only).
    virtual bool columnGrid() const { return false; }
    /// Runs `onChange` with the class's `current` set to this list.
    virtual void FireChange() = 0;
    void OnDataChanged(Change change, int index) override;
    void OnNewItem(UIItemRender& item) override;
    void OnItemClick(UIItemRender& item) override;
    /// Throws unless the cell sizes are positive.
    void RequireCells() const;
    /// Measures the template once and places the markers for the current count.
    void UpdateExtent();
    /// First and last data index to show (first may exceed last with no data).
    std::pair<int, int> VisibleRange() const;
    Vector3 CellPosition(int index) const;
    /// Checked before every data change: set-up, cell sizes and template.
    void CheckReady() override;
    /// Runs `onChange` when it holds a valid delegate, with the class's `current` swapped
    /// around it; true when it ran.
    template <class List>
    bool RunChange(List*& current);

private:
    void CreateMarkers();
    /// Instantiates the template once to find its top-left corner and size.
    void MeasureTemplate();
};

class UIListView : public UIFixedCellList {
public:
    static inline UIListView* current = nullptr;
    bool isCol = false;
    bool _isFirstTime = true;
    bool isFirstTime() const { return _isFirstTime; }

    void UpdateNow() override;
    void UpdateView() override;
    /// Calls `ShowAddEffect` on the shown views below `limitIndex`, then locks drags.
    void ShowAllAddEffect(float lockTime, int limitIndex);
    /// `OnRemoveItemAction` on the shown view, then removes its data after `time` seconds.
    void RemoveNodeByInx(int index, float time);

protected:
    const char* className() const override { return "UIListView"; }
    bool columnGrid() const override { return isCol; }
    void FireChange() override;
    void OnClipMove(UIPanel* panel) override { UpdateView(); }

private:
    Routine RemoveLater(int index, float time);
};

class UICustomScrollView : public UIFixedCellList {
public:
    static inline UICustomScrollView* current = nullptr;
    Callback<void()> renderCallBack;
    Callback<void()> onMove;
    /// The views shown by the last re-layout, in index order.
    Ref<List<Ref<UIItemRender>>> currentShows = Make<List<Ref<UIItemRender>>>();

    void UpdateNow() override;
    void UpdateView() override;
    /// Brings cell `index` to the top of a vertical list.
    void updateView(int index);

protected:
    const char* className() const override { return "UICustomScrollView"; }
    void FireChange() override;
    void OnClipMove(UIPanel* panel) override;
};

}  // namespace mavo
