#pragma once
// Lists that stack whole item objects into one column, each as tall as its own widget.
//
// `UIProgressiveListView` stacks objects the scripts hand over and returns removed ones
// through a cache that lives one frame, so the scripts can reuse them; what nobody takes
// back is destroyed on the next frame. `UIProgressiveCycleListView` recycles typed items
// whose data lives in the scripts' own tables (entries and types, indexed from 1).

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"
#include "ui/ui_list_view.h"

namespace mavo {

class SceneObject;
class UIWidget;

using ObjectList = List<Ref<SceneObject>>;

class UIProgressiveListBase : public Behaviour {
public:
    /// Removed objects waiting to be taken back this frame; shared live with the scripts.
    Ref<ObjectList> cacheList = Make<ObjectList>();
    float m_width = 0;
    float m_height = 0;
    Handle<UIListView_DragScrollView> dragView;
    bool auto_destroy = true;
    Vector4 helpVec4;
    bool needClearCache = false;

    float width() const { return std::fabs(m_width); }
    float height() const { return std::fabs(m_height); }
    /// The object under which cached objects wait (made on first use).
    SceneObject* cache_pool();
    void SetCachePool(SceneObject* pool);
    /// Places `object` at the bottom of the stack; false (with the log) when it has no widget.
    bool addObjToLast(SceneObject* object);
    /// Places without the drag set-up and without adding to any list.
    bool SetObjToLast(SceneObject* object);
    /// Destroys (when asked and allowed) the cached objects still under the pool, then empties it.
    void clearCache(bool destroy);

    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

protected:
    virtual const char* className() const = 0;
    /// The warning that refuses an item without a widget.
    virtual const char* notWidgetLog() const = 0;
    /// The error of a list whose items scroll a view that neither it nor its parent has.
    virtual const char* noScrollViewError() const = 0;
    /// After the object is placed by `addObjToLast`.
    virtual void OnPlaced(SceneObject& object) {}
    virtual void OnCacheCleared() {}
    enum class Placing { WithDrag, WithoutDrag, Restack };
    /// Puts `object` at the bottom of the stack (`lift` added to its y) and grows the running
    /// size; a restack only moves it. False, with the class's log line, without a widget.
    bool Place(SceneObject& object, Placing how, float lift = 0);
    /// Shares the list's scroll view with an item that carries the list drag component.
    void SetUpDrag(SceneObject& object);
    void ParkCacheUnderPool();
    Handle<SceneObject> cachePool_;
};

class UIProgressiveListView : public UIProgressiveListBase {
public:
    /// The stacked objects from top to bottom.
    std::vector<Handle<SceneObject>> showList;
    int Count() const { return static_cast<int>(showList.size()); }

    void addObjToFirst(SceneObject* object);
    SceneObject* addPrefabToLast(const Ref<Object>& prefab);
    SceneObject* removeGameObject(SceneObject* object);
    Ref<ObjectList> removeFromHead(int number);
    Ref<ObjectList> removeFromLast(int number);
    /// Restacks, then (unless told not to) resets the scroll view.
    void Reposition(bool iSScrollViewRepos = true);
    Ref<ObjectList> ClearAll();

protected:
    const char* className() const override { return "UIProgressiveListView"; }
    const char* notWidgetLog() const override {
        return "The Item add to UIProgressiveListView not contain UIWidget or UIWidget‘s successor";
    }
    const char* noScrollViewError() const override {
        return "[UIProgressiveListView::addObjToList()] Not find UIListView_DragScrollView form self and "
               "parent !";
    }
    void OnPlaced(SceneObject& object) override;

private:
    Ref<ObjectList> RemoveFromEnd(int number, bool head);
};

class UIProgressiveCycleListView : public UIProgressiveListBase {
public:
    std::vector<Handle<SceneObject>> mItemList;
    int cellHeight = 0;
    int cellWidth = 0;
    int mMaxCount = 0;
    int mStartMaxIndex = 0;
    bool isCheck = false;
    Vector4 mPosParam;
    float mCullX = 0, mCullY = 0;
    int mFitNumb = 0;
    bool isInit = false;
    bool direction = true;
    /// One parent per entry type, under which parked items of that type wait.
    Ref<ObjectList> cacheLists = Make<ObjectList>();
    std::vector<std::vector<Handle<SceneObject>>> cacheObjLists;
    /// One item template per entry type (template assets or scene objects).
    Ref<List<Ref<Object>>> modelObjLists = Make<List<Ref<Object>>>();
    /// Fixed x (vertical lists) or y (horizontal) per entry type; may be null.
    Ref<List<Vector2>> changePos;
    LuaTableRef msgInfoList;
    LuaTableRef typeInfoList;
    int mStartIndex = 0;
    int preLoadSize = 4;

    int Count() const { return static_cast<int>(mItemList.size()); }

    void InitData(const LuaTableRef& table);
    void Init(int count);
    /// Shows entry `index` (from 0) at the bottom; null for an index outside the entries.
    SceneObject* CreateOneItem(int index);
    void UpdateOneData(int index, const LuaTableRef& entry);
    void AddChatItemToLast(const Value& entry, int type);
    void SetToDirectionInfo(bool forward) { ReSet(forward); }
    void SetMaxCount(int count) { mMaxCount = count; }
    void SetMaxStartIndex(int index) { mStartMaxIndex = index; }
    void RepositionFunc(bool active, int selectedIndex, int scrollViewHeight, int itemHeight);
    Ref<ObjectList> ClearAll();
    void ReSet(bool forward);

protected:
    const char* className() const override { return "UIProgressiveCycleListView"; }
    const char* notWidgetLog() const override {
        return "The Item add to UIProgressiveCycleListView not contain UIWidget or UIWidget‘s successor";
    }
    const char* noScrollViewError() const override {
        return "[UIProgressiveCycleListView::addObjToList()] Not find UIListView_DragScrollView form self "
               "and parent !";
    }
    void OnCacheCleared() override;

private:
    UIScrollView* scrollView() const;
    UIPanel* panel() const;
    int TypeOf(int entry) const;
    SceneObject* FetchItem(int entry);
    SceneObject* MakeItem(int index);
    void Bind(SceneObject& item, int entry);
    void ApplyPositionOverride(SceneObject& item, int type);
    void Park(SceneObject& item);
    void OnMove(UIPanel* panel);
    void DestroyShown();
    void BuildItems(bool forward);
};

}  // namespace mavo
