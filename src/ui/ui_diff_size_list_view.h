#pragma once
// A list of entries of differing sizes: each index is measured once on a hidden instance
// and cached; the content's extent is the sum of the sizes, and the views shown are those
// whose cells meet the window widened by 100 units at each end.

#include <map>

#include "ui/list_item_measurer.h"
#include "ui/ui_list_view.h"
#include "ui/ui_pooled_list.h"

namespace mavo {

class UIWidget;

class UIDiffSizeListView : public UIPooledList {
public:
    UIListViewLayout layout = UIListViewLayout::Vertical;
    Vector2 spacing;
    bool initialized = false;
    Vector2 scrollRectSize;
    /// Measured (width, height) by data index, filled on demand.
    std::map<int, Vector2> itemSizes;

    UIItemRender* itemRender() const { return measurer_.render(); }

    void Init();
    /// When invalid and active: destroy the shown views, lay out again, refresh.
    void UpdateNow() override;
    void UpdateView();
    void JumpTo(int index);
    void JumpToTop();
    void JumpToBottom();
    /// Locks item drags for `lockTime`; shows no effects (the limit is not used).
    void ShowAllAddEffect(float lockTime, int limitIndex);
    /// The cached size of `index`, measuring it first when needed.
    Vector2 SizeOf(int index);

    void OnCreate() override;
    void OnDestroy() override;

protected:
    const char* className() const override { return "UIDiffSizeListView"; }
    bool LocksToolkitDrags() const override { return true; }
    void OnClipMove(UIPanel* panel) override { UpdateView(); }
    void OnDataChanged(Change change, int index) override;
    void CheckReady() override;
    void OnNewItem(UIItemRender& item) override;

private:
    void Setup(bool required);
    void UpdateExtent();
    std::pair<int, int> VisibleRange();
    float Along(Vector2 size) const;
    ListItemMeasurer measurer_;
    Handle<UIWidget> contentWidget_;
};

}  // namespace mavo
