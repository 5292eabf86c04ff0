/*
 * Lays out a column of item views over dataList and recycles them as the scroll panel moves. Setup
 * stores the panel's resting position and clip offset once; AutoContentPivot then sets panel and
 * content to the chosen anchor, and Build makes views from index 0. From there OnClipMove takes
 * the view at one end of lstItems, binds it to the neighbouring index and places it at the other
 * end. The placing treats a view's local y as its top edge in both modes. svLastPos carries the
 * panel's y between clip moves, which gives the direction.
 */
#include "ui/ui_dict_list_view.h"

#include <cmath>

#include "lua_host/lua_tools.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_toolkit.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

namespace {

// Views are placed along y only; each keeps its x and z.
float YOf(const UIItemRender& item) {
    return item.transform().localPosition().y;
}

void PlaceAt(UIItemRender& item, const UIItemRender& against, float y) {
    const Vector3 p = against.transform().localPosition();
    item.transform().SetLocalPosition(Vector3(p.x, y, p.z));
}

bool IsLuaTable(const Value& value) {
    auto* lua = value.As<LuaValueObject>();
    if (!lua) return false;
    lua_State* L = lua->ref.State();
    if (!L || !lua->ref.Push(L)) return false;
    const bool table = lua::IsTable(L, -1);
    lua::Pop(L, 1);
    return table;
}

}  // namespace

// ---- UIDictListView ------------------------------------------------------------------------

void UIDictListView::OnCreate() {
    UIListBase::OnCreate();
    Setup(false);
}

void UIDictListView::OnDestroy() {
    measurer_.Destroy();
    lstItems.clear();
    UIListBase::OnDestroy();
}

void UIDictListView::Init() {
    Setup(true);
}

void UIDictListView::Setup(bool required) {
    if (initialized || !HasParts(required)) return;
    // Captured once, before AutoContentPivot shifts the panel; reading it again afterwards would
    // add a second shift.
    panelDefaultPos = mPanel->transform().localPosition();
    panelDefaultClipOffset = mPanel->clipOffset();
    contentWidget_ = measurer_.SetUpList(*this, scrollRectSize);
    initialized = true;
}

void UIDictListView::AddData(const Value& value) {
    dataList->Add(value);
}

void UIDictListView::InsertData(const Value& value, int index) {
    // With 3 entries, index 3 appends and index 4 is ignored.
    if (index < 0 || index > Count()) return;
    dataList->items.insert(dataList->items.begin() + index, value);
}

void UIDictListView::ClearAll() {
    dataList->Clear();
}

void UIDictListView::UpdateNow() {
    Setup(true);
    AutoContentPivot();
    Build();
}

// Adds measured heights only until they pass the window's height. In a 500-unit window, three
// entries of 200 return true at the third, while a sum of exactly 500 returns false. Entries that
// are not Lua tables are skipped, and bBackLoad is not touched.
bool UIDictListView::CheckBackLoad(const LuaTableRef& table) {
    Setup(true);
    const float viewHeight = scrollRectSize.y;
    float sum = 0;
    Ref<ListBase> values = LuaTools::GetLuaTableToList(table, Make<ValueList>());
    for (int i = 0; i < values->Count(); ++i) {
        const Value entry = values->GetValue(i);
        if (!IsLuaTable(entry)) continue;
        sum += measurer_.Measure(entry).y;
        if (sum > viewHeight) return true;
    }
    return false;
}

void UIDictListView::DestroyViews() {
    // The handles are moved out first, so anything that reaches lstItems during the destruction
    // finds it empty and cannot disturb this loop.
    std::vector<Handle<UIItemRender>> views = std::move(lstItems);
    lstItems.clear();
    for (auto& view : views) {
        if (UIItemRender* item = view.Get()) DestroyImmediate(&item->sceneObject());
    }
}

void UIDictListView::AutoContentPivot() {
    Setup(true);
    DestroyViews();
    UIWidget& widget = *contentWidget_;
    widget.SetDimensions(static_cast<int>(scrollRectSize.x), static_cast<int>(scrollRectSize.y));
    UIPanel& panel = *mPanel;
    const float lift = scrollRectSize.y - 1;
    // The panel goes down by `lift` and its clip offset up by as much, so the clipped area stays
    // put while the content's origin moves to its bottom: 599 each way for a 600-unit window.
    if (bBackLoad) {
        panel.transform().SetLocalPosition(panelDefaultPos - Vector3(0, lift, 0));
        panel.SetClipOffset(panelDefaultClipOffset + Vector2(0, lift));
        widget.SetPivot(UIWidget::Pivot::BottomLeft);
    } else {
        panel.transform().SetLocalPosition(panelDefaultPos);
        panel.SetClipOffset(panelDefaultClipOffset);
        widget.SetPivot(UIWidget::Pivot::TopLeft);
    }
    // Zeroed after the pivot is set, so the chosen corner ends at the parent's origin whatever
    // SetPivot did to the transform.
    widget.transform().SetLocalPosition(Vector3());
    widget.transform().SetLocalScale(Vector3::one());
}

