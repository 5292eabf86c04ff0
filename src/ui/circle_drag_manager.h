#pragma once
// `CircleDragManager`: a ring carousel of fixed card slots turned by horizontal drags. Card i
// stands in slot (i - selection) mod n, so the selected card takes the slot where card 0
// stood at set-up. A drag previews the move, a release snaps on or springs back, and after
// each move further drags wait out a short lock.

#include <cmath>
#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;
class Transform;
class TweenPosition;
class UISprite;
class UIWidget;

struct CircleDragData {
    int32_t index = 0;
    float defaultScaleValue = 1;
    Vector3 defaultPos;
};

class CircleDragManager : public Behaviour {
public:
    Handle<SceneObject> GoDrag;
    std::vector<CircleDragData> dragDataList;
    std::vector<Handle<SceneObject>> goList;
    std::vector<Handle<SceneObject>> goChildList;
    std::vector<Handle<UIWidget>> goWidgetList;
    std::vector<float> arryScale;
    std::map<int32_t, Handle<Transform>> effectTransDic;
    Vector2 dragOffset;
    float changePosTime = 0.1f;
    float currentTime = 0;
    bool beginChangePos = false;
    bool beginChangeNextPos = false;
    float currentNextTime = 0;
    float changeNextPosTime = 0.3f;
    float slidingDistanve = 80;
    uint32_t delayKey = 0;

    /// Entry 1 of the table: the slot scales, put before any given earlier.
    void InitCircleDragManagerData(const LuaTableRef& luaTabel);
    /// The cards in order (entries 1..n); they keep their current places as the slots.
    void InitCircleDragManager(const LuaTableRef& luaTabel, int selectIndex);
    void DragSelectIndex(int selectIndex);
    void OnClearCircleDragManagerData();
    void DragLeft();
    void DragRight();
    /// Sets the drag source and takes over its drag handlers.
    void SetGoDrag(SceneObject* value);

    int32_t CurSelectIndex() const { return curSelectIndex; }
    void SetCurSelectIndex(int32_t value);
    int32_t CurSelectNextIndex() const { return curSelectNextIndex; }
    void SetCurSelectNextIndex(int32_t value);

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    // The drag handlers of `GoDrag`.
    void OnDrag(SceneObject* go, Vector2 delta);
    void OnDragStart(SceneObject* go);
    void OnDragEnd(SceneObject* go);

private:
    int count() const { return static_cast<int>(goList.size()); }
    int Slot(int i, int selection);
    void Snap(bool leftwards);
    void SpringBack();
    TweenPosition& MoveToSlot(int i, SceneObject& card);
    void Preview(bool leftwards, float fraction);
    void HandleRelease();
    void CancelRelease();
    UISprite* PanelSprite(int i) const;
    int32_t curSelectIndex = 0;
    int32_t curSelectNextIndex = 0;
};

}  // namespace mavo
