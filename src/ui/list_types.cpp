// The lists, drag and drop, the page strip and pull to refresh as the scripts and the view
// templates see them. The list kinds share their members through the binders below.

#include "ui/list_types.h"

#include "platform/engine/scene_object.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_dict_list_view.h"
#include "ui/ui_diff_size_list_view.h"
#include "ui/ui_drag_drop_item_change.h"
#include "ui/ui_drag_page.h"
#include "ui/ui_drag_refresh.h"
#include "ui/ui_item_render.h"
#include "ui/ui_list_item_roller.h"
#include "ui/ui_list_view.h"
#include "ui/ui_progressive_list_view.h"

namespace mavo {

namespace {

// What every virtualised list shows the scripts: its template, data and scroll view.
template <class Builder>
Builder& BindListBase(Builder& b) {
    using B = UIListBase;
    // The member pointers name UIListBase but are bound on the builder of the concrete list, so
    // one function serves several list types. Returning the builder lets the caller chain further
    // members. The quoted names are what scripts and templates use, so they must stay even when a
    // C++ member is renamed.
    return b.Field("itemPrefab", &B::itemPrefab)
        .Field("dataList", &B::dataList)
        .Field("mScrollView", &B::mScrollView)
        .Field("mPanel", &B::mPanel)
        .Field("content", &B::content)
        .Field("pressObj", &B::pressObj)
        .Field("isDraging", &B::isDraging)
        .Method("DelayDragEnabled", &B::DelayDragEnabled);
}

// The pooled lists' data operations and views.
template <class Builder>
Builder& BindPooled(Builder& b) {
    using B = UIPooledList;
    // Runs the base binder on the same builder first, so a pooled list gets the 8 entries from
    // there plus the 10 below.
    BindListBase(b);
    return b.Field("isInvalid", &B::isInvalid)
        .Method("AddData", &B::AddData)
        .Method("InsertData", &B::InsertData)
        .Method("UpdateDataAt", &B::UpdateDataAt)
        .Method("RemoveDataAt", &B::RemoveDataAt)
        .Method("ClearAll", &B::ClearAll)
        .Method("ClearAllCurItems", &B::ClearAllCurItems)
        .Method("UpdateDataList", &B::UpdateDataList)
        .Method("Invalidate", &B::Invalidate)
        .Method("UpdateNow", &B::UpdateNow);
}

// The equal-cell lists: cell geometry and selection.
template <class Builder>
Builder& BindFixedCells(Builder& b) {
    using B = UIFixedCellList;
    // With the 18 entries from BindPooled and the 18 bound here, a list of equal cells starts out
    // with 36 names. `selectedIndex` is a property with a setter, so a write from a script runs
    // SetSelectedIndex and is not a bare store; `selectedData` has a getter only.
    BindPooled(b);
    return b.Field("layout", &B::layout)
        .Field("onChange", &B::onChange)
        .Field("itemHeight", &B::itemHeight)
        .Field("itemWidth", &B::itemWidth)
        .Field("colMax", &B::colMax)
        .Field("canSelected", &B::canSelected)
        .Field("canRepeatSelected", &B::canRepeatSelected)
        .Field("fnOnCreateItem", &B::fnOnCreateItem)
        .Field("itemOffset", &B::itemOffset)
        .Property("selectedIndex", &B::selectedIndex, &B::SetSelectedIndex)
        .Property("selectedData", &B::selectedData)
        .Method("Init", &B::Init)
        .Method("RemoveData", &B::RemoveData)
        .Method("SortData", &B::SortData)
        .Method("OpenRepeatSelect", &B::OpenRepeatSelect)
        .Method("UpdateSelectedNode", &B::UpdateSelectedNode)
        .Method("GetItemRenderByInx", &B::GetItemRenderByInx)
        .Method("GetLastRender", &B::GetLastRender);
}

// Both lists here are registered with Behaviour as their base and not with UIFixedCellList, so the
// shared members are bound again for each of them through BindFixedCells. A member added to the
// shared C++ class also needs a line in a binder before scripts can use it.
void RegisterFixedCellLists(Types& types) {
    // Scripts see the quoted names while the values come from the C++ enumerators, so reordering
    // the enum needs no change here.
    types.Enum<UIListViewLayout>("UIListViewLayout", {{"Vertical", UIListViewLayout::Vertical},
                                                      {"Horizontal", UIListViewLayout::Horizontal},
                                                      {"Grid", UIListViewLayout::Grid}});
    types.Class<UIListView_DragScrollView, UIDragScrollView>("UIListView_DragScrollView").Constructor<>();

    auto list = types.Class<UIListView, Behaviour>("UIListView");
    list.Constructor<>();
    // UIListView ends up with 41 names: 36 from the binder and 5 of its own. `current` is static,
    // so it is reached through the type and not through one list.
    BindFixedCells(list)
        .StaticField("current", &UIListView::current)
        .Field("isCol", &UIListView::isCol)
        .Property("isFirstTime", &UIListView::isFirstTime)
        .Method("ShowAllAddEffect", &UIListView::ShowAllAddEffect)
        .Method("RemoveNodeByInx", &UIListView::RemoveNodeByInx);

    auto custom = types.Class<UICustomScrollView, Behaviour>("UICustomScrollView");
    custom.Constructor<>();
    // The same 36 shared names as on UIListView come first, then 5 bound for this view, so an edit
    // in BindFixedCells shows in both classes.
    BindFixedCells(custom)
        .StaticField("current", &UICustomScrollView::current)
        .Field("renderCallBack", &UICustomScrollView::renderCallBack)
        .Field("onMove", &UICustomScrollView::onMove)
        .Field("currentShows", &UICustomScrollView::currentShows)
        .Method("updateView", &UICustomScrollView::updateView);
    // A callback type that takes two values and returns an int, the usual shape of a sort
    // comparison.
    types.Delegate<int(Value, Value)>("Comparison_object");
}

void RegisterSizedLists(Types& types) {
    auto dict = types.Class<UIDictListView, Behaviour>("UIDictListView");
    dict.Constructor<>();
    // Starts from BindListBase and not from BindPooled, so names such as UpdateDataAt,
    // RemoveDataAt and Invalidate are not bound for this list. AddData, InsertData, ClearAll and
    // UpdateNow have the same names as on the pooled lists but are bound separately here.
    BindListBase(dict)
        .Field("layout", &UIDictListView::layout)
        .Field("spacing", &UIDictListView::spacing)
        .Field("bBackLoad", &UIDictListView::bBackLoad)
        .Field("isCheackBackLoad", &UIDictListView::isCheackBackLoad)
        .Field("svLastPos", &UIDictListView::svLastPos)
        .Property("itemRender", &UIDictListView::itemRender)
        .Method("Init", &UIDictListView::Init)
        .Method("AddData", &UIDictListView::AddData)
        .Method("InsertData", &UIDictListView::InsertData)
        .Method("ClearAll", &UIDictListView::ClearAll)
        .Method("UpdateNow", &UIDictListView::UpdateNow)
        .Method("CheckBackLoad", &UIDictListView::CheckBackLoad)
        .Method("AutoContentPivot", &UIDictListView::AutoContentPivot);

    auto diff = types.Class<UIDiffSizeListView, Behaviour>("UIDiffSizeListView");
    diff.Constructor<>();
    // Stops at BindPooled: scripts get the shared data operations but none of the cell sizes or
    // selection members of BindFixedCells. `layout` and `Init`, which that binder would have
    // brought, are therefore bound here.
    BindPooled(diff)
        .Field("layout", &UIDiffSizeListView::layout)
        .Field("spacing", &UIDiffSizeListView::spacing)
        .Property("itemRender", &UIDiffSizeListView::itemRender)
        .Method("Init", &UIDiffSizeListView::Init)
        .Method("JumpTo", &UIDiffSizeListView::JumpTo)
        .Method("JumpToTop", &UIDiffSizeListView::JumpToTop)
        .Method("JumpToBottom", &UIDiffSizeListView::JumpToBottom)
        .Method("ShowAllAddEffect", &UIDiffSizeListView::ShowAllAddEffect);
}

// The progressive lists do not go through BindListBase, so `itemPrefab`, `dataList` and the rest
// of that set are not bound for them. Writes to `cache_pool` run SetCachePool, while `width` and
// `height` have getters only and cannot be assigned by a script.
template <class Builder>
Builder& BindProgressive(Builder& b) {
    using B = UIProgressiveListBase;
    return b.Field("cacheList", &B::cacheList)
        .Field("auto_destroy", &B::auto_destroy)
        .Field("dragView", &B::dragView)
        .Property("cache_pool", &B::cache_pool, &B::SetCachePool)
        .Property("width", &B::width)
        .Property("height", &B::height)
        .Method("addObjToLast", &B::addObjToLast)
        .Method("clearCache", &B::clearCache);
}

void RegisterProgressiveLists(Types& types) {
    auto list = types.Class<UIProgressiveListView, Behaviour>("UIProgressiveListView");
    list.Constructor<>();
    // The braces after Reposition hold the default for its argument: a script call without one
    // passes true. Count and ClearAll are bound per class, as the shared binder does not include
    // them.
    BindProgressive(list)
        .Property("Count", &UIProgressiveListView::Count)
        .Method("addObjToFirst", &UIProgressiveListView::addObjToFirst)
        .Method("addPrefabToLast", &UIProgressiveListView::addPrefabToLast)
        .Method("removeGameObject", &UIProgressiveListView::removeGameObject)
        .Method("removeFromHead", &UIProgressiveListView::removeFromHead)
        .Method("removeFromLast", &UIProgressiveListView::removeFromLast)
        .Method("Reposition", &UIProgressiveListView::Reposition, {Value(true)})
        .Method("ClearAll", &UIProgressiveListView::ClearAll);

    using C = UIProgressiveCycleListView;
    // Registered beside UIProgressiveListView and not as derived from it, since both name
    // Behaviour as their base. Names such as `addObjToFirst` and `removeFromHead` are therefore
    // not bound for the cycle list.
    auto cycle = types.Class<C, Behaviour>("UIProgressiveCycleListView");
    cycle.Constructor<>();
    BindProgressive(cycle)
        .Property("Count", &C::Count)
        .Field("direction", &C::direction)
        .Field("cacheLists", &C::cacheLists)
        .Field("modelObjLists", &C::modelObjLists)
        .Field("changePos", &C::changePos)
        .Field("preLoadSize", &C::preLoadSize)
        .Field("mFitNumb", &C::mFitNumb)
        .Field("mMaxCount", &C::mMaxCount)
        .Field("mStartIndex", &C::mStartIndex)
        .Field("mStartMaxIndex", &C::mStartMaxIndex)
        .Method("InitData", &C::InitData)
        .Method("Init", &C::Init)
        .Method("SetObjToLast", &C::SetObjToLast)
        .Method("CreateOneItem", &C::CreateOneItem)
        .Method("UpdateOneData", &C::UpdateOneData)
        .Method("AddChatItemToLast", &C::AddChatItemToLast)
        .Method("SetToDirectionInfo", &C::SetToDirectionInfo)
        .Method("SetMaxCount", &C::SetMaxCount)
        .Method("SetMaxStartIndex", &C::SetMaxStartIndex)
        .Method("RepositionFunc", &C::RepositionFunc)
        .Method("ClearAll", &C::ClearAll);
}

void RegisterDragging(Types& types) {
    using D = UIIDragDropItemChange;
    // The declared base is UIDragDropItem here, not Behaviour. Scripts and templates must spell
    // the name with its double I, and `Index` can be read but not set.
    types.Class<D, UIDragDropItem>("UIIDragDropItemChange")
        .Constructor<>()
        .Field("itemName", &D::itemName)
        .Field("cellName", &D::cellName)
        .Field("luaClassName", &D::luaClassName)
        .Field("luaObj", &D::luaObj)
        .Property("Index", &D::Index)
        .Method("Change", &D::Change)
        .Method("DragDropRelease", &D::DragDropRelease)
        .Method("ChangeDepth", &D::ChangeDepth);
    types.Class<UIDragDropRichItem, Behaviour>("UIDragDropRichItem")
        .Constructor<>()
        .Field("uiDragDropItemChange", &UIDragDropRichItem::uiDragDropItemChange)
        .Field("boxCollider", &UIDragDropRichItem::boxCollider);

    // `currentIndex`, `isDrag` and the other state are plain fields, so a script that writes one
    // only stores the value; no code of the strip runs at that moment.
    types.Class<UIDragPage, Behaviour>("UIDragPage")
        .Constructor<>()
        .StaticField("current", &UIDragPage::current)
        .Field("onChange", &UIDragPage::onChange)
        .Field("adTextures", &UIDragPage::adTextures)
        .Field("currentIndex", &UIDragPage::currentIndex)
        .Field("delayTime", &UIDragPage::delayTime)
        .Field("moveDuration", &UIDragPage::moveDuration)
        .Field("spacingPos", &UIDragPage::spacingPos)
        .Field("EffortsFlip", &UIDragPage::EffortsFlip)
        .Field("autoSwitch", &UIDragPage::autoSwitch)
        .Field("timer", &UIDragPage::timer)
        .Field("isDrag", &UIDragPage::isDrag)
        .Field("nowLocation", &UIDragPage::nowLocation)
        .Field("isSpringMove", &UIDragPage::isSpringMove)
        .Field("mScrollView", &UIDragPage::mScrollView)
        .Method("AddTexture", &UIDragPage::AddTexture)
        .Method("ClearTexture", &UIDragPage::ClearTexture);

    // The dot in the name mirrors the nesting of DragMode inside UIDragRefresh. The enum is
    // registered ahead of the class that has the `dragMode` field.
    types.Enum<UIDragRefresh::DragMode>("UIDragRefresh.DragMode",
                                        {{"Top", UIDragRefresh::DragMode::Top}, {"Bottom", UIDragRefresh::DragMode::Bottom}});
    types.Class<UIDragRefresh, Behaviour>("UIDragRefresh")
        .Constructor<>()
        .Field("fnOnRefresh", &UIDragRefresh::fnOnRefresh)
        .Field("dragMode", &UIDragRefresh::dragMode)
        .Method("CallRefresh", &UIDragRefresh::CallRefresh);

    // Placed by view templates only; the scripts do not reach it.
    using R = UIListItemRoller;
    types.Class<R, Behaviour>("UIListItemRoller")
        .Constructor<>()
        .Field("isScaleRoller", &R::isScaleRoller)
        .Field("isRotateRoller", &R::isRotateRoller)
        .Field("maxScale", &R::maxScale)
        .Field("minScale", &R::minScale)
        .Field("offset", &R::offset)
        .Field("rotateAngle", &R::rotateAngle)
        .Field("scrollView", &R::scrollView)
        .Field("uiWidget", &R::uiWidget)
        .Field("parentPanel", &R::parentPanel)
        .Field("itemLabel", &R::itemLabel);
}

}  // namespace

// Adds script names to UIItemRender through Extend, which here gives neither a base nor a
// constructor, and then registers the four groups of widgets. In Lua `__index` is also a metatable
// key; here it is the script name of the C++ member `index`, so the two spellings must not be
// mixed up.
void RegisterUiListTypes(Types& types) {
    // The item render's index and script reference, under the names the item classes use.
    types.Extend<UIItemRender>()
        .Field("__index", &UIItemRender::index)
        .Field("root", &UIItemRender::root)
        .Method("getDataByName", &UIItemRender::getDataByName);
    RegisterFixedCellLists(types);
    RegisterSizedLists(types);
    RegisterProgressiveLists(types);
    RegisterDragging(types);
}

}  // namespace mavo
