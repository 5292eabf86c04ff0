/*
 * Shows only the entries near the scroll window, using a size cached per index to find where each
 * cell starts. A data change adjusts the cache and sets isInvalid; UpdateNow then clears the shown
 * views and calls UpdateView, which sets the content's extent, finds the visible range and places
 * a view for each index in it. A clip move calls UpdateView directly, so views already in
 * dirCurItems are kept. Extent, range and positions all take their sizes from SizeOf, which keeps
 * them in agreement.
 */
#include "ui/ui_diff_size_list_view.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {

void UIDiffSizeListView::OnCreate() {
    UIPooledList::OnCreate();
    Setup(false);
}

void UIDiffSizeListView::OnDestroy() {
    measurer_.Destroy();
    UIPooledList::OnDestroy();
}

void UIDiffSizeListView::Init() {
    Setup(true);
}

void UIDiffSizeListView::CheckReady() {
    Setup(true);
}

void UIDiffSizeListView::Setup(bool required) {
    if (initialized || !HasParts(required)) return;
    contentWidget_ = measurer_.SetUpList(*this, scrollRectSize);
    initialized = true;
}

void UIDiffSizeListView::OnDataChanged(Change change, int index) {
    std::map<int, Vector2> shifted;
    switch (change) {
        case Change::Add: break;
        case Change::Update: itemSizes.erase(index); break;
        case Change::Insert:
            // Cached sizes must move with their entries: an insert at 2 turns keys 1, 2, 3 into 1,
            // 3, 4 and leaves 2 to be measured on demand.
            for (const auto& [k, size] : itemSizes) shifted.emplace(k >= index ? k + 1 : k, size);
            itemSizes.swap(shifted);
            break;
        case Change::Remove:
            if (index < 0) break;
            for (const auto& [k, size] : itemSizes) {
                // Removing 2 drops its size and turns key 3 into 2.
                if (k != index) shifted.emplace(k > index ? k - 1 : k, size);
            }
            itemSizes.swap(shifted);
            break;
        // A sort can move any entry, so no cached index can be kept.
        case Change::Sort:
        case Change::Clear: itemSizes.clear(); break;
    }
    isInvalid = true;
}

Vector2 UIDiffSizeListView::SizeOf(int index) {
    auto it = itemSizes.find(index);
    if (it != itemSizes.end()) return it->second;
    // An index outside the data gets an empty size that is not cached, so an entry added there
    // later is still measured.
    if (index < 0 || index >= Count()) return {};
    const Vector2 size = measurer_.Measure((*dataList)[index]);
    itemSizes[index] = size;
    return size;
}

float UIDiffSizeListView::Along(Vector2 size) const {
    switch (layout) {
        case UIListViewLayout::Vertical: return size.y;
        case UIListViewLayout::Horizontal: return size.x;
        case UIListViewLayout::Grid: break;
    }
    return 0;
}

// Asks SizeOf for every entry, so the first pass after a clear measures the whole list. Vertical
// heights of 100, 80 and 120 give 300, with the width taken from the last entry; a grid or an
// empty list gives 0 by 0.
void UIDiffSizeListView::UpdateExtent() {
    float width = 0, height = 0;
    const int count = Count();
    if (layout != UIListViewLayout::Grid) {
        for (int i = 0; i < count; ++i) {
            const Vector2 size = SizeOf(i);
            if (layout == UIListViewLayout::Vertical) {
                height += size.y;
                if (i == count - 1) width = size.x;
            } else {
                width += size.x;
                if (i == count - 1) height = size.y;
            }
        }
    }
    if (UIWidget* widget = contentWidget_.Get()) {
        widget->SetDimensions(static_cast<int>(std::floor(width)), static_cast<int>(std::floor(height)));
    }
}

