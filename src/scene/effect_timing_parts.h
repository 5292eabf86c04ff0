#pragma once
// The small components inside artist-built effects that switch child objects on and off, set
// a render queue, reset trails and slow and freeze particles. Every timing component restarts
// on enable, so pooled effects replay correctly.

#include <vector>

#include "platform/engine/component.h"
#include "platform/graphics/particle_system.h"

namespace mavo {

class Material;
class SceneObject;
class TrailRenderer;

class DelayActiveObj : public Behaviour {
public:
    Handle<SceneObject> obj;
    float delayTime = 0;
    float waitTime = 0;
    bool isDone = false;
    bool isInit = false;

    void OnStart() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Init();
    void EnableStep();
    void LateStep();
};

struct FxActiveObj_Item {
    Handle<SceneObject> obj;
    float lifeTime = 0;
    float waitTime = 0;
};

class FxActiveObjs : public Behaviour {
public:
    std::vector<FxActiveObj_Item> items;
    float totalTime = 0;

    void OnEnable() override { totalTime = 0; }
    void LateUpdate() override;
};

class FxRenderQSet : public Behaviour {
public:
    Ref<Material> mat;
    int renderQ = 3000;

    void OnStart() override;
};

class FxReplayHelp : public Behaviour {
public:
    std::vector<Handle<TrailRenderer>> trails;
    bool isInit = false;

    void OnCreate() override;
    void OnEnable() override;
};

class ParticleSystemDelayStop : public Behaviour {
public:
    Handle<ParticleSystem> particle;
    float time = 0;
    float slowTime = 0;
    bool isActvie = false;
    float m_passTime = 0;
    bool autoDestroy = false;

    void OnStart() override;
    void Update() override;
};

}  // namespace mavo
