/*
 * Moves an object tree onto the two effect layers and adds those layers to the lights that already
 * lit the old ones, so that moved objects stay lit. `ChangeAllLayer` does both steps; the camera
 * functions set or extend a volume mask by layer name.
 */
#include "scene/u_effect_scene_util.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"

namespace mavo {

namespace {

int LayerBit(const char* name) {
    // An unknown name yields 0, because shifting by a negative index is undefined; layer 5 yields
    // 32.
    int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : 1 << layer;
}

}  // namespace

void UEffectSceneUtil::SetAllLayer(Transform& t) {
    const int model = LayerMask::NameToLayer("UEffectModel");
    const int scene = LayerMask::NameToLayer("UEffectScene");
    const int character = LayerMask::NameToLayer("AnimationCharacter");
    SceneObject& object = t.sceneObject();
    int layer = object.layer();
    // Objects already on an effect layer stay put, so a second run changes nothing. Characters go
    // to the model layer and everything else to the scene layer.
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
        // Bits are only added, so the light still reaches objects left on the old layer.
        if ((mask & animation) && !(mask & scene)) mask |= scene;
        if ((mask & character) && !(mask & model)) mask |= model;
    }
}

void UEffectSceneUtil::ChangeAllLayer(Transform& t) {
    SetAllLayer(t);
    SetLightLayer(t);
}

void UEffectSceneUtil::CameraOnlyVolumeLayerMask(Camera& camera, const std::string& layer) {
    // Replaces the whole mask: an unknown layer name leaves it at 0.
    camera.volumeLayerMask = LayerBit(layer.c_str());
}

void UEffectSceneUtil::CameraAddVolumeLayerMask(Camera& camera, const std::string& layer) {
    camera.volumeLayerMask |= LayerBit(layer.c_str());
}

}  // namespace mavo
