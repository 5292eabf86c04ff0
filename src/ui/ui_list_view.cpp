/*
 * Lays out lists of equal cells by turning the panel's clip window into a range of data indexes
 * and holding one view for each index in it. A data change clears the selection and sets
 * isInvalid, and the next UpdateNow on an active list lays it out again; clip movement calls
 * UpdateView directly. A layout pass places the markers, works out the range, hands it to
 * KeepRange, then positions and binds the views. Binding hangs on isInvalid, so the moment it is
 * cleared decides how much a scroll rebinds.
 */
#include "ui/ui_list_view.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_toolkit.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

namespace {

// Rounds down, where integer division would round towards zero. The divisor may be negative, as it
// is for rows, but not zero; RequireCells sees to that before a layout.
int FloorDiv(float a, float b) {
    return static_cast<int>(std::floor(a / b));
}

// The corners of every widget of an instance, in the instance's own space.
Bounds WidgetBounds(const SceneObject& instance) {
    Bounds bounds;
    // The first corner starts the box; growing the default one instead would wrongly take in the
    // origin. Without widgets the default bounds come back.
    bool any = false;
    for (const UIWidget* widget : instance.GetComponentsInChildren<UIWidget>(true)) {
        for (const Vector3& corner : widget->worldCorners()) {
            const Vector3 local = instance.transform().InverseTransformPoint(corner);
            if (!any) {
                bounds = Bounds(local, Vector3());
                any = true;
            } else {
                bounds.Encapsulate(local);
            }
        }
    }
    return bounds;
}

}  // namespace

// ---- Shared by both equal-cell lists -------------------------------------------------------

void UIFixedCellList::OnCreate() {
    UIPooledList::OnCreate();
    // A list made by a script gets its panel later; `Init` then reports what is missing.
    if (FindPanel(false)) Init();
}

void UIFixedCellList::Init() {
    if (isInit) return;
    // Throws before isInit is set, so a failed set-up can be tried again later. It also fills in
    // content, which CreateMarkers dereferences.
    FindPanel(true);
    CreateMarkers();
    isInit = true;
}

void UIFixedCellList::CreateMarkers() {
    for (const char* name : {"Top", "Bottom"}) {
        Ref<SceneObject> marker = UIToolkit::AddChild(*content);
        marker->SetName(name);
        auto& widget = marker->AddComponent<UIWidget>();
        // With this pivot a marker's position is its top-left corner, which is what itemOffset
        // holds.
        widget.SetPivot(UIWidget::Pivot::TopLeft);
        (std::string_view(name) == "Top" ? topWidget : bottomWidget) = Handle<UIWidget>(&widget);
    }
}

void UIFixedCellList::CheckReady() {
    Init();
    RequireCells();
    RequireTemplate();
}

void UIFixedCellList::RequireCells() const {
    RequirePositive("itemHeight", itemHeight);
    RequirePositive("itemWidth", itemWidth);
    // Grid code divides by colMax; the other layouts do not use it.
    if (layout == UIListViewLayout::Grid) RequirePositive("colMax", colMax);
}

int UIFixedCellList::selectedIndex() {
    // Reading the index also turns click selection on: OnItemClick ignores clicks while
    // canSelected is false.
    canSelected = true;
    return _selectedIndex;
}

// With five entries, 3 selects and runs onChange, -1 clears without running it, and 7 keeps the
// old index and just refreshes its view. Setting the current index again does nothing unless
// repeats are allowed.
void UIFixedCellList::SetSelectedIndex(int value) {
    const int old = _selectedIndex;
    canSelected = true;
    if (value == old && !canRepeatSelected) return;
    if (value >= 0 && value < Count()) {
        _selectedIndex = value;
        // The views are switched before the handlers run, so these find the new selection already
        // in place.
        UpdateSelectedNode(old);
        FireChange();
    } else if (value == -1) {
        _selectedIndex = -1;
        UpdateSelectedNode(old);
    } else {
        UpdateSelectedNode(old);
    }
}

Value UIFixedCellList::selectedData() const {
    if (_selectedIndex < 0 || _selectedIndex >= Count()) return {};
    return (*dataList)[_selectedIndex];
}

