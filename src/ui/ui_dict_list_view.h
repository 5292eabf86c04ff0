#pragma once
// A column of entries of differing heights over a fixed pool of item views, enough for one
// and a half windows; as the window moves, the view that left at one end is bound to the
// next index and placed at the other. Anchored at the top (index 0 first, downwards) or at
// the bottom (index 0 lowest, stacking upwards). Rebuilt only by `UpdateNow`.

#include <vector>

#include "platform/runtime/maths.h"
#include "ui/list_item_measurer.h"
#include "ui/ui_item_render.h"
#include "ui/ui_list_base.h"
#include "ui/ui_list_view.h"

namespace mavo {

class LuaTableRef;
class UIWidget;

class UIDictListView : public UIListBase {
public:
    UIListViewLayout layout = UIListViewLayout::Vertical;
    Vector2 spacing;
    Vector3 panelDefaultPos;
    Vector2 panelDefaultClipOffset;
    bool initialized = false;
    Vector2 scrollRectSize;
    /// Bottom-anchored mode (set by the scripts).
    bool bBackLoad = false;
    bool isCheackBackLoad = false;
    /// The live views in display order; consecutive entries hold consecutive indices.
    std::vector<Handle<UIItemRender>> lstItems;
    float svLastPos = 0;

    UIItemRender* itemRender() const { return measurer_.render(); }

    void Init();
    void AddData(const Value& value);
    void InsertData(const Value& value, int index);
    void ClearAll();
    /// Set-up if needed, anchoring, then a fresh pool from index 0.
    void UpdateNow();
    /// Whether the table's entries together are taller than the window.
    bool CheckBackLoad(const LuaTableRef& table);
    /// Destroys the views and anchors the content for the current mode.
    void AutoContentPivot();

    void OnCreate() override;
    void OnDestroy() override;

protected:
    const char* className() const override { return "UIDictListView"; }
    void OnClipMove(UIPanel* panel) override;

private:
    void Setup(bool required);
    void DestroyViews();
    void Build();
    /// Binds `item` to `index` and names it.
    void Bind(UIItemRender& item, int index);
    static int HeightOf(const UIItemRender& item);
    ListItemMeasurer measurer_;
    Handle<UIWidget> contentWidget_;
};

}  // namespace mavo
