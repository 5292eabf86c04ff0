#pragma once
// `GameSceneRotation`: a two-segment backdrop without themes: the drum turns and the front
// segment jumps behind the other once it has passed a fifth of the spacing.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;

class GameSceneRotation final : public Behaviour {
public:
    void OnCreate() override;
    void Update() override;

    Handle<SceneObject> frontNode;
    Handle<SceneObject> behindNode;
    float speed = 20;
    float disRotationZ = 0;
    Vector3 initFrontEuler;
};

}  // namespace mavo
