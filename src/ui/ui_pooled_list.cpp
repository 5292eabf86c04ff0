#include "ui/ui_pooled_list.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/script/lua_ref.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "ui/list_item_hook.h"
#include "ui/ui_list_view.h"

namespace mavo {

namespace {

// Two script values are the same entry when they are the same Lua table (each crossing
// into the host wraps it anew), else when they compare equal.
bool SameEntry(const Value& a, const Value& b) {
    auto* luaA = a.As<LuaValueObject>();
    auto* luaB = b.As<LuaValueObject>();
    if (luaA && luaB) return luaA->ref == luaB->ref;
    return a == b;
}

// A bottom-up merge sort that reads only the comparison's sign: whatever the comparison
// answers, every value ends up in the result exactly once.
void MergeSort(std::vector<Value>& items, const Callback<int(Value, Value)>& comparison) {
    std::vector<Value> buffer(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t left = 0; left < items.size(); left += 2 * width) {
            const size_t mid = std::min(left + width, items.size());
            const size_t right = std::min(left + 2 * width, items.size());
            size_t i = left, j = mid, out = left;
            while (i < mid && j < right) {
                buffer[out++] = comparison(items[j], items[i]) < 0 ? items[j++] : items[i++];
            }
            while (i < mid) buffer[out++] = items[i++];
            while (j < right) buffer[out++] = items[j++];
        }
        items.swap(buffer);
    }
}

}  // namespace

void UIPooledList::OnDestroy() {
    dirCurItems.clear();
    tmpDic2.clear();
    unUseItems.clear();
    UIListBase::OnDestroy();
}

void UIPooledList::LateUpdate() {
    if (!isInvalid) return;
    try {
        UpdateNow();
    } catch (...) {
        // Reported once: a list that cannot lay out does not try again every frame.
        isInvalid = false;
        throw;
    }
}

void UIPooledList::UpdateDataList() {
    // A view's script may change the data and so the shown views: walk a copy.
    const ItemMap shown = dirCurItems;
    for (const auto& [index, item] : shown) {
        if (UIItemRender* view = item.Get()) view->UpdateUI();
    }
}

void UIPooledList::ClearAllCurItems() {
    const ItemMap shown = std::move(dirCurItems);
    dirCurItems.clear();
    for (const auto& [index, item] : shown) {
        if (UIItemRender* view = item.Get()) DestroyImmediate(&view->sceneObject());
    }
}

UIItemRender* UIPooledList::GetItemRenderByInx(int index) const {
    auto it = dirCurItems.find(index);
    return it == dirCurItems.end() ? nullptr : it->second.Get();
}

UIItemRender* UIPooledList::GetLastRender() const {
    return dirCurItems.empty() ? nullptr : dirCurItems.rbegin()->second.Get();
}

void UIPooledList::AddData(const Value& value) {
    CheckReady();
    dataList->Add(value);
    OnDataChanged(Change::Add, Count() - 1);
}

void UIPooledList::InsertData(const Value& value, int index) {
    CheckReady();
    if (index < 0 || index > Count()) return;
    dataList->items.insert(dataList->items.begin() + index, value);
    OnDataChanged(Change::Insert, index);
}

void UIPooledList::UpdateDataAt(const Value& value, int index) {
    CheckReady();
    if (index < 0 || index >= Count()) return;
    (*dataList)[index] = value;
    OnDataChanged(Change::Update, index);
}

void UIPooledList::RemoveDataAt(int index) {
    CheckReady();
    if (index < 0 || index >= Count()) return;
    dataList->RemoveAt(index);
    OnDataChanged(Change::Remove, index);
}

void UIPooledList::RemoveData(const Value& value) {
    CheckReady();
    auto& items = dataList->items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!SameEntry(items[i], value)) continue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        OnDataChanged(Change::Remove, static_cast<int>(i));
        return;
    }
    // Nothing removed: the data is as it was, but the list still starts over.
    OnDataChanged(Change::Remove, -1);
}