void UIFixedCellList::UpdateSelectedNode(int oldIndex) {
    // Off comes before on, so that a view which is both old and new ends up selected.
    if (UIItemRender* old = GetItemRenderByInx(oldIndex)) old->SetSelected(false);
    canSelected = true;
    if (UIItemRender* now = GetItemRenderByInx(_selectedIndex)) now->SetSelected(true);
}

template <class List>
bool UIFixedCellList::RunChange(List*& current) {
    if (!EventDelegate::IsValid(onChange)) return false;
    List* previous = current;
    current = static_cast<List*>(this);
    // Restore the sender whatever the handlers do.
    struct Restore {
        List*& slot;
        List* value;
        ~Restore() { slot = value; }
    } restore{current, previous};
    // This reference keeps the handler list alive even if a handler replaces onChange.
    Ref<EventList> handlers = onChange;
    handlers->Execute();
    return true;
}

void UIFixedCellList::OnDataChanged(Change change, int index) {
    // Indexes may have shifted, so the selection is dropped whatever the change was. Selecting -1
    // does not run onChange.
    SetSelectedIndex(-1);
    isInvalid = true;
}

void UIFixedCellList::OnNewItem(UIItemRender& item) {
    HookItem(item, true);
    // The name is a creation number, not the data index, which changes as the view is reused.
    item.sceneObject().SetName(std::to_string(itemId++));
    fnOnCreateItem(&item);
}

void UIFixedCellList::OnItemClick(UIItemRender& item) {
    if (canSelected) SetSelectedIndex(item.index);
}

void UIFixedCellList::MeasureTemplate() {
    RequireTemplate();
    Ref<SceneObject> instance = InstantiateUnder(*itemPrefab, *content);
    Bounds bounds = WidgetBounds(*instance);
    const Vector3 scale = instance->transform().localScale();
    // The bounds are in the instance's own space and lack its scale, which is applied here. A
    // centred 200 by 80 template at scale 1 gives itemOffset (-100, 40) and markers of 200 by 80.
    const Vector3 min = Vector3::Scale(bounds.min(), scale);
    const Vector3 max = Vector3::Scale(bounds.max(), scale);
    DestroyImmediate(instance.Get());
    itemOffset = Vector3(min.x, max.y, 0);
    isInitOffset = true;
    const int width = static_cast<int>(max.x - min.x);
    const int height = static_cast<int>(max.y - min.y);
    for (auto* marker : {topWidget.Get(), bottomWidget.Get()}) {
        if (marker) marker->SetDimensions(width, height);
    }
}

void UIFixedCellList::UpdateExtent() {
    // A hidden list is not measured yet; its markers are placed with itemOffset as it stands, and
    // a later pass measures the template.
    if (!isInitOffset && sceneObject().activeInHierarchy()) MeasureTemplate();
    const int last = std::max(Count() - 1, 0);
    Vector3 bottom;
    switch (layout) {
        case UIListViewLayout::Vertical: bottom = Vector3(0, -static_cast<float>(last) * itemHeight, 0); break;
        case UIListViewLayout::Horizontal: bottom = Vector3(static_cast<float>(last) * itemWidth, 0, 0); break;
        case UIListViewLayout::Grid: {
            const int line = std::max((Count() - 1) / colMax, 0);
            bottom = columnGrid() ? Vector3(static_cast<float>(line) * itemWidth, 0, 0)
                                  : Vector3(0, -static_cast<float>(line) * itemHeight, 0);
            break;
        }
    }
    if (UIWidget* top = topWidget.Get()) top->transform().SetLocalPosition(itemOffset);
    // The marker has the size of the template and stands on the last line, so the extent includes
    // that line in full.
    if (UIWidget* marker = bottomWidget.Get()) marker->transform().SetLocalPosition(itemOffset + bottom);
}

