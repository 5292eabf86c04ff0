#pragma once
// Hazards that switch themselves. `PZ_Fire` burns and stops every `time` seconds of physics
// time, growing its damage box rightwards while it burns and shrinking it 1.2 times as fast
// after; `PZ_Ballista` shoots an arrow at whatever tagged "ArrowTarget" lies in its line.

#include <vector>

#include "minigame/pz_contrl.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"

namespace mavo {

class BoxCollider2D;
class ParticleSystem;
class PZ_Timer;
class SceneObject;

class PZ_Fire : public PZ_Mechanism {
public:
    int time = 5;
    Handle<ParticleSystem> particle;
    Handle<SceneObject> objArea;
    float animationStepScale = 0.022f;
    float areaStepOffset = 0;
    float areaStepSize = 0;
    float width = 0;
    float x = 0;
    Handle<BoxCollider2D> boxCollider;

    void SetIsOpen(bool value) override;
    void onComplete(PZ_Timer* timer);
    void OnCreate() override;
    void Update() override;
};

class PZ_Ballista : public PZ_Mechanism {
public:
    enum class RayDireaction { kLeft = 0, kRight = 1 };

    Handle<SceneObject> objArrow;
    float moveSpeed = 10;
    int maxCount = 1;
    Ref<List<Handle<SceneObject>>> listArrow = Make<List<Handle<SceneObject>>>();
    float cd = 5;
    RayDireaction direaction = RayDireaction::kLeft;
    Vector3 vec;
    float resetDelay = 0;

    bool IsTarget() const;
    void SetIsOpen(bool value) override;
    void OnStart() override;
    void Update() override;
};

}  // namespace mavo