void UIPooledList::SortData(const Callback<int(Value, Value)>& comparison) {
    CheckReady();
    // Sort a copy, so that a comparison that changes the list cannot pull it from under us.
    std::vector<Value> items = dataList->items;
    MergeSort(items, comparison);
    dataList->items = std::move(items);
    OnDataChanged(Change::Sort, -1);
}

void UIPooledList::ClearAll() {
    CheckReady();
    dataList->Clear();
    OnDataChanged(Change::Clear, -1);
}

bool UIPooledList::KeepRange(int first, int last) {
    bool releasedPress = false;
    const bool empty = Count() < 1;
    for (auto& [index, item] : dirCurItems) {
        UIItemRender* view = item.Get();
        if (!view) continue;
        if (empty || index < first || index > last) {
            releasedPress |= ParkItem(*view);
        } else {
            tmpDic2.emplace(index, item);
        }
    }
    dirCurItems.clear();
    dirCurItems.swap(tmpDic2);
    return releasedPress;
}

bool UIPooledList::ParkItem(UIItemRender& item) {
    bool wasPressed = false;
    if (isDraging && pressObj.Get() == &item.sceneObject()) {
        pressObj = nullptr;
        wasPressed = true;
    }
    unUseItems.emplace_back(&item);
    item.SetSelected(false);
    item.sceneObject().SetActive(false);
    return wasPressed;
}

UIItemRender& UIPooledList::TakeItem() {
    while (!unUseItems.empty()) {
        Handle<UIItemRender> parked = unUseItems.front();
        unUseItems.pop_front();
        // A script may have destroyed a parked view; take the next one.
        if (UIItemRender* view = parked.Get()) {
            view->sceneObject().SetActive(true);
            return *view;
        }
    }
    RequireTemplate();
    Ref<SceneObject> instance = InstantiateUnder(*itemPrefab, *content);
    // A template kept hidden in the window makes hidden copies: a view is always shown.
    instance->SetActive(true);
    auto* item = instance->GetComponent<UIItemRender>();
    if (!item) item = &instance->AddComponent<UIItemRender>();
    OnNewItem(*item);
    return *item;
}

void UIPooledList::HookItem(UIItemRender& item, bool withClick) {
    SceneObject& root = item.sceneObject();
    if (auto* drag = root.GetComponentInChildren<UIListView_DragScrollView>(true)) {
        ListItemHook::For(drag->sceneObject(), *this, item).forwardPress = true;
    }
    if (withClick) ListItemHook::For(root, *this, item).forwardClick = true;
}

void UIPooledList::OnItemPress(UIItemRender& item, bool pressed) {
    SceneObject* object = &item.sceneObject();
    if (pressed) {
        pressObj = Handle<SceneObject>(object);
    } else if (pressObj.Get() == object) {
        pressObj = nullptr;
    }
}

ListItemHook& ListItemHook::For(SceneObject& object, UIPooledList& list, UIItemRender& item) {
    auto* hook = object.GetComponent<ListItemHook>();
    if (!hook) hook = &object.AddComponent<ListItemHook>();
    hook->list = Handle<UIPooledList>(&list);
    hook->item = Handle<UIItemRender>(&item);
    return *hook;
}

void ListItemHook::OnPress(bool pressed) {
    UIPooledList* owner = list.Get();
    UIItemRender* view = item.Get();
    if (forwardPress && owner && view) owner->OnItemPress(*view, pressed);
}

void ListItemHook::OnClick() {
    UIPooledList* owner = list.Get();
    UIItemRender* view = item.Get();
    if (forwardClick && owner && view) owner->OnItemClick(*view);
}

void UIPooledList::RefreshScrollView() {
    UIScrollView* view = mScrollView.Get();
    if (!view) return;
    // The scroll view recounts its bounds on every read, so there is nothing to invalidate.
    view->RestrictWithinBounds(true);
    view->UpdateScrollbars(false);
}

}  // namespace mavo