// `index` goes into dataList unchecked, so the caller must hold it in range.
void UIDictListView::Bind(UIItemRender& item, int index) {
    item.SetData((*dataList)[index]);
    item.index = index;
    item.sceneObject().SetName(std::to_string(index));
}

int UIDictListView::HeightOf(const UIItemRender& item) {
    const auto* widget = item.GetComponent<UIWidget>();
    return widget ? widget->height() : 0;
}

void UIDictListView::Build() {
    svLastPos = 0;
    DestroyViews();
    // In a 400-unit window the limit is 600: entries of 150 stop after the fifth view, since the
    // fourth only equals it.
    const float limit = 1.5f * scrollRectSize.y;
    float y = 0, total = 0;
    for (int i = 0; i < Count(); ++i) {
        Ref<SceneObject> instance = InstantiateUnder(*itemPrefab, *content);
        instance->SetActive(true);  // the copy of a template kept hidden in the window
        instance->transform().SetLocalScale(Vector3::one());
        auto* item = instance->GetComponent<UIItemRender>();
        if (!item) item = &instance->AddComponent<UIItemRender>();
        // Listed before it is bound, so that DestroyViews also finds the view left over by the
        // break below.
        lstItems.emplace_back(item);
        if (i >= Count()) break;  // the item's script emptied the data
        Bind(*item, i);
        const float height = static_cast<float>(HeightOf(*item));
        // Upwards, y must rise by the view's own height first: heights 100 and 50 give tops at 100
        // and 150. Downwards they give 0 and -100.
        if (bBackLoad) {
            y += height;
            instance->transform().SetLocalPosition(Vector3(0, y, 0));
        } else {
            instance->transform().SetLocalPosition(Vector3(0, y, 0));
            y -= height;
        }
        total += height;
        if (total > limit) break;
    }
}

void UIDictListView::OnClipMove(UIPanel* panel) {
    if (!initialized || !panel) return;
    const float scrolled = panel->transform().localPosition().y;
    // `pos` is the window's top edge in the content's units: with a default of 0 and the panel
    // scrolled to 250 it is -250.
    const float pos = panelDefaultPos.y - scrolled;
    const float d = scrolled - svLastPos;
    std::erase_if(lstItems, [](const Handle<UIItemRender>& h) { return !h.Get(); });
    // A small move returns without storing svLastPos, so slow scrolling adds up: two moves of 0.03
    // count as 0.06 and pass.
    if (std::fabs(d) <= 0.05f || lstItems.empty()) return;
    const float h = scrollRectSize.y;
    const int last = Count() - 1;
    auto front = [&]() -> UIItemRender& { return *lstItems.front(); };
    auto back = [&]() -> UIItemRender& { return *lstItems.back(); };
    // Moves the far view to the front (bound to the index before) or to the back (after).
    auto toFront = [&] {
        UIItemRender& moved = back();
        lstItems.pop_back();
        Bind(moved, front().index - 1);
        lstItems.insert(lstItems.begin(), Handle<UIItemRender>(&moved));
        return std::ref(moved);
    };
    auto toBack = [&] {
        UIItemRender& moved = front();
        lstItems.erase(lstItems.begin());
        Bind(moved, back().index + 1);
        lstItems.emplace_back(&moved);
        return std::ref(moved);
    };
    // With one view, taking it out would leave no neighbour to read an index from.
    const bool single = lstItems.size() < 2;
    if (d > 0 && bBackLoad) {
        const float hl = static_cast<float>(HeightOf(back()));
        while (!single && YOf(back()) - hl > pos && front().index > 0) {
            UIItemRender& moved = toFront();
            const UIItemRender& second = *lstItems[1];
            PlaceAt(moved, second, YOf(second) - static_cast<float>(HeightOf(second)));
        }
    } else if (d > 0) {
        const float h0 = static_cast<float>(HeightOf(front()));
        while (!single && YOf(front()) - h0 > pos && back().index < last) {
            UIItemRender& moved = toBack();
            const UIItemRender& before = *lstItems[lstItems.size() - 2];
            PlaceAt(moved, before, YOf(before) - static_cast<float>(HeightOf(before)));
        }
    } else if (bBackLoad) {
        while (!single && YOf(front()) < pos - h && back().index < last) {
            UIItemRender& moved = toBack();
            const UIItemRender& before = *lstItems[lstItems.size() - 2];
            // An upper view's top is its neighbour's top plus its own height, read after binding:
            // 300 and 80 give 380.
            PlaceAt(moved, before, YOf(before) + static_cast<float>(HeightOf(moved)));
        }
    } else {
        while (!single && YOf(back()) < -(std::fabs(pos) + h) && front().index > 0) {
            UIItemRender& moved = toFront();
            const UIItemRender& second = *lstItems[1];
            PlaceAt(moved, second, YOf(second) + static_cast<float>(HeightOf(moved)));
        }
    }
    svLastPos = scrolled;
}

}  // namespace mavo
