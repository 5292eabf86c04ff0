#pragma once
// What a UI model widget shows and how: the wanted (or shown) model, the render-to-texture
// placement of a texture widget and the placement of a model drawn in a panel.

#include <string>

#include "character/avatar_control_ui.h"
#include "effects/effect_thing.h"
#include "platform/graphics/texture.h"
#include "platform/records/record.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "platform/toolkit/ui_material.h"

namespace mavo {

enum class ModelRenderType { NON = 0, NPC = 1, EFFECT = 2 };

class UIModelData final : public Object {
public:
    UIModelData() { Reset(); }

    ModelRenderType m_renderType = ModelRenderType::NON;
    int32_t m_npcId = 0;
    std::string m_npcModelId;
    int32_t m_equipDispId = 0;
    int32_t m_jobType = 0;
    std::string m_effectName;
    Ref<AvatarControlUI> m_uiAvatar;
    EffectUse m_uiEffect;
    std::string m_action;
    Ref<Record> m_tmplateCfg;
    Vector3 m_angle;

    void Reset();
    EffectThing* effect() const { return m_uiEffect.Get(); }

    // Each starts afresh. The placement list of the chosen row comes back; null when there is
    // no such row, and then nothing is shown.
    const RecordList* ChooseNpc(int32_t npcId, const std::string& action);
    void ChooseEffect(const std::string& effectName);
    const RecordList* ChooseEffectById(int32_t effectId);
};

class RenderInfo final : public Object {
public:
    float cameraSize = 1.55f;
    /// Always `blendModelStarePos` + `blendModelPosOffset`.
    Vector3 blendPosAndOffset;
    Ref<RenderTexture> rTexture;
    Ref<Texture> blendTexture;
    Ref<UIMaterial> blendMaterial;
    Vector2 blendTexScale{1, 1};
    Vector2 blendTexClipOffset;

    Vector3 blendModelStarePos() const { return m_blendModelStarePos; }
    void SetBlendModelStarePos(Vector3 v);
    Vector3 blendModelPosOffset() const { return m_blendModelPosOffset; }
    void SetBlendModelPosOffset(Vector3 v);

private:
    Vector3 m_blendModelStarePos;
    Vector3 m_blendModelPosOffset;
};

class RenderModelInfo final : public Object {
public:
    int32_t startRenderQ = 0;
    Vector3 renderPos;
    float modelScala = 1;
    float shadowModelH = 0.3f;
    float panelH = 0;
    bool showSelfShadow = false;
};

/// The turn-by-drag state the model widgets share: a drag sets a spin that runs out.
struct ModelSpin {
    Vector3 m_rotationSpeed;
    bool m_onPress = false;
    bool m_onDrag = false;

    /// A drag of `deltaX` screen pixels, times `factor`.
    void Drag(float deltaX, float factor, bool canDrag);
    /// One frame: the degrees to turn by now (zero when nothing turns), then the run-out.
    Vector3 Step(bool canDrag, bool stopWhenReleased);
};

}  // namespace mavo