std::pair<int, int> UIFixedCellList::VisibleRange() const {
    const Vector4 window = WindowInContent();  // left, bottom, right, top
    const float left = window.x, bottom = window.y, right = window.z, top = window.w;
    const float h = static_cast<float>(itemHeight), w = static_cast<float>(itemWidth);
    const int last = std::max(Count() - 1, 0);
    int first = 0, end = 0;
    const bool vertical = layout == UIListViewLayout::Vertical || (layout == UIListViewLayout::Grid && !columnGrid());
    // Rows run downwards, hence the negative divisor. With h = 100, top = -250 and bottom = -650,
    // first is floor(-150 / -100) = 1 and end is floor(-750 / -100) = 7: rows 2 to 6 are in the
    // window, plus one at each end. The limit of 0 prevents negative rows when the list is pulled
    // past its start.
    if (vertical) {
        first = FloorDiv(std::min(top + h, 0.0f), -h);
        end = FloorDiv(std::min(bottom - h, 0.0f), -h);
    } else {
        first = FloorDiv(std::max(left - w, 0.0f), w);
        end = FloorDiv(std::max(right + w, 0.0f), w);
    }
    if (layout == UIListViewLayout::Grid) {
        first = colMax * first;
        end = colMax * (end + 1) - 1;
    }
    // Scrolled past the end, the range still holds the last entry. An empty list also yields 0 to
    // 0, so callers must check the count themselves.
    return {std::min(first, last), std::min(end, last)};
}

Vector3 UIFixedCellList::CellPosition(int index) const {
    const float h = static_cast<float>(itemHeight), w = static_cast<float>(itemWidth);
    switch (layout) {
        case UIListViewLayout::Vertical: return {0, -static_cast<float>(index) * h, 0};
        case UIListViewLayout::Horizontal: return {static_cast<float>(index) * w, 0, 0};
        case UIListViewLayout::Grid: break;
    }
    const int line = index / colMax, cell = index % colMax;
    const int col = columnGrid() ? line : cell;
    const int row = columnGrid() ? cell : line;
    return {static_cast<float>(col) * w, -static_cast<float>(row) * h, 0};
}

// ---- UIListView ----------------------------------------------------------------------------

void UIListView::FireChange() {
    // Cleared after the handlers, so they still see isFirstTime as true during the first change
    // they receive.
    if (RunChange(current)) _isFirstTime = false;
}

void UIListView::UpdateView() {
    Init();
    RequireCells();
    UpdateExtent();
    const auto [first, last] = VisibleRange();
    const bool releasePress = KeepRange(first, last);
    // Item scripts may change the data while being bound: every step checks the count anew.
    for (int i = first; Count() >= 1 && i <= last && i < Count(); ++i) {
        const Vector3 cell = CellPosition(i);
        UIItemRender* item = GetItemRenderByInx(i);
        bool rebound = false;
        if (item && isInvalid) {
            item->index = i;
            item->SetFinalPosition(Value::Boxed(cell));
            if (i >= Count()) break;
            item->SetData((*dataList)[i]);
            rebound = true;
        } else if (!item) {
            item = &TakeItem();
            item->index = i;
            // Entered in the map before the item is bound, so that a lookup by index made during
            // binding finds this view.
            dirCurItems[i] = Handle<UIItemRender>(item);
            item->SetFinalPosition(Value::Boxed(cell));
            if (i >= Count()) break;
            item->SetData((*dataList)[i]);
            rebound = true;
        }
        item->transform().SetLocalPosition(cell);
        // A view that was not rebound keeps the mark it has; a fresh binding needs it set again.
        if (rebound && i == _selectedIndex) item->SetSelected(true);
    }
    if (releasePress) ReleaseScrollPress();
}

void UIListView::UpdateNow() {
    // While the list is hidden isInvalid stays set, so a call after it is shown does the work.
    if (!isInvalid || !sceneObject().activeInHierarchy()) return;
    UpdateView();
    // Cleared before the scroll view is pulled back inside, so that the move this causes
    // binds only the views it brings in.
    isInvalid = false;
    RefreshScrollView();
}

void UIListView::ShowAllAddEffect(float lockTime, int limitIndex) {
    if (!sceneObject().activeInHierarchy()) return;
    // Walks a copy, because an effect may change the live map. Stopping at limitIndex relies on
    // the map being in index order.
    const ItemMap shown = dirCurItems;
    for (const auto& [index, item] : shown) {
        if (index >= limitIndex) break;
        if (UIItemRender* view = item.Get()) view->ShowAddEffect(index);
    }
    if (lockTime > 0) DelayDragEnabled(lockTime);
}

