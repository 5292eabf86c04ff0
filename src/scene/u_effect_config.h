#pragma once
// Timing of artist-built effects: the rule that turns an effect's particle systems,
// animations and animators into one lifetime, and the small components that switch child
// objects on and off, set a render queue, reset trails and slow and freeze particles.
// Every timing component restarts on enable, so pooled effects replay correctly.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/graphics/particle_system.h"

namespace mavo {

class Animation;
class Animator;
class Material;
class SceneObject;
class TrailRenderer;

class UEffectConfig : public Behaviour {
public:
    float lifeTime = 0;

    // Reused by every calculation and emptied at its end.
    static inline std::vector<ParticleSystem*> help_ParticleSystem;
    static inline std::vector<Animation*> help_Animation;
    static inline std::vector<Animator*> help_Animator;

    static float CalculateEffectLifeTime(SceneObject& gameObject);
    void CalculateLifeTime();
    static float GetConstantMax(const MinMaxCurve& minMaxCurve);
};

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

/// Moves an effect scene shown inside the UI onto its own layers.
class UEffectSceneUtil {
public:
    static void SetAllLayer(Transform& t);
    static void SetLightLayer(Transform& t);
    static void ChangeAllLayer(Transform& t);
    static void CameraOnlyVolumeLayerMask(Camera& camera, const std::string& layer);
    static void CameraAddVolumeLayerMask(Camera& camera, const std::string& layer);
};

}  // namespace mavo
