/*
 * Records which model is wanted or shown, and works out the turn of a dragged model frame by
 * frame. Each Choose method resets the record before filling it, so nothing of the previous choice
 * survives. ModelSpin needs one Step per frame, since Step also clears the mark that Drag leaves.
 */
#include "ui/ui_model_data.h"

#include <algorithm>
#include <cmath>

#include "ui/ui_model_hero.h"

namespace mavo {

// Only lets go of the avatar and the effect; whoever built them must dispose of them first.
void UIModelData::Reset() {
    m_renderType = ModelRenderType::NON;
    m_npcId = 0;
    m_equipDispId = 0;
    m_jobType = 0;
    m_uiAvatar = nullptr;
    m_uiEffect.Reset();
    m_npcModelId.clear();
    m_effectName.clear();
    m_action = "None";
    m_tmplateCfg = nullptr;
    m_angle = Vector3();
}

const RecordList* UIModelData::ChooseNpc(int32_t npcId, const std::string& action) {
    Reset();
    m_renderType = ModelRenderType::NPC;
    Record* row = HeroTemplate(npcId);
    if (!row) return nullptr;
    m_npcId = npcId;
    m_action = action;
    return Placement(row);
}

// `effectName` must not be this object's own `m_effectName`, which Reset empties before it is
// copied.
void UIModelData::ChooseEffect(const std::string& effectName) {
    Reset();
    m_renderType = ModelRenderType::EFFECT;
    m_effectName = effectName;
}

const RecordList* UIModelData::ChooseEffectById(int32_t effectId) {
    Reset();
    m_renderType = ModelRenderType::EFFECT;
    Record* row = EffectRecord(effectId);
    if (!row) return nullptr;
    m_effectName = row->GetText("imgId");
    return Placement(row);
}

void RenderInfo::SetBlendModelStarePos(Vector3 v) {
    m_blendModelStarePos = v;
    // Summed again in both setters, as readers take the field directly.
    blendPosAndOffset = m_blendModelStarePos + m_blendModelPosOffset;
}

void RenderInfo::SetBlendModelPosOffset(Vector3 v) {
    m_blendModelPosOffset = v;
    blendPosAndOffset = m_blendModelStarePos + m_blendModelPosOffset;
}

void ModelSpin::Drag(float deltaX, float factor, bool canDrag) {
    // Replaces the speed rather than adding to it, so the latest drag decides.
    if (canDrag) m_rotationSpeed.y = deltaX * factor;
    m_onDrag = true;
}

Vector3 ModelSpin::Step(bool canDrag, bool stopWhenReleased) {
    Vector3 turn;
    if (canDrag && m_rotationSpeed.y != 0) {
        m_rotationSpeed.y = std::clamp(m_rotationSpeed.y, -40.0f, 40.0f);
        // Taken before the run-out, so this frame turns at full speed.
        turn = m_rotationSpeed;
        if (!m_onPress) {
            if (stopWhenReleased) {
                m_rotationSpeed.y = 0;
            } else {
                // From 40 a released model turns by 40, 32, 25.6 and so on, and stops after 27
                // frames, when the speed falls below 0.1.
                m_rotationSpeed.y *= 0.8f;
                if (std::abs(m_rotationSpeed.y) < 0.1f) m_rotationSpeed.y = 0;
            }
        } else if (!m_onDrag) {
            // Held still: the model stops under the finger.
            m_rotationSpeed.y = 0;
        }
    }
    m_onDrag = false;
    return turn;
}

}  // namespace mavo