void UIListView::RemoveNodeByInx(int index, float time) {
    UIItemRender* item = GetItemRenderByInx(index);
    // Without a shown view nothing happens, and the data stays too.
    if (!item) return;
    item->OnRemoveItemAction();
    DelayDragEnabled(time);
    // The index is what is carried over the wait, so the order of the data must hold until then.
    StartRoutine(RemoveLater(index, time));
}

Routine UIListView::RemoveLater(int index, float time) {
    co_await WaitSeconds{time};
    RemoveDataAt(index);
    UpdateNow();
}

// ---- UICustomScrollView --------------------------------------------------------------------

void UICustomScrollView::FireChange() {
    RunChange(current);
}

void UICustomScrollView::OnClipMove(UIPanel*) {
    // Set before the layout so that views staying in the window are rebound too; onMove comes last
    // and finds them up to date.
    isInvalid = true;
    UpdateView();
    onMove();
}

void UICustomScrollView::UpdateView() {
    Init();
    RequireCells();
    UpdateExtent();
    const auto [first, last] = VisibleRange();
    const bool releasePress = KeepRange(first, last);
    const bool any = Count() >= 1;
    auto shows = Make<List<Ref<UIItemRender>>>();
    for (int i = first; any && i <= last && i < Count(); ++i) {
        const Vector3 cell = CellPosition(i);
        UIItemRender* item = GetItemRenderByInx(i);
        if (item && isInvalid) item->index = i;
        if (!item) {
            item = &TakeItem();
            item->index = i;
            dirCurItems[i] = Handle<UIItemRender>(item);
            // A new view rebinds every later view of this pass as well.
            isInvalid = true;
        }
        item->transform().SetLocalPosition(cell);
        if (isInvalid && i == _selectedIndex) item->SetSelected(true);
        if (isInvalid && i < Count()) item->SetData((*dataList)[i]);
        shows->Add(Ref<UIItemRender>(item));
    }
    if (releasePress) ReleaseScrollPress();
    if (!any) return;
    // The finished list replaces the old one in one step before the callback, so the callback does
    // not see a half-built pass.
    currentShows = shows;
    renderCallBack();
}

void UICustomScrollView::UpdateNow() {
    if (!isInvalid || !sceneObject().activeInHierarchy()) return;
    // Lay out before the scroll view is refreshed: it takes its bounds from the markers and
    // the views under the list, so only once they stand for the data as it is now does it
    // pull a list that lost entries while scrolled down back inside its new end.
    UpdateView();
    RefreshScrollView();
    // Cleared last, because a clip movement during the refresh sets the flag again through
    // OnClipMove.
    isInvalid = false;
    UIPanel* panel = mPanel.Get();
    if (!panel) return;
    // The resting place of the panel: x 45 for a vertical list, y 0 for a horizontal one.
    Transform& t = panel->transform();
    const Vector2 clip = panel->clipOffset();
    if (layout == UIListViewLayout::Vertical && clip.x != 0) {
        panel->SetClipOffset(Vector2(0, clip.y));
        t.SetLocalPosition(Vector3(45, t.localPosition().y, 0));
    } else if (layout == UIListViewLayout::Horizontal && clip.y != 0) {
        panel->SetClipOffset(Vector2(clip.x, 0));
        t.SetLocalPosition(Vector3(t.localPosition().x, 0, 0));
    }
}

void UICustomScrollView::updateView(int index) {
    const float d = static_cast<float>(index) *
                    static_cast<float>(layout == UIListViewLayout::Horizontal ? itemWidth : itemHeight);
    if (UIPanel* panel = mPanel.Get()) {
        // Clip offset and panel move by opposite amounts, so the window stays in place while the
        // content shifts. In a vertical list with cells 100 high, index 4 gives an offset of -400
        // and a panel y of 400.
        panel->SetClipOffset(Vector2(0, -d));
        panel->transform().SetLocalPosition(Vector3(45, d, 0));
    }
    // Leaves the full rebind to the next UpdateNow.
    isInvalid = true;
}

}  // namespace mavo
