#pragma once
// `DragSceneAndNameplate`: numbered points of a 3D scene shown in a screen, each with a
// looping effect and (for main points) a pooled nameplate projected onto the UI; a vertical
// drag moves every point along the scene's depth axis within limits. Points outside their
// depth band park their effect and nameplate.

#include <deque>
#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;

class DragSceneAndNameplate final : public Behaviour {
public:
    Handle<SceneObject> uiItemPrefab;
    Vector2 uiOffSet;
    float topLimit = -15;
    float bottomLimit = 15;
    float extraTopLimit = -15;
    float extraBottomLimit = 15;
    float topDragLimitZ = -999;
    float bottomDragLimitZ = 999;
    float dragSpeed = 0.001f;
    Handle<SceneObject> effParent;
    std::map<int32_t, int32_t> effDataDic;
    std::map<int32_t, Vector3> effPosDic;
    std::map<int32_t, int32_t> extraEffDataDic;
    std::map<int32_t, Vector3> extraEffPosDic;
    std::map<int32_t, std::deque<Handle<SceneObject>>> unUseEffGOPool;
    std::map<int32_t, std::map<int32_t, Handle<SceneObject>>> useEffGOPool;
    std::deque<Handle<SceneObject>> unUseUIItemPool;
    std::map<int32_t, Handle<SceneObject>> useUIItemPool;
    std::map<int32_t, int32_t> effLayerDic;
    Vector3 preMousePos;
    bool isDragging = false;
    bool isCanDrag = false;

    void SetIsCanDrag(bool value) { isCanDrag = value; }
    bool GetIsCanDrag() const { return isCanDrag; }
    void SetEffParent(SceneObject* parent);
    void InitEffPos(int32_t point, float x, float y, float z) { effPosDic[point] = Vector3(x, y, z); }
    void SetEffDataDic(int32_t point, int32_t effId) { effDataDic[point] = effId; }
    void InitExtraEffPos(int32_t point, float x, float y, float z) { extraEffPosDic[point] = Vector3(x, y, z); }
    void SetExtraEffDataDic(int32_t point, int32_t effId) { extraEffDataDic[point] = effId; }
    void SetEffLayerDic(int32_t effId, int32_t layer) { effLayerDic[effId] = layer; }
    void UpdateSceneAndUI(float dx, float dy, float dz);
    void ClearAll();
    /// True when the world position is in front of the main camera and strictly inside its view.
    static bool IsInScreen(Vector3 worldPos);
    /// The positioning object "posHelpGO" under `effParent`, made on first use.
    SceneObject* posHelpGO();

    void Update() override;
    void OnDestroy() override;

private:
    Vector3 MovePoint(Vector3 pos, float dy);
    void DragStep(Vector3 delta);
    SceneObject* GetEffect(int32_t effId, int32_t point);
    void ParkEffect(int32_t effId, int32_t point);
    SceneObject* GetNameplate(int32_t point);
    void ParkNameplate(int32_t point);

    Handle<SceneObject> _posHelpGO;
};

}  // namespace mavo
