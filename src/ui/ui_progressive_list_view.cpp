/*
 * Stacks widgets of unequal size downwards, each below the ones before it, and builds two lists on
 * that stack. One holds objects its callers add, and returns removed ones in a cache that the next
 * Update empties. The other shows a window of entries from script tables: InitData takes the
 * tables, Init works out how many items fit, ReSet builds them, and the clip's move event then
 * drives OnMove, which recycles items from end to end. Scroll view and panel are reached through
 * the drag view, so sizes that depend on them need it set up first.
 */
#include "ui/ui_progressive_list_view.h"

#include <stdexcept>

#include "lua_host/lua_behaviour_proxy.h"
#include "lua_host/lua_tools.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_scroll_view.h"
#include "platform/toolkit/ui_toolkit.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_list_base.h"

namespace mavo {

namespace {

// A non-null reference can still name a destroyed object, so both are tested.
bool Alive(const Ref<SceneObject>& object) {
    return object && !object->IsDestroyed();
}

// Whether the widget overlaps the panel's clip region now: recycling runs inside the move,
// before the panel has refreshed its own view of its widgets.
bool OverlapsWindow(const UIPanel& panel, const UIWidget& widget) {
    // Read as centre in x, y and full size in z, w: a centre of 0 with a height of 600 gives edges
    // at -300 and 300.
    const Vector4 clip = panel.finalClipRegion();
    // Inverted extremes, so the first corner replaces all four.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector3& corner : widget.worldCorners()) {
        // The corners are in world space, the clip in the panel's own, so they are converted
        // before comparing.
        const Vector3 p = panel.transform().InverseTransformPoint(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Strict comparisons: a widget that only touches an edge, such as one whose minY is exactly
    // 300 under a top edge of 300, counts as outside.
    return maxX > clip.x - clip.z / 2 && minX < clip.x + clip.z / 2 && maxY > clip.y - clip.w / 2 &&
           minY < clip.y + clip.w / 2;
}

// An item's entry number, counted from 0, is kept in its name, so renaming a shown item breaks
// recycling. `stoi` reads leading digits only, so "12 copy" gives 12; a name without a leading
// number, or with one too large for an int, gives -1.
int IndexFromName(const SceneObject& object) {
    try {
        return std::stoi(object.name());
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

// ---- The stack and the cache, shared by both lists ------------------------------------------

void UIProgressiveListBase::OnStart() {
    // Called for its side effect: the pool exists from the start unless one was assigned earlier.
    cache_pool();
}

void UIProgressiveListBase::OnDestroy() {
    clearCache(true);
}

// Creates the pool on first use, and again if the former one has been destroyed, since the handle
// then gives null.
SceneObject* UIProgressiveListBase::cache_pool() {
    if (SceneObject* pool = cachePool_.Get()) return pool;
    Ref<SceneObject> pool = UIToolkit::AddChild(sceneObject());
    pool->SetName("cache_pool");
    pool->transform().SetLocalPosition(Vector3(1, 1, 1));
    cachePool_ = Handle<SceneObject>(pool.Get());
    return pool.Get();
}

// Objects parked under a former pool stay there, and clearCache no longer destroys them, because
// it compares parents with the current pool. Null makes the next cache_pool call create a new one.
void UIProgressiveListBase::SetCachePool(SceneObject* pool) {
    cachePool_ = Handle<SceneObject>(pool);
}

// Removed objects live until this runs, which is the time a caller has to re-parent those it wants
// to keep. The flag drops before the hook, so a hook that sets it again gets another pass.
void UIProgressiveListBase::Update() {
    if (!needClearCache) return;
    clearCache(true);
    needClearCache = false;
    OnCacheCleared();
}

// Empties the cache in every case, but destroys only objects still parented to the pool, and only
// with `auto_destroy` on. The removal methods return this same list object, so a caller that holds
// on to it sees it emptied.
void UIProgressiveListBase::clearCache(bool destroy) {
    // Read from the handle, not through cache_pool, which would create a pool merely to clear it,
    // even during OnDestroy.
    SceneObject* pool = cachePool_.Get();
    for (const Ref<SceneObject>& object : cacheList->items) {
        if (!Alive(object)) continue;
        // Objects the scripts took back (re-parented elsewhere) are theirs now.
        const Transform* parent = object->transform().parent();
        if (destroy && auto_destroy && pool && parent == &pool->transform()) Destroy(object.Get());
    }
    cacheList->Clear();
}

// Being a child of the pool is what marks an object for destruction in clearCache, so this must
// follow every addition to the cache.
void UIProgressiveListBase::ParkCacheUnderPool() {
    SceneObject* pool = cache_pool();
    for (const Ref<SceneObject>& object : cacheList->items) {
        if (Alive(object)) object->transform().SetParent(&pool->transform(), false);
    }
}

// The first item that carries a drag component makes the list set up its own; every such item is
// then pointed at the list's scroll view, so dragging any of them scrolls the same one.
void UIProgressiveListBase::SetUpDrag(SceneObject& object) {
    auto* itemDrag = object.GetComponent<UIListView_DragScrollView>();
    if (itemDrag && !dragView) {
        auto* own = GetComponent<UIListView_DragScrollView>();
        if (!own) own = &sceneObject().AddComponent<UIListView_DragScrollView>();
        // A scroll view already assigned is kept; otherwise only the direct parent is searched,
        // not the ancestors above it.
        if (!own->scrollView) {
            Transform* parent = transform().parent();
            UIScrollView* view = parent ? parent->sceneObject().GetComponent<UIScrollView>() : nullptr;
            if (!view) {
                throw std::runtime_error(noScrollViewError());
            }
            own->scrollView = Handle<UIScrollView>(view);
        }
        // Stored only once a scroll view is known, so after a throw the next item with a drag
        // component tries again.
        dragView = Handle<UIListView_DragScrollView>(own);
    }
    if (itemDrag && dragView) itemDrag->scrollView = dragView->scrollView;
}

// `m_height` is the y of the next item's top edge, zero or negative. With centred pivots, an 80
// high item lands at y -40 and leaves -80; a 50 high one then lands at -80 - 25 = -105 and leaves
// -130. `lift` shifts this object alone and never enters the running height. An object without a
// widget has no size, so it is refused and nothing changes.
bool UIProgressiveListBase::Place(SceneObject& object, Placing how, float lift) {
    auto* widget = object.GetComponent<UIWidget>();
    if (!widget) {
        Log::Warning(notWidgetLog());
        return false;
    }
    const float w = static_cast<float>(widget->width()), h = static_cast<float>(widget->height());
    const Vector2 pivot = widget->pivotOffset();
    // The item's top-left corner lands on the placement point, whatever its pivot.
    helpVec4 = Vector4(pivot.x * w, -(1 - pivot.y) * h, w, h);
    if (how == Placing::WithDrag) SetUpDrag(object);
    Transform& t = object.transform();
    // Restacked items are already children of the list, so their parent and scale are left alone.
    if (how != Placing::Restack) t.SetParent(&transform(), false);
    t.SetLocalPosition(Vector3(helpVec4.x, lift + helpVec4.y + m_height, 0));
    if (how != Placing::Restack) t.SetLocalScale(Vector3::one());
    m_width = std::max(m_width, w);
    m_height -= h;
    return true;
}

// OnPlaced runs only for an accepted object, so a refused one is never recorded as shown.
bool UIProgressiveListBase::addObjToLast(SceneObject* object) {
    if (!object || !Place(*object, Placing::WithDrag)) return false;
    OnPlaced(*object);
    return true;
}

// For items placed once before: their drag component is already wired, and OnPlaced is not told
// again.
bool UIProgressiveListBase::SetObjToLast(SceneObject* object) {
    return object && Place(*object, Placing::WithoutDrag);
}

// ---- UIProgressiveListView -------------------------------------------------------------------

void UIProgressiveListView::OnPlaced(SceneObject& object) {
    // Handles do not keep objects alive, which is why the other methods drop dead ones before they
    // use the list.
    showList.emplace_back(&object);
}

void UIProgressiveListView::addObjToFirst(SceneObject* object) {
    if (!object) return;
    // Done before the empty test, so a list of nothing but dead handles counts as empty.
    std::erase_if(showList, [](const Handle<SceneObject>& h) { return !h.Get(); });
    if (showList.empty()) {
        addObjToLast(object);
        return;
    }
    // Checked before the insertion, because Place would only log the refusal and the object would
    // stay in `showList`.
    if (!object->GetComponent<UIWidget>()) {
        Log::Warning(notWidgetLog());
        return;
    }
    showList.insert(showList.begin(), Handle<SceneObject>(object));
    object->transform().SetParent(&transform(), false);
    // Every item below moves down by the new one's height, so the whole stack is recounted. False
    // leaves the scroll position alone.
    Reposition(false);
}

// The instance is returned even when addObjToLast refuses it for want of a widget; it is then not
// in `showList`.
SceneObject* UIProgressiveListView::addPrefabToLast(const Ref<Object>& prefab) {
    if (!prefab) return nullptr;
    Ref<SceneObject> instance = UIListBase::InstantiateUnder(*prefab, sceneObject());
    addObjToLast(instance.Get());
    return instance.Get();
}

SceneObject* UIProgressiveListView::removeGameObject(SceneObject* object) {
    // A dead handle also gives null, so without the `object` test a null argument would match the
    // first dead entry.
    auto it = std::find_if(showList.begin(), showList.end(),
                           [&](const Handle<SceneObject>& h) { return object && h.Get() == object; });
    if (it == showList.end()) {
        Log::Warning("Can not find GameOnject in list");
        return nullptr;
    }
    // The cache holds only the latest removal: objects from an earlier one that are still in the
    // pool go now. This must precede Add, or the new object would be dropped from the cache as
    // well.
    clearCache(true);
    cacheList->Add(Ref<SceneObject>(object));
    showList.erase(it);
    needClearCache = true;
    ParkCacheUnderPool();
    Reposition();
    // Still valid here, but with `auto_destroy` on it lives only until the next Update unless the
    // caller re-parents it.
    return object;
}

Ref<ObjectList> UIProgressiveListView::removeFromHead(int number) {
    return RemoveFromEnd(number, true);
}

Ref<ObjectList> UIProgressiveListView::removeFromLast(int number) {
    return RemoveFromEnd(number, false);
}

// Objects come back in the order taken, from the outside in: with items 0 to 4, two from the head
// give 0, 1 and two from the end give 4, 3. Asking for more than there are empties the list; zero
// or less returns null and leaves the cache alone.
Ref<ObjectList> UIProgressiveListView::RemoveFromEnd(int number, bool head) {
    if (number <= 0) {
        Log::Warning("Can not remove item for number less than 0");
        return nullptr;
    }
    clearCache(true);
    needClearCache = true;
    for (int i = 0; i < number && !showList.empty(); ++i) {
        Handle<SceneObject> taken = head ? showList.front() : showList.back();
        if (head) {
            showList.erase(showList.begin());
        } else {
            showList.pop_back();
        }
        // A dead handle uses up one of `number`, so fewer objects than asked for may be returned.
        if (SceneObject* object = taken.Get()) cacheList->Add(Ref<SceneObject>(object));
    }
    ParkCacheUnderPool();
    Reposition();
    return cacheList;
}

// Recounts from zero, so the width can shrink too. Dead handles must go first because the loop
// dereferences each one.
void UIProgressiveListView::Reposition(bool iSScrollViewRepos) {
    m_width = m_height = 0;
    std::erase_if(showList, [](const Handle<SceneObject>& h) { return !h.Get(); });
    for (const Handle<SceneObject>& object : showList) Place(*object, Placing::Restack);
    if (!iSScrollViewRepos) return;
    if (UIListView_DragScrollView* drag = dragView.Get()) {
        if (UIScrollView* view = drag->scrollView.Get()) view->ResetPosition();
    }
}

// Unlike the removals, this does not clear the cache first, so objects removed earlier in the same
// frame are returned along with the rest.
Ref<ObjectList> UIProgressiveListView::ClearAll() {
    for (const Handle<SceneObject>& object : showList) {
        if (SceneObject* o = object.Get()) cacheList->Add(Ref<SceneObject>(o));
    }
    ParkCacheUnderPool();
    showList.clear();
    m_width = m_height = 0;
    needClearCache = true;
    return cacheList;
}

// ---- UIProgressiveCycleListView --------------------------------------------------------------

UIScrollView* UIProgressiveCycleListView::scrollView() const {
    UIListView_DragScrollView* drag = dragView.Get();
    return drag ? drag->scrollView.Get() : nullptr;
}

UIPanel* UIProgressiveCycleListView::panel() const {
    UIScrollView* view = scrollView();
    return view ? view->panel() : nullptr;
}

// Only handles are dropped, so the next FetchItem of each type makes a new instance.
void UIProgressiveCycleListView::OnCacheCleared() {
    // The parked items stay as inactive children of their type's parent.
    for (auto& parked : cacheObjLists) parked.clear();
}

// Slots of `table`: 1 holds the entries, 2 an object whose drag component sets up scrolling, 3 the
// type of each entry, 4 forces the setup to run again.
void UIProgressiveCycleListView::InitData(const LuaTableRef& table) {
    msgInfoList = table.GetAt<LuaTableRef>(1);
    typeInfoList = table.GetAt<LuaTableRef>(3);
    // Also runs until a build has succeeded once. Later calls with slot 4 false keep the parked
    // items for reuse.
    if (table.GetAt<bool>(4) || !isCheck) {
        cacheObjLists.assign(static_cast<size_t>(cacheLists->Count()), {});
        Value dragObject = table.GetAt<Value>(2);
        if (auto* object = dragObject.As<SceneObject>()) SetUpDrag(*object);
    }
    Init(msgInfoList.Length());
}

void UIProgressiveCycleListView::Init(int count) {
    if (count < 0) return;
    UIScrollView* view = scrollView();
    UIPanel* clip = panel();
    cellHeight = 500;
    cellWidth = 100;
    const bool horizontal = view && view->canMoveHorizontally();
    const bool vertical = view && view->canMoveVertically();
    // z and w are 1 or 0 for the directions that scroll; OnMove multiplies its offsets by them.
    mPosParam = Vector4(500, 100, horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f);
    if (clip) {
        mCullX = clip->baseClipRegion().z;
        mCullY = clip->baseClipRegion().w;
    }
    // Horizontal wins when both directions scroll. A clip 450 wide with `preLoadSize` 2 gives 4.5
    // + 2, rounded up to 7; a vertical one 1200 high gives 2.4 + 2, rounded up to 5. With no
    // direction or no clip size, `mFitNumb` keeps its former value.
    if (horizontal && mCullX > 0) {
        mFitNumb = static_cast<int>(std::ceil(mCullX / 100 + static_cast<float>(preLoadSize)));
    } else if (vertical && mCullY > 0) {
        mFitNumb = static_cast<int>(std::ceil(mCullY / 500 + static_cast<float>(preLoadSize)));
    }
    if (modelObjLists->Count() == 0) return;
    isInit = true;
    mMaxCount = count;
    // The cap BuildItems puts on `mStartIndex`: 20 entries with 5 fitting and 2 preloaded give 17.
    mStartMaxIndex = count - mFitNumb + preLoadSize;
    ReSet(direction);
    if (view) {
        view->ResetPosition();
        // Exactly as many entries as fit still leaves this off.
        view->disableDragIfFits = count < mFitNumb;
    }
}

void UIProgressiveCycleListView::ReSet(bool forward) {
    if (!isInit) {
        Log::Warning("没有初始化");
        return;
    }
    try {
        UIPanel* clip = panel();
        // Handlers are off while items are replaced, so a clip move raised by the rebuild cannot
        // recycle from a half-built list. Clear drops every handler on the event, not just this
        // list's.
        if (clip) clip->onClipMove.Clear();
        DestroyShown();
        BuildItems(forward);
        isCheck = true;
        if (clip) {
            clip->onClipMove.Clear();
            clip->onClipMove.Add(this, &UIProgressiveCycleListView::OnMove);
        }
    } catch (const std::exception& e) {
        // A failed build is logged and not passed on. The items made so far stay, and OnMove is
        // not hooked up again.
        Log::Error("{}\n{}", className(), e.what());
    }
}

void UIProgressiveCycleListView::BuildItems(bool forward) {
    UIScrollView* view = scrollView();
    if (mFitNumb < mMaxCount) {
        mStartIndex = std::min(mStartIndex, mStartMaxIndex);
        if (forward) {
            for (int i = mStartIndex; i < mStartIndex + mFitNumb; ++i) {
                SceneObject* item = MakeItem(i);
                if (item && i >= mMaxCount) item->SetActive(false);
            }
        } else {
            // Backwards, `mStartIndex` counts from the end: 20 entries, 5 fitting and a start of 0
            // build 15 to 19. They are still made in ascending order, so the stack runs the same
            // way down.
            for (int i = std::max(0, mMaxCount - mStartIndex - mFitNumb); i < mMaxCount; ++i) {
                SceneObject* item = MakeItem(i);
                if (!item) continue;
                ApplyPositionOverride(*item, TypeOf(i));
                item->SetActive(true);
            }
        }
        // With entries left to fetch, the content must be free to move past the built items;
        // OnMove turns the restriction back on at either end of the data.
        if (view) view->restrictWithinPanel = false;
    } else {
        for (int i = 0; i < mMaxCount; ++i) MakeItem(i);
        if (view) view->restrictWithinPanel = true;
    }
    if (view) view->ResetPosition();
}

void UIProgressiveCycleListView::DestroyShown() {
    // Detached first, so code that runs while an item is being destroyed finds an empty list.
    // Parked items are not touched.
    std::vector<Handle<SceneObject>> shown = std::move(mItemList);
    mItemList.clear();
    for (auto& item : shown) {
        if (SceneObject* object = item.Get()) DestroyImmediate(object);
    }
}

int UIProgressiveCycleListView::TypeOf(int entry) const {
    // Entries count from 0, Lua tables from 1.
    return typeInfoList.GetAt<int>(entry + 1);
}

// Runs for new and reused items alike, so a script's InitWidget is called at every binding and
// must bear repetition.
void UIProgressiveCycleListView::Bind(SceneObject& item, int entry) {
    auto* proxy = item.GetComponent<LuaBehaviourProxy>();
    if (!proxy) return;
    LuaTableRef instance = proxy->luaObj();
    // A class without one of the two functions simply skips it.
    instance.CallMethod("InitWidget");
    instance.CallMethod("SetInfo", msgInfoList.GetAt<Value>(entry + 1), typeInfoList.GetAt<Value>(entry + 1));
}

// Returns an active, bound item placed at the end of the stack but not yet in `mItemList`: the
// caller must name it after its entry and list it, and may move it.
SceneObject* UIProgressiveCycleListView::FetchItem(int entry) {
    const int type = TypeOf(entry);
    if (type < 0 || type >= modelObjLists->Count() || !(*modelObjLists)[type]) {
        throw std::runtime_error(std::string(className()) + " on '" + sceneObject().name() + "': entry " +
                                 std::to_string(entry) + " has type " + std::to_string(type) +
                                 ", which has no template in modelObjLists");
    }
    // One store per type, because an item can only stand in for entries made from the same
    // template.
    if (cacheObjLists.size() < static_cast<size_t>(modelObjLists->Count())) {
        cacheObjLists.resize(static_cast<size_t>(modelObjLists->Count()));
    }
    auto& parked = cacheObjLists[static_cast<size_t>(type)];
    while (!parked.empty() && !parked.back().Get()) parked.pop_back();
    if (parked.empty()) {
        Ref<SceneObject> item = UIListBase::InstantiateUnder(*(*modelObjLists)[type], sceneObject());
        // Shown before it is bound: the copy of a template kept hidden in the window gets its
        // script only once it is active.
        item->SetActive(true);
        Bind(*item, entry);
        addObjToLast(item.Get());
        return item.Get();
    }
    SceneObject* item = parked.back().Get();
    parked.pop_back();
    item->SetActive(true);
    Bind(*item, entry);
    // The parked item sits under its type's parent, so this also brings it back under the list.
    SetObjToLast(item);
    return item;
}

// Fixes the coordinate across the scroll direction and keeps the stacked one: in a vertical list,
// (40, 0) for a type puts its items at x 40 and leaves y alone.
void UIProgressiveCycleListView::ApplyPositionOverride(SceneObject& item, int type) {
    if (!changePos || type < 0 || type >= changePos->Count()) return;
    const Vector2 fixed = (*changePos)[type];
    Transform& t = item.transform();
    Vector3 p = t.localPosition();
    UIScrollView* view = scrollView();
    if (view && view->canMoveVertically()) {
        p.x = fixed.x;
    } else {
        p.y = fixed.y;
    }
    t.SetLocalPosition(p);
}

SceneObject* UIProgressiveCycleListView::CreateOneItem(int index) {
    // Entries are the scripts' table; an index outside it shows nothing.
    if (index < 0 || msgInfoList.IsNull() || index >= msgInfoList.Length()) return nullptr;
    return MakeItem(index);
}

// Appends to `mItemList`, so callers must go in ascending order: OnMove takes the front and back
// as the two ends of the window.
SceneObject* UIProgressiveCycleListView::MakeItem(int index) {
    SceneObject* item = FetchItem(index);
    if (!item) return nullptr;
    ApplyPositionOverride(*item, TypeOf(index));
    item->SetName(std::to_string(index));
    item->transform().SetSiblingIndex(index);
    mItemList.emplace_back(item);
    return item;
}

// The type is looked up through the item's name, so park it while it still bears its own entry's
// number: "7" reads slot 8 of `typeInfoList`. Without a living parent for that type the item is
// only hidden, not stored for reuse.
void UIProgressiveCycleListView::Park(SceneObject& item) {
    const int type = TypeOf(IndexFromName(item));
    item.SetActive(false);
    if (type < 0 || type >= cacheLists->Count() || !Alive((*cacheLists)[type])) return;
    item.transform().SetParent(&(*cacheLists)[type]->transform(), false);
    if (cacheObjLists.size() <= static_cast<size_t>(type))
        cacheObjLists.resize(static_cast<size_t>(type) + 1);
    cacheObjLists[static_cast<size_t>(type)].emplace_back(&item);
}

void UIProgressiveCycleListView::UpdateOneData(int index, const LuaTableRef& entry) {
    // Only an entry the list holds is replaced: the scripts' table never grows a gap here.
    if (index < 1 || msgInfoList.IsNull() || index > msgInfoList.Length()) return;
    // Written before any item is looked up, so an entry that is not shown now gets the new data
    // when it is next bound.
    msgInfoList.SetAt(index, entry);
    const int position = index - 1;
    if (position < 0 || position >= Count()) return;
    SceneObject* item = mItemList[static_cast<size_t>(position)].Get();
    auto* proxy = item ? item->GetComponent<LuaBehaviourProxy>() : nullptr;
    // Only SetInfo is called and the type table is unchanged, so the new entry must suit the same
    // template.
    if (proxy) proxy->luaObj().CallMethod("SetInfo", entry, typeInfoList.GetAt<Value>(index));
}

void UIProgressiveCycleListView::AddChatItemToLast(const Value& entry, int type) {
    if (msgInfoList.IsNull() || msgInfoList.Length() == 0) {
        if (msgInfoList.IsNull()) msgInfoList = LuaTools::NewLuaTable();
        if (typeInfoList.IsNull()) typeInfoList = LuaTools::NewLuaTable();
        // Measures the clip and hooks up OnMove while there are no entries yet; the count is set
        // below.
        Init(0);
    }
    // The scripts' own tables grow: they see the new entry at once.
    const int n = msgInfoList.Length() + 1;
    msgInfoList.SetAt(n, entry);
    typeInfoList.SetAt(n, type);
    mMaxCount = n;
    // With 5 fitting, the fifth entry still gets an item; the sixth only enters the tables and is
    // left for OnMove to fetch.
    if (mFitNumb < n) return;
    // FetchItem reads type and data from the tables, so both must hold slot `n` by now.
    SceneObject* item = FetchItem(n - 1);
    item->SetName(std::to_string(n - 1));
    item->transform().SetSiblingIndex(n - 1);
    ApplyPositionOverride(*item, type);
    mItemList.emplace_back(item);
}

// Recycles at most one item per call: the end that is visible becomes the anchor, and the hidden
// one at the other end gives way to the anchor's next neighbour.
void UIProgressiveCycleListView::OnMove(UIPanel* clip) {
    std::erase_if(mItemList, [](const Handle<SceneObject>& h) { return !h.Get(); });
    if (!isCheck || mItemList.size() < 2 || !clip) return;
    SceneObject& first = *mItemList.front();
    SceneObject& last = *mItemList.back();
    auto widgetOf = [](SceneObject& item) -> UIWidget& {
        auto* widget = item.GetComponent<UIWidget>();
        // An item without a widget gets one so that its overlap can be measured.
        return widget ? *widget : item.AddComponent<UIWidget>();
    };
    const bool firstVisible = OverlapsWindow(*clip, widgetOf(first));
    const bool lastVisible = OverlapsWindow(*clip, widgetOf(last));
    // Both visible means nothing is spare; both hidden leaves no visible end to build on.
    if (firstVisible == lastVisible) return;
    bool anchorIsFirst = firstVisible;
    float sign = firstVisible ? 1.0f : -1.0f;
    if (cellHeight <= 0) {
        anchorIsFirst = !anchorIsFirst;
        sign = -sign;
    }
    SceneObject& anchor = anchorIsFirst ? first : last;
    SceneObject& victim = anchorIsFirst ? last : first;
    const int b = IndexFromName(anchor), a = IndexFromName(victim);
    UIScrollView* view = scrollView();
    // The anchor is the first or last entry, or its name holds no number: nothing lies beyond it,
    // so the content is held to the panel again.
    if (b <= 0 || b >= mMaxCount - 1) {
        if (view) view->restrictWithinPanel = true;
        return;
    }
    if (view) view->restrictWithinPanel = false;
    // With 5 to 9 shown and only 5 in view, the anchor is 5 and the victim 9, so entry 4 is added;
    // with only 9 in view, entry 10 is.
    const int n = b < a ? b - 1 : b + 1;
    // Fetched before the victim is parked, so the victim is not the item reused here. The stack
    // position it receives is overwritten below.
    SceneObject* added = FetchItem(n);
    const UIWidget* addedWidget = added->GetComponent<UIWidget>();
    const UIWidget* anchorWidget = anchor.GetComponent<UIWidget>();
    const float vertical = mPosParam.w, horizontal = mPosParam.z;
    Vector3 offset;
    if (!addedWidget || !anchorWidget) {
        const int at = anchorIsFirst ? 0 : Count() - 1;
        Log::Warning("<color=#ffff00ff>widget is null</color>\n,targetIndex:{}", at);
        offset = horizontal > 0 && vertical == 0 ? Vector3(500 * sign, 0, 0)
                                                 : Vector3(0, 100 * sign * vertical, 0);
    } else if (vertical > 0) {
        // Going up, the step is the new item's own height; going down, the anchor's. With pivots
        // at the top, a 60 high item above an anchor at -400 goes to -340, and one below an 80
        // high anchor at -700 goes to -780.
        const float size = static_cast<float>(b < a ? addedWidget->height() : anchorWidget->height());
        offset = Vector3(0, size * sign * vertical, 0);
    } else {
        // Horizontal lists stack downwards too; only items after the anchor move along x.
        offset =
            b < a ? Vector3() : Vector3(static_cast<float>(anchorWidget->width()) * sign * horizontal, 0, 0);
    }
    const Vector3 base = anchor.transform().localPosition();
    added->transform().SetLocalPosition(cellHeight > 0 ? base + offset : base - offset);
    // The position just set has overwritten the fixed coordinate, so it is applied again.
    ApplyPositionOverride(*added, TypeOf(n));
    Park(victim);
    std::erase_if(mItemList, [&](const Handle<SceneObject>& h) { return h.Get() == &victim; });
    // Added at the anchor's end, which keeps `mItemList` in ascending entry order for the next
    // move.
    if (anchorIsFirst) {
        mItemList.insert(mItemList.begin(), Handle<SceneObject>(added));
    } else {
        mItemList.emplace_back(added);
    }
    added->SetName(std::to_string(n));
    added->SetActive(true);
}

// `selectedIndex` counts from 1 among the items shown, not among all entries.
void UIProgressiveCycleListView::RepositionFunc(bool active, int selectedIndex, int scrollViewHeight,
                                                int itemHeight) {
    m_width = m_height = 0;
    float lift = 0;
    if (active && selectedIndex - 1 >= 0 && selectedIndex - 1 < Count()) {
        if (SceneObject* selected = mItemList[static_cast<size_t>(selectedIndex - 1)].Get()) {
            // Read before the restack moves the item. At y -450 with `itemHeight` 100, s is 550;
            // in a view 400 high the stack rises by 150 to bring the selected item's end into
            // view.
            const float s =
                std::fabs(selected->transform().localPosition().y) + static_cast<float>(itemHeight);
            if (s > static_cast<float>(scrollViewHeight)) lift = s - static_cast<float>(scrollViewHeight);
        }
    }
    if (mItemList.empty() || !mItemList.front().Get()) return;
    const int first = IndexFromName(*mItemList.front());
    // The restack starts at height 0, so room is left for the entries above the first shown one,
    // each taken as `itemHeight` high: first 3, height 100 and lift 150 give -150.
    const float shift = lift - static_cast<float>(first) * static_cast<float>(itemHeight);
    for (const Handle<SceneObject>& item : mItemList) {
        if (SceneObject* object = item.Get()) Place(*object, Placing::Restack, shift);
    }
}

// Shown items are destroyed, not cached, so the returned list holds only what was in it before.
// The tables stay, and the next ReSet hooks OnMove up again.
Ref<ObjectList> UIProgressiveCycleListView::ClearAll() {
    DestroyShown();
    m_width = m_height = 0;
    if (UIPanel* clip = panel()) clip->onClipMove.Clear();
    needClearCache = true;
    return cacheList;
}

}  // namespace mavo
