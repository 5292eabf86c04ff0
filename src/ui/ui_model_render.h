#pragma once
// Models drawn in a panel: `UIModelRenderBase` keeps a hero or effect model under the widget,
// scaled to UI units, with its materials inside the render-queue band of its filter draw
// call; `UIModelRender` builds the wanted model when enabled and turns it when dragged.

#include <string>
#include <vector>

#include "platform/graphics/material.h"
#include "platform/toolkit/ui_event_handler.h"
#include "platform/toolkit/ui_filter_dc_widget.h"
#include "ui/ui_model_data.h"

namespace mavo {

class RecordList;
class SceneObject;

class UIModelRenderBase : public UIFilterDCWidget {
public:
    Ref<UIModelData> currRenderModel = Make<UIModelData>();
    Handle<SceneObject> m_avatarRoot;
    int32_t m_oldRenderQ = 0;
    std::vector<Ref<Material>> m_listMat;
    std::vector<int32_t> m_listRenderQueSort;

    /// The child "avatar_render" the models stand under, made on first use.
    SceneObject& avatarRoot();
    void RenderNpc(UIModelData& d, RenderModelInfo& info);
    void RenderEffect(UIModelData& d, RenderModelInfo& info);
    void DestroyRender();
    void ResetCache();
    void CacheMatRenderQue();
    void UpdateEffRenderQue();
    void DragModel(Vector3 delta);
    void PlayAction(const std::string& action);
    void PlayDefaultAction(const std::string& action);
    void SetScale(float scale);
    void SetRotation(Vector3 angle);
    void SetKeyword(const std::string& keyword, bool state);

protected:
    AvatarControlUI* hero() const { return currRenderModel->m_uiAvatar.Get(); }
};

class UIModelRender final : public UIModelRenderBase, public UIEventHandler {
public:
    Ref<UIModelData> m_data = Make<UIModelData>();
    Ref<RenderModelInfo> m_renderInfo = Make<RenderModelInfo>();
    std::string clickAction = "None";
    bool m_canDrag = false;
    ModelSpin spin;

    void RenderNpc(int32_t npcId, float modelScale, const std::string& action);
    void RenderEffect(const std::string& effectName, float modelScale);
    void RenderEffectById(int32_t effectId, float modelScale);
    void ClearModel();
    void SetDragState(bool canDrag) { m_canDrag = canDrag; }
    void SetModelLocalPosition(Vector3 renderPos);
    Vector3 angle() const { return m_data->m_angle; }
    void SetAngle(Vector3 angle);
    void ParseAndSaveCameraAdjustData(const RecordList* list, float modelScala);
    void RenderData();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void AfterUpdate() override;
    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
};

}  // namespace mavo
