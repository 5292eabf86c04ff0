/*
 * These components drive the objects of an effect from counters fed by Time::deltaTime: one hides
 * an object until a delay has run out, one shows items inside time windows, and one freezes a
 * particle system after a set time. The remaining two set a render queue once and clear trails on
 * enable.
 */
#include "scene/effect_timing_parts.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/material.h"

namespace mavo {

// Runs once, from OnStart or the first LateUpdate, whichever comes first. OnEnable does nothing
// before that, so the first countdown is started here and later ones by OnEnable.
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
    // With no delay the object hidden above is shown again within this same call, instead of
    // staying dark until the next LateUpdate.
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
        // Both bounds are exclusive: waitTime 1 and lifeTime 2 show the object while totalTime
        // lies between 1 and 3.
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
    // The list is gathered once, so trails added to the effect later are not cleared on enable.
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
        // The component is gone after this call, so the return must follow without touching a
        // member.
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

}  // namespace mavo
