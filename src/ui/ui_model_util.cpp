/*
 * Keeps the models of all the widgets on one shared stage and draws them with one camera. A widget
 * calls RenderNpc or RenderEffect each frame with its id; the call creates or replaces the entry
 * in s_dicModelData when the wanted model differs, then RenderToTextureWithParam moves the camera
 * to that model and renders into the widget's texture. Models stand 1000 units apart, so one
 * picture does not catch its neighbours. A call that creates a model draws nothing; drawing starts
 * with the next call. The stage and camera are built on first use, and entries stay until
 * DestroyRender or Reset.
 */
#include "ui/ui_model_util.h"

#include "assets/shader_manager.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/shader.h"
#include "ui/ui_model_hero.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {

constexpr int kModelLayer = GameLayer::UI_MODEL_LAYER;

/// Copies a part of a texture (scaled and offset in texture coordinates) over a render texture.
Material& BlendMaterial() {
    static Ref<Material> material;
    Shader* shader = ShaderManager::instance().LoadShader("Hidden/UIModelBlend", "UIModelBlend").Get();
    // Made again when the shader manager hands out a different shader object, so the material does
    // not hold on to the old one.
    if (!material || material->shader() != shader) material = Material::Create(shader);
    return *material;
}

}  // namespace

SceneObject& UIModelUtil::AvatarRoot() {
    // Later calls return here; the stage is built on first use and again after Reset.
    if (SceneObject* root = s_avatarRoot.Get()) return *root;
    Ref<SceneObject> root = SceneObject::Create("UIAvatarRoot");
    SceneManager::DontDestroyOnLoad(*root);  // the stage lives for the whole run
    root->transform().SetPosition(Vector3(0, 10000, 0));
    root->SetLayer(kModelLayer);
    Ref<SceneObject> lightObject = SceneObject::Create("UILight");
    lightObject->transform().SetParent(&root->transform(), false);
    lightObject->transform().SetLocalEulerAngles(Vector3(34.6f, -65.16f, -25));
    lightObject->SetLayer(kModelLayer);
    auto& light = lightObject->AddComponent<Light>();
    light.type = LightType::Directional;
    light.intensity = 1.3f;
    light.color = Color(250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 250 / 255.0f);
    // Limits the light to the model layer, so it does not brighten other scene objects.
    light.cullingMask = 1 << kModelLayer;
    s_light = Handle<Light>(&light);
    s_avatarRoot = Handle<SceneObject>(root.Get());
    return *root;
}

Camera& UIModelUtil::ModelCamera() {
    if (Camera* camera = s_camera.Get()) return *camera;
    Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->transform().SetParent(&AvatarRoot().transform(), false);
    // Half a turn makes the camera look back at a model from its positive z side. With models
    // about 10 units away, they fall inside the 0.1 to 20 clip range set below.
    eye->transform().SetLocalEulerAngles(Vector3(0, 180, 0));
    eye->SetLayer(kModelLayer);
    auto& camera = eye->AddComponent<Camera>();
    camera.cullingMask = 1 << kModelLayer;
    camera.orthographic = true;
    // A starting value; RenderToTextureWithParam sets the size from info.cameraSize before it
    // renders.
    camera.orthographicSize = 1.55f;
    camera.SetFieldOfView(13.4f);
    camera.depth = -10;
    camera.clearFlags = CameraClearFlags::SolidColor;
    // Zero alpha leaves the pixels around the model transparent in the widget.
    camera.backgroundColor = Color(0, 0, 0, 0);
    camera.allowHDR = false;
    camera.allowMSAA = false;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 20;
    s_camera = Handle<Camera>(&camera);
    return camera;
}

// Returns null both for an unknown id and for an id that shows an effect, so the calls by id
// further down quietly do nothing in either case.
AvatarControlUI* UIModelUtil::HeroOf(int64_t gid) {
    auto it = s_dicModelData.find(gid);
    return it == s_dicModelData.end() ? nullptr : it->second->m_uiAvatar.Get();
}

