/*
 * Turns a drum with two segments that take turns at the front. OnCreate measures their spacing and
 * the front's start angle, and Update relies on both to decide when to swap.
 */
#include "render/game_scene_rotation.h"

#include <cmath>
#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace mavo {

void GameSceneRotation::OnCreate() {
    SceneObject* front = frontNode.Get();
    SceneObject* behind = behindNode.Get();
    if (!front || !behind) return;
    disRotationZ = std::fabs(behind->transform().localEulerAngles().z - front->transform().localEulerAngles().z);
    initFrontEuler = front->transform().eulerAngles();
}

void GameSceneRotation::Update() {
    Vector3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, e.z + speed * Time::deltaTime()});
    SceneObject* front = frontNode.Get();
    if (!front || !behindNode) return;
    if (initFrontEuler.z + 0.2f * disRotationZ < front->transform().eulerAngles().z) {
        Vector3 f = front->transform().localEulerAngles();
        // With a spacing of 30, a front at 6 goes to -54, which is 30 behind the other at -24; the
        // swap then makes that one the front.
        front->transform().SetLocalEulerAngles({f.x, f.y, f.z - 2 * disRotationZ});
        std::swap(frontNode, behindNode);
    }
}

}  // namespace mavo
