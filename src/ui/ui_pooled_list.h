#pragma once
// The pooling and item binding that the virtualised lists share: shown views keyed by data
// index, parked views reused first-parked first-reused, and the pass that keeps the views
// of a visible range and parks the rest.
//
// Invariants: every shown view is active and its `index` is its key; every parked view is
// inactive and was told `SetSelected(false)`; no view is both.

#include <deque>
#include <map>

#include "platform/runtime/callback.h"
#include "ui/ui_list_base.h"
#include "ui/ui_item_render.h"

namespace mavo {

class UIPooledList : public UIListBase {
public:
    using ItemMap = std::map<int, Handle<UIItemRender>>;

    ItemMap dirCurItems;
    ItemMap tmpDic2;
    std::deque<Handle<UIItemRender>> unUseItems;
    /// A full re-layout with rebinding is due after this frame's updates.
    bool isInvalid = false;

    void Invalidate() { isInvalid = true; }
    /// When invalid and active: lay out again and refresh the scroll view. Runs after every
    /// frame's updates, so many data changes in one frame cost one re-layout.
    virtual void UpdateNow() = 0;
    /// `UpdateUI` on every shown view, without rebinding.
    void UpdateDataList();
    /// Destroys the shown views (parked ones stay).
    void ClearAllCurItems();
    /// The shown view for `index`, or null.
    UIItemRender* GetItemRenderByInx(int index) const;
    /// The shown view with the greatest index, or null.
    UIItemRender* GetLastRender() const;

    void AddData(const Value& value);
    void InsertData(const Value& value, int index);
    void UpdateDataAt(const Value& value, int index);
    void RemoveDataAt(int index);
    void RemoveData(const Value& value);
    /// Sorts by `comparison` (negative: a first); an inconsistent comparison still ends
    /// with every value kept exactly once.
    void SortData(const Callback<int(Value, Value)>& comparison);
    void ClearAll();

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    /// Each list reacts to a data change in its own way (selection, size cache...).
    enum class Change { Add, Insert, Update, Remove, Sort, Clear };
    /// Runs before every data operation; throws when the list cannot show data.
    virtual void CheckReady() {}
    virtual void OnDataChanged(Change change, int index) { isInvalid = true; }

    /// Parks every shown view outside first..last (all of them when there is no data) and
    /// keeps the rest; true when a parked view was the pressed one during a drag.
    bool KeepRange(int first, int last);
    /// A view for the list: a parked one, else a new instance under `content`.
    UIItemRender& TakeItem();
    /// Called for a new instance before it is first used.
    virtual void OnNewItem(UIItemRender& item) {}
    /// Deactivates and parks a view; true when it was the pressed one during a drag.
    bool ParkItem(UIItemRender& item);
    /// The refresh after a re-layout: bounds invalidated, restricted at once, scroll bars.
    void RefreshScrollView();
    /// Hooks a new view's press (and click, when `onClick`) to the list.
    void HookItem(UIItemRender& item, bool withClick);
    virtual void OnItemClick(UIItemRender& item) {}
    void OnItemPress(UIItemRender& item, bool pressed);

private:
    friend class ListItemHook;
};

}  // namespace mavo