void UIModelUtil::RenderNpc(int64_t gid, UIModelData& d, RenderInfo& info) {
    auto it = s_dicModelData.find(gid);
    if (it != s_dicModelData.end()) {
        UIModelData& record = *it->second;
        if (record.m_renderType != ModelRenderType::NPC || record.m_npcId != d.m_npcId) {
            Record* row = HeroTemplate(d.m_npcId);
            // With no template the old model stays on the stage, and this call draws nothing.
            if (!row) return;
            record.m_npcId = d.m_npcId;
            // Two NPCs can share a model: the hero is then kept and just rescaled, with no need to
            // load it again.
            if (record.m_npcModelId == row->GetText("modelId")) {
                if (AvatarControlUI* hero = record.m_uiAvatar.Get()) hero->SetScale(HeroScale(*row));
            } else {
                // Removes the entry, so the creation block below builds the new hero. The
                // reference "record" must not be used after this.
                DestroyRender(gid);
            }
        }
    }
    bool isCreate = false;
    if (!s_dicModelData.contains(gid)) {
        Record* row = HeroTemplate(d.m_npcId);
        if (!row) return;
        auto hero = Make<AvatarControlUI>();
        hero->CreateModel(row->GetText("modelId"), 0, AvatarRoot().transform(), row->GetText("aniId"), d.m_angle,
                          d.m_action);
        hero->SetScale(HeroScale(*row));
        hero->SetPosition(Vector3());
        auto record = Make<UIModelData>();
        record->m_renderType = ModelRenderType::NPC;
        record->m_uiAvatar = hero;
        record->m_npcId = d.m_npcId;
        record->m_npcModelId = row->GetText("modelId");
        // Remembered so that the comparison below does not start the opening action a second time.
        record->m_action = d.m_action;
        s_dicModelData[gid] = record;
        // Has to come after the entry is stored, because it gives places to the models found in
        // the map.
        ReAdjustAllModelPos();
        isCreate = true;
    }
    UIModelData& record = *s_dicModelData[gid];
    AvatarControlUI* hero = record.m_uiAvatar.Get();
    if (!hero) return;
    // This runs each frame, so an action is started when it changes; starting it on every call
    // would keep it at its beginning.
    if (d.m_action != record.m_action) {
        hero->PlayerAction(d.m_action);
        record.m_action = d.m_action;
    }
    RenderToTextureWithParam(isCreate, info, hero->Pos());
}

void UIModelUtil::RenderEffect(int64_t gid, UIModelData& d, RenderInfo& info) {
    auto it = s_dicModelData.find(gid);
    if (it != s_dicModelData.end() &&
        (it->second->m_renderType != ModelRenderType::EFFECT || it->second->m_effectName != d.m_effectName)) {
        // Effects are not reused as heroes are: another name, or a hero under this id, always
        // means a fresh start.
        DestroyRender(gid);
    }
    bool isCreate = false;
    if (!s_dicModelData.contains(gid)) {
        EffectThing* effect = TakeUIEffect(d.m_effectName, AvatarRoot().transform(), 1);
        // No entry is stored on failure, so the next frame tries again.
        if (!effect) return;
        auto record = Make<UIModelData>();
        record->m_renderType = ModelRenderType::EFFECT;
        record->m_uiEffect = EffectUse(effect);
        record->m_effectName = d.m_effectName;
        s_dicModelData[gid] = record;
        ReAdjustAllModelPos();
        isCreate = true;
    }
    EffectThing* effect = s_dicModelData[gid]->effect();
    if (!effect) return;
    RenderToTextureWithParam(isCreate, info, effect->transform().position());
}

// Hands out places in order of widget id: three models stand at x offsets 0, 1000 and 2000 from
// the stage. A removed model leaves its gap until the next creation. Existing models may move
// here, which is why the callers read the model's position anew for each render.
void UIModelUtil::ReAdjustAllModelPos() {
    const Vector3 stage = AvatarRoot().transform().position();
    Vector3 offset;
    for (auto& [gid, record] : s_dicModelData) {
        if (AvatarControlUI* hero = record->m_uiAvatar.Get()) {
            hero->SetPosition(stage + offset);
        } else if (EffectThing* effect = record->effect()) {
            effect->transform().SetPosition(stage + offset);
        }
        offset = offset + PER_MODEL_DISTANCE;
    }
}

