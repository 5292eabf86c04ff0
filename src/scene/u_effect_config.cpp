#include "scene/u_effect_config.h"

#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/legacy_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/material.h"

namespace mavo {

namespace {

/// The largest key value of a curve, at least 0.
float CurveMax(const std::vector<Vector2>& keys) {
    float largest = 0;
    for (const Vector2& key : keys) largest = std::max(largest, key.y);
    return largest;
}

template <class T>
void Collect(SceneObject& root, std::vector<T*>& into) {
    into.clear();
    for (T* found : root.GetComponentsInChildren<T>(true)) into.push_back(found);
}

int LayerBit(const char* name) {
    int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : 1 << layer;
}

}  // namespace

float UEffectConfig::GetConstantMax(const MinMaxCurve& minMaxCurve) {
    switch (minMaxCurve.mode) {
        case ParticleSystemCurveMode::Constant: return minMaxCurve.constant;
        case ParticleSystemCurveMode::TwoConstants: return std::max(minMaxCurve.constantMin, minMaxCurve.constantMax);
        // Both bounds of a pair of curves share one key list here.
        case ParticleSystemCurveMode::Curve:
        case ParticleSystemCurveMode::TwoCurves: return CurveMax(minMaxCurve.curve);
    }
    return 0;
}

float UEffectConfig::CalculateEffectLifeTime(SceneObject& gameObject) {
    float life = 0;
    Collect(gameObject, help_ParticleSystem);
    for (ParticleSystem* particles : help_ParticleSystem) {
        if (!particles->emission.enabled) continue;
        float delay = GetConstantMax(particles->main.startDelay);
        float lifetime = GetConstantMax(particles->main.startLifetime);
        if (!particles->emission.bursts.empty()) {
            float last = 0;
            for (const ParticleBurst& burst : particles->emission.bursts) last = std::max(last, burst.time);
            life = std::max(life, last + delay + lifetime);
        }
        if (GetConstantMax(particles->emission.rateOverTime) != 0)
            life = std::max(life, delay + lifetime + particles->main.duration);
    }
    Collect(gameObject, help_Animation);
    for (Animation* animation : help_Animation) {
        if (animation->clip) life = std::max(life, animation->clip->length());
    }
    Collect(gameObject, help_Animator);
    for (Animator* animator : help_Animator) life = std::max(life, animator->GetCurrentAnimatorStateInfo(0).length);
    help_ParticleSystem.clear();
    help_Animation.clear();
    help_Animator.clear();
    return std::max(life, 0.5f);
}

void UEffectConfig::CalculateLifeTime() { lifeTime = CalculateEffectLifeTime(sceneObject()); }

void DelayActiveObj::Init() {
    if (isInit) return;
    isInit = true;
    if (sceneObject().activeInHierarchy() && enabled()) EnableStep();
}

void DelayActiveObj::OnStart() { Init(); }

void DelayActiveObj::OnEnable() {
    if (isInit) EnableStep();
}

void DelayActiveObj::EnableStep() {
    isDone = false;
    if (obj) obj->SetActive(false);
    waitTime = delayTime;
    if (delayTime == 0) LateStep();
}

void DelayActiveObj::LateUpdate() {
    Init();
    LateStep();
}

void DelayActiveObj::LateStep() {
    if (isDone) return;
    waitTime -= Time::deltaTime();
    bool due = waitTime <= 0;
    if (obj) obj->SetActive(due);
    isDone = due;
}

void FxActiveObjs::LateUpdate() {
    totalTime += Time::deltaTime();
    for (const FxActiveObj_Item& item : items) {
        if (!item.obj) continue;
        bool show = item.waitTime < totalTime && totalTime < item.waitTime + item.lifeTime;
        if (item.obj->activeSelf() != show) item.obj->SetActive(show);
    }
}

void FxRenderQSet::OnStart() {
    if (mat) mat->SetRenderQueue(renderQ);
    SetEnabled(false);
}

void FxReplayHelp::OnCreate() {
    if (isInit) return;
    isInit = true;
    for (TrailRenderer* trail : sceneObject().GetComponentsInChildren<TrailRenderer>(true))
        trails.emplace_back(trail);
}

void FxReplayHelp::OnEnable() {
    for (const Handle<TrailRenderer>& trail : trails)
        if (trail) trail->Clear();
}

void ParticleSystemDelayStop::OnStart() {
    if (!particle) particle = Handle<ParticleSystem>(sceneObject().GetComponent<ParticleSystem>());
    if (!particle) {
        DestroyImmediate(this);
        return;
    }
    isActvie = true;
    m_passTime = 0;
}

void ParticleSystemDelayStop::Update() {
    if (!isActvie || !particle) return;
    m_passTime += Time::deltaTime();
    if (m_passTime > time) {
        particle->main.simulationSpeed = 0;
        isActvie = false;
        if (autoDestroy) DestroyImmediate(this);
        return;
    }
    particle->main.simulationSpeed = m_passTime <= slowTime ? 1 : (m_passTime - slowTime) / (time - slowTime);
}

void UEffectSceneUtil::SetAllLayer(Transform& t) {
    const int model = LayerMask::NameToLayer("UEffectModel");
    const int scene = LayerMask::NameToLayer("UEffectScene");
    const int character = LayerMask::NameToLayer("AnimationCharacter");
    SceneObject& object = t.sceneObject();
    int layer = object.layer();
    if (layer != model && layer != scene) {
        int target = layer == character ? model : scene;
        if (target >= 0) object.SetLayer(target);
    }
    for (const auto& child : t.Children()) SetAllLayer(child->transform());
}

void UEffectSceneUtil::SetLightLayer(Transform& t) {
    const int animation = LayerBit("Animation"), scene = LayerBit("UEffectScene");
    const int character = LayerBit("AnimationCharacter"), model = LayerBit("UEffectModel");
    for (Light* light : t.sceneObject().GetComponentsInChildren<Light>(true)) {
        int& mask = light->cullingMask;
        if ((mask & animation) && !(mask & scene)) mask |= scene;
        if ((mask & character) && !(mask & model)) mask |= model;
    }
}

void UEffectSceneUtil::ChangeAllLayer(Transform& t) {
    SetAllLayer(t);
    SetLightLayer(t);
}

void UEffectSceneUtil::CameraOnlyVolumeLayerMask(Camera& camera, const std::string& layer) {
    camera.volumeLayerMask = LayerBit(layer.c_str());
}

void UEffectSceneUtil::CameraAddVolumeLayerMask(Camera& camera, const std::string& layer) {
    camera.volumeLayerMask |= LayerBit(layer.c_str());
}

}  // namespace mavo
