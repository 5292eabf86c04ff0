/*
 * Exchanges occluder materials for alpha-shaded twins and puts the recorded originals back. Record
 * has to run before SwapIn, since Fetch builds a twin only from a recorded material, and Restore
 * skips an object that has no entry. Colliders entering and leaving drive the trigger component,
 * while Enter and Exit drive the logic part. Each owns its own OcclusionMaterials, so neither sees
 * what the other recorded.
 */
#include "scene/scene_alpha_builder_trigger.h"

#include "assets/shader_manager.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"
#include "render/scene_transparent_occlusion.h"
#include "scene/map_scene_base.h"

namespace mavo {

std::vector<SceneTransparentOcclusion*> OcclusionMaterials::Under(SceneObject& g) {
    return g.GetComponentsInChildren<SceneTransparentOcclusion>(false);
}

void OcclusionMaterials::Record(const std::vector<SceneTransparentOcclusion*>& occluders, bool stopAtIncomplete) {
    for (SceneTransparentOcclusion* occluder : occluders) {
        SceneObject& object = occluder->sceneObject();
        auto* renderer = object.GetComponent<MeshRenderer>();
        // The walk ends here rather than skipping: if the second of three occluders lacks a box
        // collider, the first is recorded and the third is not, even when it is complete.
        if (stopAtIncomplete && (!renderer || !object.GetComponent<BoxCollider>())) return;
        // An existing entry is kept, so entering twice without leaving cannot record the twin in
        // place of the original material.
        if (!renderer || RecordOf(object)) continue;
        m_dicItemOldMat[&object] = {Handle<SceneObject>(&object), Ref<Material>(renderer->sharedMaterial())};
    }
}

OcclusionMaterials::Recorded* OcclusionMaterials::RecordOf(const SceneObject& object) {
    auto recorded = m_dicItemOldMat.find(&object);
    if (recorded == m_dicItemOldMat.end()) return nullptr;
    if (recorded->second.object.Get() != &object) {
        m_dicItemOldMat.erase(recorded);
        return nullptr;
    }
    return &recorded->second;
}

Material* OcclusionMaterials::Fetch(const SceneObject& object) {
    Recorded* recorded = RecordOf(object);
    if (!recorded || !recorded->material) return nullptr;
    Material& own = *recorded->material;
    // Indexing inserts an empty reference on first use, which the test below takes as the sign to
    // build. Occluders that share a material also share its twin.
    Ref<Material>& twin = m_dicOldMatAlphaMat[&own];
    if (!twin) {
        Ref<Shader> shader = ShaderManager::instance().LoadShader(ALPHA_SHADER_DEFINE_NAME, ALPHA_SHADER_FILE_NAME);
        twin = Material::Create(shader.Get());
        twin->SetRenderQueue(3000);
        // Colour and texture are copied only when the twin is built; later changes to the original
        // do not reach it.
        Color color = own.GetColor(MAT_COLOR_PROPERTY_NAME);
        color.a = OCCLUSION_MAT_ALPHA;
        twin->SetColor(MAT_COLOR_PROPERTY_NAME, color);
        twin->SetTexture(MAT_TEXTURE_PROPERTY_NAME, Ref<Texture>(own.GetTexture(MAT_TEXTURE_PROPERTY_NAME)));
    }
    // The fade is timed from the map's entry.
    twin->SetFloat("_CutTime", Time::realtimeSinceStartup() - MapSceneBase::Scene_Loaded_Time);
    return twin.Get();
}

void OcclusionMaterials::SwapIn(const std::vector<SceneTransparentOcclusion*>& occluders, bool onlySettable) {
    for (SceneTransparentOcclusion* occluder : occluders) {
        if (onlySettable && !occluder->CanBeSet()) continue;
        if (Material* twin = Fetch(occluder->sceneObject())) occluder->SetMat(twin);
    }
}

// Entries stay after a restore, so the next swap reuses both the record and the twin.
void OcclusionMaterials::Restore(const std::vector<SceneTransparentOcclusion*>& occluders) {
    for (SceneTransparentOcclusion* occluder : occluders) {
        if (Recorded* recorded = RecordOf(occluder->sceneObject())) occluder->SetMat(recorded->material.Get());
    }
}

void OcclusionMaterials::Clear() {
    m_dicItemOldMat.clear();
    m_dicOldMatAlphaMat.clear();
}

void SceneAlphaBuilderTrigger::OnStart() { Log::Info("SceneAlphaBuilderTrigger Satrt !!"); }

void SceneAlphaBuilderTrigger::OnTriggerEnter(Collider* other) {
    if (!other) return;
    SceneObject& g = other->sceneObject();
    if (auto* occlusion = g.GetComponent<SceneTransparentOcclusion>())
        occlusion->m_trigerObject = Handle<SceneObject>(&g);
    // The list is static and so shared by all triggers; it is filled and emptied within one call
    // and carries nothing over.
    arrOccsList = OcclusionMaterials::Under(g);
    materials.Record(arrOccsList, false);
    materials.SwapIn(arrOccsList, true);
    arrOccsList.clear();
}

void SceneAlphaBuilderTrigger::OnTriggerExit(Collider* other) {
    if (!other) return;
    arrOccsList = OcclusionMaterials::Under(other->sceneObject());
    materials.Restore(arrOccsList);
    arrOccsList.clear();
}

void SceneItemOccludeDetectLogic::Update() {
    if (!m_mainCamera) m_mainCamera = GameVars::mainCamera;
    // Counts 1 to 5 and wraps: from 0 the fifth update reaches 5, then 5 % 5 + 1 gives 1 again.
    m_detectRate = m_detectRate % OCCLUDE_DETECT_RATE + 1;
    if (m_detectRate == OCCLUDE_DETECT_RATE) Detect();
}

// Unlike the trigger, this stops recording at the first incomplete occluder and swaps without
// asking CanBeSet.
void SceneItemOccludeDetectLogic::Enter(SceneObject& g) {
    std::vector<SceneTransparentOcclusion*> occluders = OcclusionMaterials::Under(g);
    materials.Record(occluders, true);
    materials.SwapIn(occluders, false);
}

void SceneItemOccludeDetectLogic::Exit(SceneObject& g) { materials.Restore(OcclusionMaterials::Under(g)); }

}  // namespace mavo