void UIModelUtil::RenderToTextureWithParam(bool isCreate, RenderInfo& info, Vector3 avatarPos) {
    Camera& camera = ModelCamera();
    // Depth leaves the colours already in the target in place; SolidColor wipes them to
    // transparent black.
    camera.clearFlags = info.blendTexture ? CameraClearFlags::Depth : CameraClearFlags::SolidColor;
    // Leaves before the target is touched, so a new model is first drawn on the widget's next
    // call.
    if (isCreate) {
        camera.SetEnabled(false);
        return;
    }
    camera.SetEnabled(true);
    // Size, position and target are left over from whichever widget was drawn last, so all three
    // are set again before Render.
    camera.orthographicSize = info.cameraSize;
    camera.transform().SetPosition(avatarPos + info.blendPosAndOffset);
    camera.targetTexture = info.rTexture;
    camera.Render();
    if (info.blendTexture && info.rTexture) {
        Material& blend = BlendMaterial();
        // Packed as scale in x and y and offset in z and w, with the values worked out by
        // UIModelTexture::ResetBG.
        blend.SetVector("_BlendST", Vector4(info.blendTexScale.x, info.blendTexScale.y, info.blendTexClipOffset.x,
                                            info.blendTexClipOffset.y));
        Graphics::Blit(info.blendTexture.Get(), info.rTexture.Get(), &blend);
    }
}

void UIModelUtil::DestroyRender(int64_t gid) {
    auto it = s_dicModelData.find(gid);
    // An unknown id is ignored, so destroying twice does no harm.
    if (it == s_dicModelData.end()) return;
    // This reference keeps the record alive past the erase, so its hero and effect can still be
    // released.
    Ref<UIModelData> record = it->second;
    s_dicModelData.erase(it);
    if (AvatarControlUI* hero = record->m_uiAvatar.Get()) hero->Dispose();
    DropUIEffect(record->effect());
    if (s_dicModelData.empty()) {
        // Uses the handle and not ModelCamera(), which would build a camera just to switch it off.
        if (Camera* camera = s_camera.Get()) camera->SetEnabled(false);
    }
}

void UIModelUtil::DragModel(int64_t gid, Vector3 delta) {
    if (AvatarControlUI* hero = HeroOf(gid)) hero->SetRotDelta(delta);
}
void UIModelUtil::PlayerAction(int64_t gid, const std::string& action) {
    // The record's m_action is left alone, so RenderNpc does not cut this action short until the
    // widget asks for a different one.
    if (AvatarControlUI* hero = HeroOf(gid)) hero->PlayerAction(action);
}
void UIModelUtil::PlayDefaultAction(int64_t gid, const std::string& action) {
    if (AvatarControlUI* hero = HeroOf(gid)) hero->PlayDefaultAction(action);
}
void UIModelUtil::SetScala(int64_t gid, float scale) {
    if (AvatarControlUI* hero = HeroOf(gid)) hero->SetScale(scale);
}
void UIModelUtil::SetRotation(int64_t gid, Vector3 angle) {
    if (AvatarControlUI* hero = HeroOf(gid)) hero->SetRotation(angle);
}

// Models go first, because they stand under the root that is destroyed next. Each DestroyRender
// removes the first entry, which ends the loop. Emptying the handles lets the next use build a new
// stage.
void UIModelUtil::Reset() {
    while (!s_dicModelData.empty()) DestroyRender(s_dicModelData.begin()->first);
    if (SceneObject* root = s_avatarRoot.Get()) DestroyImmediate(root);
    s_avatarRoot = {};
    s_camera = {};
    s_light = {};
}

}  // namespace mavo
