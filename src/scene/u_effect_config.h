#pragma once
// Timing of artist-built effects: the rule that turns an effect's particle systems,
// animations and animators into one lifetime.

#include <vector>

#include "platform/engine/component.h"
#include "platform/graphics/particle_system.h"

namespace mavo {

class Animation;
class Animator;
class SceneObject;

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

}  // namespace mavo
