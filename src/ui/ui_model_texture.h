#pragma once
// `UIModelTexture`: a texture widget that shows a hero or effect model rendered off screen by
// `UIModelUtil` into its own texture, optionally over the part of a sprite or texture that lies
// behind it, and turns the model when dragged.

#include <string>

#include "platform/toolkit/ui_event_handler.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_model_data.h"

namespace mavo {

class RecordList;

class UIModelTexture final : public UITexture, public UIEventHandler {
public:
    static constexpr float CAMERA_STARE_POS_Z = 10;
    static constexpr float CAMERA_DEFAULT_SIZE = 1.55f;
    static inline const Vector3 MODEL_DEFAULT_POS{0, 1.23f, 10};

    Ref<UIModelData> m_data = Make<UIModelData>();
    Ref<RenderInfo> m_renderInfo = Make<RenderInfo>();
    std::string clickAction = "None";
    Ref<RenderTexture> m_renderTex;
    bool m_isSaveInitTex = false;
    Ref<UIBitmap> m_initTexture;
    Handle<UISprite> m_blendSprite;
    Handle<UITexture> m_refBlendTexture;
    bool m_canDrag = false;
    ModelSpin spin;

    /// The instance id of the widget's object, taken on first use.
    int64_t instId();
    void RenderNpc(int32_t npcId, float cameraSize, const std::string& action);
    void RenderEffect(const std::string& effectName, float cameraSize);
    void RenderEffectById(int32_t effectId, float cameraSize);
    void ClearModel();
    void ResetBG();
    void SetDragState(bool canDrag) { m_canDrag = canDrag; }
    void SetScale(float scale);
    void PlayAction(const std::string& action);
    void PlayDefaultAction(const std::string& action);
    Vector3 angle() const { return m_data->m_angle; }
    void SetAngle(Vector3 angle);
    /// The render texture, made on first use from the widget's size.
    RenderTexture& renderTexture();
    void ParseAndSaveCameraAdjustData(const RecordList* list, float cameraSize);

    void OnCreate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

private:
    void RenderStep();
    int64_t m_instId = 0;
    Ref<UIBitmap> shown_;
};

}  // namespace mavo