std::pair<int, int> UIDiffSizeListView::VisibleRange() {
    const int last = std::max(Count() - 1, 0);
    // A grid has no extent here: only index 0 shows, at the content's origin.
    if (layout == UIListViewLayout::Grid) return {0, 0};
    const Vector4 window = WindowInContent();  // left, bottom, right, top
    const bool vertical = layout == UIListViewLayout::Vertical;
    // Both distances run from the content's start, and a window edge lying before it counts as 0.
    // A vertical window from -250 down to -650 gives near 150 and far 750; with four entries of
    // 200 the sums 200, 400, 600, 800 make start 0 and end 3.
    const float near = vertical ? std::fabs(std::min(window.w + 100, 0.0f)) : std::max(window.x - 100, 0.0f);
    const float far = vertical ? std::fabs(std::min(window.y - 100, 0.0f)) : std::max(window.z + 100, 0.0f);
    const UIWidget* widget = contentWidget_.Get();
    const float extent = widget ? static_cast<float>(vertical ? widget->height() : widget->width()) : 0;
    // `start` stays -1 when no entry ends past the near edge, as in an empty list, and UpdateView
    // then places nothing.
    int start = -1, end = far > extent ? Count() - 1 : -1;
    float sum = 0;
    for (int i = 0; i < Count() && (start < 0 || end < 0); ++i) {
        sum += Along(SizeOf(i));
        if (start < 0 && sum > near) start = i;
        if (end < 0 && sum > far) end = i;
    }
    // No entry ends past the window's far edge: the window reaches the content's end (a
    // content exactly as long as the widened window, or a jump that leaves its end there),
    // so the last entry is the last one shown, not none.
    if (end < 0) end = Count() - 1;
    return {std::min(start, last), std::min(end, last)};
}

void UIDiffSizeListView::UpdateView() {
    Setup(true);
    // VisibleRange reads the content widget's size, so the extent has to be set first.
    UpdateExtent();
    const auto [start, end] = VisibleRange();
    const bool releasePress = KeepRange(start, end);
    if (start >= 0 && Count() >= 1) {
        float before = 0;
        for (int i = 0; i < start; ++i) before += Along(SizeOf(i));
        for (int i = start; i <= end && i < Count(); ++i) {
            UIItemRender* item = GetItemRenderByInx(i);
            if (!item) {
                item = &TakeItem();
                item->index = i;
                // Recorded before the check below, so a view taken as the data ran out is still
                // tracked.
                dirCurItems[i] = Handle<UIItemRender>(item);
                if (i >= Count()) break;
                item->SetData((*dataList)[i]);
            }
            item->sceneObject().SetName(std::to_string(i));
            const Vector3 position = layout == UIListViewLayout::Horizontal ? Vector3(before, 0, 0)
                                     : layout == UIListViewLayout::Vertical ? Vector3(0, -before, 0)
                                                                            : Vector3();
            item->transform().SetLocalPosition(position);
            before += Along(SizeOf(i));
        }
    }
    if (releasePress) ReleaseScrollPress();
}

void UIDiffSizeListView::UpdateNow() {
    // An inactive list keeps isInvalid set, so a later call does the work once it is active.
    if (!isInvalid || !sceneObject().activeInHierarchy()) return;
    // UpdateView gives data only to views it newly takes, so the shown ones must go for changed
    // data to appear.
    ClearAllCurItems();
    UpdateView();
    isInvalid = false;
    RefreshScrollView();
}

void UIDiffSizeListView::JumpTo(int index) {
    UIScrollView* view = mScrollView.Get();
    if (!view || index < 0 || index > Count()) return;
    float sum = 0;
    for (int i = 0; i < index; ++i) sum += Along(SizeOf(i));
    // A horizontal list runs left to right, so reaching an index moves the content left.
    if (layout == UIListViewLayout::Vertical) view->MoveRelative(Vector3(0, sum, 0));
    if (layout == UIListViewLayout::Horizontal) view->MoveRelative(Vector3(-sum, 0, 0));
}

void UIDiffSizeListView::JumpToTop() {
    UIScrollView* view = mScrollView.Get();
    if (view && layout != UIListViewLayout::Grid) view->SetDragAmount(0, 0, false);
}

void UIDiffSizeListView::JumpToBottom() {
    UIScrollView* view = mScrollView.Get();
    const UIWidget* widget = contentWidget_.Get();
    if (!view || !widget || layout == UIListViewLayout::Grid) return;
    // MoveRelative adds to the current offset; without the reset a second call would run past the
    // end.
    view->ResetPosition();
    // Only content longer than the window is moved: 900 in a 600 window goes by 300, or by -300
    // when horizontal.
    if (layout == UIListViewLayout::Vertical && widget->height() > scrollRectSize.y) {
        view->MoveRelative(Vector3(0, static_cast<float>(widget->height()) - scrollRectSize.y, 0));
    }
    if (layout == UIListViewLayout::Horizontal && widget->width() > scrollRectSize.x) {
        view->MoveRelative(Vector3(scrollRectSize.x - static_cast<float>(widget->width()), 0, 0));
    }
}

void UIDiffSizeListView::ShowAllAddEffect(float lockTime, int limitIndex) {
    if (sceneObject().activeInHierarchy() && lockTime > 0) DelayDragEnabled(lockTime);
}

void UIDiffSizeListView::OnNewItem(UIItemRender& item) {
    HookItem(item, false);
}

}  // namespace mavo
