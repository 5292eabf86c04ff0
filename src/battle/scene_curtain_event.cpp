/*
 * Fades a coloured quad under the fight camera in and back out, driven by a step counter. `Start`
 * reads the times from the payload, finds or builds the quad and starts the first fade. `Update`
 * adds up step time, starts the fade back `endTransTime` before `lifeTime` runs out and hides the
 * quad after it. The two fades are tweens on the quad's object, so the curtain has to exist before
 * `SetTweenColor` can do anything. Colour and visibility are handled apart: the tween changes the
 * first, `ShowCurtain` the second.
 */
#include "battle/scene_curtain_event.h"

#include "battle/share_act_data.h"

#include "assets/shader_manager.h"
#include "battle/game_scene_mgr.h"
#include "battle/linear_tween.h"
#include "core/game_vars.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/records/record.h"
#include "platform/toolkit/ui_tweener.h"

namespace mavo {

namespace {

/// Just in front of the fight camera's near plane, covering its view.
constexpr Vector3 kCurtainOffset{0, 0, 0.4f};

}  // namespace

void AEvent_SceneCurtain::Start() {
    // Without a payload all times are 0: the first update with a positive delta starts the fade
    // back, and the next one hides the curtain and ends the event.
    Record* data = Payload("data_SceneCurtain");
    alpha = data ? static_cast<float>(data->GetNumber("alpha")) : 0;
    startTransTime = data ? static_cast<float>(data->GetNumber("startTransTime")) : 0;
    endTransTime = data ? static_cast<float>(data->GetNumber("endTransTime")) : 0;
    lifeTime = data ? static_cast<float>(data->GetNumber("lifeTime")) : 0;
    // The curtain always darkens to the same alpha; the record's `alpha` is not read.
    changeColor = Color{originColor.r, originColor.g, originColor.b, kDarkAlpha};
    step = 1;
    countTime = 0;
    CreateCurtain();
    // Comes after `CreateCurtain`, which sets the `curtain` handle the tween is attached through.
    SetTweenColor(originColor, changeColor, startTransTime);
}

void AEvent_SceneCurtain::CreateCurtain() {
    Camera* camera = GameVars::fightCamera.Get();
    // With no fight camera both handles are cleared, so fading and hiding do nothing while the
    // event still counts its time down.
    if (!camera) {
        curtain = nullptr;
        tweenColor = nullptr;
        return;
    }
    Transform& cameraTransform = camera->transform();
    // The search goes by name through the camera's direct children. A quad hidden by an earlier
    // cast is found although it is inactive, and is switched on again instead of building a second
    // one.
    for (int i = 0; i < cameraTransform.childCount(); ++i) {
        Transform& child = cameraTransform.GetChild(i);
        if (child.sceneObject().name() != GameSceneMgr::curtainName) continue;
        curtain = &child;
        ShowCurtain(true);
        return;
    }
    Ref<SceneObject> quad = SceneObject::Create(GameSceneMgr::curtainName);
    Transform& t = quad->transform();
    t.SetParent(&cameraTransform, false);
    t.SetLocalScale(Vector3::one());
    t.SetLocalPosition(kCurtainOffset);
    t.SetLocalRotation(Quaternion::identity());
    quad->SetLayer(camera->sceneObject().layer());
    quad->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
    auto& renderer = quad->AddComponent<MeshRenderer>();
    Ref<Material> material =
        Material::Create(ShaderManager::instance().LoadShader("Tovin/PlayCGMubu", "PlayCGMubu").Get());
    material->SetRenderQueue(kRenderQueue);
    // Starts at alpha 0, so a new quad does not flash before its first fade.
    material->SetColor("_Color", originColor);
    renderer.SetSharedMaterial(material.Get());
    curtain = &t;
}

void AEvent_SceneCurtain::SetTweenColor(Color from, Color to, float duration) {
    // The fade runs on the tween's own clock, not on timeline time.
    if (Transform* t = curtain.Get())
        tweenColor = &PlayLinearTween<TweenColor>(t->sceneObject(), from, to, duration);
}

void AEvent_SceneCurtain::ShowCurtain(bool show) {
    Transform* t = curtain.Get();
    if (t && t->sceneObject().activeSelf() != show) t->sceneObject().SetActive(show);
}

// Gives the object up instead of hiding it. With the handle cleared, later fades and `ShowCurtain`
// calls have no effect until `CreateCurtain` runs again.
void AEvent_SceneCurtain::DestroyCurtain() {
    if (Transform* t = curtain.Get()) Destroy(&t->sceneObject());
    curtain = nullptr;
}

bool AEvent_SceneCurtain::Update(float, float deltaTime) {
    countTime += deltaTime;
    // Tested before the step 1 case, so a long frame that passes both limits starts the fade back
    // now and hides on the following update. With `lifeTime` 2 and `endTransTime` 0.5 the fade
    // back starts once the count passes 1.5, and the curtain goes once it passes 2.
    if (countTime > lifeTime && step == 2) {
        step = 3;
        ShowCurtain(false);
        return false;
    }
    if (countTime > lifeTime - endTransTime && step == 1) {
        step = 2;
        SetTweenColor(changeColor, originColor, endTransTime);
    }
    return true;
}

void AEvent_SceneCurtain::Done() {
    // Covers an event cut off in step 1 or 2; after a normal end the object is already inactive
    // and stays as it is.
    ShowCurtain(false);
    AEvent_Base::Done();
}

}  // namespace mavo
