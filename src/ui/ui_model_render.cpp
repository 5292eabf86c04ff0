/*
 * Builds a hero or an effect under a scaled child of the widget and keeps its materials in step
 * with the draw call's render queue. The Render methods of UIModelRender write the wanted model to
 * `m_data`, read its placement into `m_renderInfo` and call RenderData, which hands both to the
 * base class. The base compares them with `currRenderModel`, the record of what is shown, and
 * rebuilds only on a difference. AfterUpdate then turns the hero and follows queue changes.
 * Disabling destroys the model but keeps `m_data`, from which enabling builds it again.
 */
#include "ui/ui_model_render.h"

#include <algorithm>

#include "effects/u_effect_movie.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/renderer.h"
#include "platform/toolkit/ui_panel.h"
#include "ui/ui_filter_band.h"
#include "ui/ui_model_hero.h"

namespace mavo {

SceneObject& UIModelRenderBase::avatarRoot() {
    // Looked up by handle, so a root that has been destroyed is simply made anew.
    if (SceneObject* root = m_avatarRoot.Get()) return *root;
    Ref<SceneObject> root = SceneObject::Create("avatar_render");
    Transform& t = root->transform();
    t.SetParent(&transform(), false);
    t.SetLocalPosition(Vector3(0, 0, 1800));
    t.SetLocalEulerAngles(Vector3(0, 180, 0));
    // A model 2 units tall comes out 720 UI units tall.
    t.SetLocalScale(Vector3(360, 360, 360));
    root->SetLayer(sceneObject().layer());
    m_avatarRoot = Handle<SceneObject>(root.Get());
    return *root;
}

void UIModelRenderBase::RenderNpc(UIModelData& d, RenderModelInfo& info) {
    UIModelData& current = *currRenderModel;
    if (current.m_renderType != ModelRenderType::NPC || current.m_npcId != d.m_npcId) {
        Record* row = HeroTemplate(d.m_npcId);
        // An unknown hero leaves the shown model in place.
        if (!row) return;
        const float scale = HeroScale(*row);
        current.m_npcId = d.m_npcId;
        // DestroyRender clears the model id, so a match here means the hero on show really uses
        // this model.
        if (current.m_npcModelId == row->GetText("modelId") && hero()) {
            // Same model, another hero: only the scale changes.
            hero()->SetScale(scale);
            if (d.m_action != current.m_action) {
                hero()->PlayerAction(d.m_action);
                current.m_action = d.m_action;
            }
            return;
        }
        // Must come before the new record is written, since it resets `currRenderModel`.
        DestroyRender();
        auto model = Make<AvatarControlUI>();
        model->CreateModel(row->GetText("modelId"), 0, avatarRoot().transform(), row->GetText("aniId"), d.m_angle,
                           d.m_action);
        model->SetScale(scale * info.modelScala);
        model->SetLocalPosition(Vector3());
        model->SetRenderQ(info.startRenderQ);
        UIModelData& made = *currRenderModel;
        made.m_renderType = ModelRenderType::NPC;
        made.m_uiAvatar = model;
        made.m_npcId = d.m_npcId;
        made.m_npcModelId = row->GetText("modelId");
        made.m_action = d.m_action;
    }
    // Matters when the same hero is asked for with another action; after a fresh build the two
    // names are already equal.
    if (d.m_action != currRenderModel->m_action && hero()) {
        hero()->PlayerAction(d.m_action);
        currRenderModel->m_action = d.m_action;
    }
}

void UIModelRenderBase::RenderEffect(UIModelData& d, RenderModelInfo& info) {
    if (currRenderModel->m_renderType == ModelRenderType::EFFECT && currRenderModel->m_effectName == d.m_effectName) {
        return;
    }
    // The old model goes first, so if no effect can be made the widget is left empty.
    DestroyRender();
    EffectThing* effect = TakeUIEffect(d.m_effectName, avatarRoot().transform(), info.modelScala);
    if (!effect) return;
    // Loading may finish after the widget is gone, hence the handle in the callback.
    Handle<UIModelRenderBase> self(this);
    effect->fnLoaded.Add([self](UEffectMovie*) {
        if (UIModelRenderBase* widget = self.Get()) widget->ResetCache();
    });
    // Covers an effect that is already loaded by now; its materials are ranked at once.
    if (effect->isLoaded()) ResetCache();
    currRenderModel->m_renderType = ModelRenderType::EFFECT;
    currRenderModel->m_uiEffect = EffectUse(effect);
    currRenderModel->m_effectName = d.m_effectName;
}

// Disposes of the hero and the effect while `currRenderModel` still refers to them, then resets
// the record. The material lists go too, so no later queue update touches a removed model. Calling
// it again with nothing shown does no harm.
void UIModelRenderBase::DestroyRender() {
    if (AvatarControlUI* model = hero()) model->Dispose();
    DropUIEffect(currRenderModel->effect());
    currRenderModel->Reset();
    m_listMat.clear();
    m_listRenderQueSort.clear();
}

// The two lists run in parallel: entry i of `m_listRenderQueSort` is first the queue and then the
// rank of material i. Null materials are left out of both.
void UIModelRenderBase::CacheMatRenderQue() {
    m_listMat.clear();
    m_listRenderQueSort.clear();
    for (Renderer* r : BandRenderers(sceneObject())) {
        for (const Ref<Material>& m : r->materials()) {
            if (!m) continue;
            m_listMat.push_back(m);
            m_listRenderQueSort.push_back(m->renderQueue());
        }
    }
    // One above the filter draw call's own queue: the first rank is 1.
    RankQueues(m_listRenderQueSort, 1);
}

void UIModelRenderBase::UpdateEffRenderQue() {
    UIDrawCall* dc = drawCall();
    if (!panel() || !dc) return;
    for (size_t i = 0; i < m_listMat.size(); ++i) {
        // Rank 2 on a draw call with queue 3010 gives 3012. Ranks are added to the draw call's
        // queue, not to the material's, so repeated updates do not pile up.
        if (m_listMat[i]) m_listMat[i]->SetRenderQueue(dc->renderQueue + m_listRenderQueSort[i]);
    }
}

void UIModelRenderBase::ResetCache() {
    CacheMatRenderQue();
    UpdateEffRenderQue();
}

// Like the forwarders below, acts on a hero only; with an effect shown, hero() is null and nothing
// happens.
void UIModelRenderBase::DragModel(Vector3 delta) {
    if (AvatarControlUI* model = hero()) model->SetRotDelta(delta);
}
// Does not touch `currRenderModel->m_action`, so RenderNpc goes on comparing with the action it
// set itself.
void UIModelRenderBase::PlayAction(const std::string& action) {
    if (AvatarControlUI* model = hero()) model->PlayerAction(action);
}
void UIModelRenderBase::PlayDefaultAction(const std::string& action) {
    if (AvatarControlUI* model = hero()) model->PlayDefaultAction(action);
}
void UIModelRenderBase::SetScale(float scale) {
    if (AvatarControlUI* model = hero()) model->SetScale(scale);
}
void UIModelRenderBase::SetRotation(Vector3 angle) {
    if (AvatarControlUI* model = hero()) model->SetRotation(angle);
}
void UIModelRenderBase::SetKeyword(const std::string& keyword, bool state) {
    if (AvatarControlUI* model = hero()) model->SetKeyword(keyword, state);
}

// Call it after a Choose method: a list without angles leaves `m_angle` at the zero set by Reset.
void UIModelRender::ParseAndSaveCameraAdjustData(const RecordList* list, float modelScala) {
    const ModelPlacement placement = ReadPlacement(list);
    RenderModelInfo& info = *m_renderInfo;
    info.renderPos = placement.position ? Vector3(placement.position->x, placement.position->y, 0) : Vector3();
    // A positive argument wins over the list: 2 gives 2, while 0 with a listed size of 1.5 gives
    // 1.5, and 1 if there is no size.
    info.modelScala = modelScala > 0 ? modelScala : placement.size.value_or(1.0f);
    if (placement.angles) m_data->m_angle = *placement.angles;
}

void UIModelRender::RenderData() {
    // Without a draw call the earlier queue stays; AfterUpdate corrects the model once there is
    // one.
    if (UIDrawCall* dc = drawCall()) m_renderInfo->startRenderQ = dc->renderQueue;
    switch (m_data->m_renderType) {
        case ModelRenderType::NPC:
            // Qualified because this class's own RenderNpc, with other parameters, hides the base
            // one.
            UIModelRenderBase::RenderNpc(*m_data, *m_renderInfo);
            break;
        case ModelRenderType::EFFECT:
            UIModelRenderBase::RenderEffect(*m_data, *m_renderInfo);
            break;
        case ModelRenderType::NON:
            break;
    }
}

void UIModelRender::RenderNpc(int32_t npcId, float modelScale, const std::string& action) {
    const RecordList* placement = m_data->ChooseNpc(npcId, action);
    // No such hero: the model on show stays, though `m_data` has already been reset.
    if (!placement) return;
    ParseAndSaveCameraAdjustData(placement, modelScale);
    RenderData();
}

void UIModelRender::RenderEffect(const std::string& effectName, float modelScale) {
    m_data->ChooseEffect(effectName);
    ParseAndSaveCameraAdjustData(nullptr, modelScale);
    RenderData();
}

void UIModelRender::RenderEffectById(int32_t effectId, float modelScale) {
    const RecordList* placement = m_data->ChooseEffectById(effectId);
    if (!placement) return;
    ParseAndSaveCameraAdjustData(placement, modelScale);
    RenderData();
}

// Resets the wanted model as well, so enabling the widget again does not bring it back.
void UIModelRender::ClearModel() {
    m_data->Reset();
    DestroyRender();
}

void UIModelRender::SetModelLocalPosition(Vector3 renderPos) {
    m_renderInfo->renderPos = renderPos;
    if (AvatarControlUI* model = hero()) model->SetLocalPosition(renderPos);
}

// Stored as well as applied, so a rebuild starts from this angle. Turns by dragging are not
// stored, and angle() does not include them.
void UIModelRender::SetAngle(Vector3 angle) {
    m_data->m_angle = angle;
    SetRotation(angle);
}

void UIModelRender::OnEnable() {
    UIModelRenderBase::OnEnable();
    RenderData();
}

void UIModelRender::OnDisable() {
    UIModelRenderBase::OnDisable();
    // Makes the first queue seen after enabling count as a change.
    m_oldRenderQ = 0;
    DestroyRender();
}

void UIModelRender::OnDestroy() {
    UIModelRenderBase::OnDestroy();
    DestroyRender();
}

void UIModelRender::AfterUpdate() {
    // Replaces the filter widget's step: a model is not clipped.
    if (!panel()) CreatePanel();
    if (Vector3 turn = spin.Step(m_canDrag, false); turn.y != 0) DragModel(turn);
    UIDrawCall* dc = drawCall();
    if (!panel() || !dc || currRenderModel->m_renderType == ModelRenderType::NON) return;
    // Writing queues to the materials is left out while the draw call keeps its place.
    if (dc->renderQueue == m_oldRenderQ) return;
    m_oldRenderQ = dc->renderQueue;
    if (AvatarControlUI* model = hero()) {
        model->SetRenderQ(dc->renderQueue);
    } else {
        UpdateEffRenderQue();
    }
}

void UIModelRender::OnClick() { PlayAction(clickAction); }
void UIModelRender::OnPress(bool pressed) { spin.m_onPress = pressed; }
// One degree per pixel, against the drag; 60 pixels ask for -60, which Step limits to -40.
void UIModelRender::OnDrag(Vector2 delta) { spin.Drag(delta.x, -1, m_canDrag); }

}  // namespace mavo
