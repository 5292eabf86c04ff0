/*
 * Estimates how many seconds an effect needs to play out: the longest of its particle systems,
 * animation clips and animator states, with a floor of half a second. One calculation searches the
 * object tree once per component kind and raises a running maximum, reducing particle curves to
 * single numbers through `GetConstantMax`. The three static lists are scratch space shared by
 * every caller, so two calculations must not overlap.
 */
#include "scene/u_effect_config.h"

#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/legacy_animation.h"
#include "platform/engine/scene_object.h"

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
        // A system with emission off adds nothing, whatever its delay and lifetime say.
        if (!particles->emission.enabled) continue;
        float delay = GetConstantMax(particles->main.startDelay);
        float lifetime = GetConstantMax(particles->main.startLifetime);
        // The last burst decides: bursts at 0.2 and 1.5 with delay 0.5 and lifetime 2 give 1.5 +
        // 0.5 + 2 = 4.
        if (!particles->emission.bursts.empty()) {
            float last = 0;
            for (const ParticleBurst& burst : particles->emission.bursts) last = std::max(last, burst.time);
            life = std::max(life, last + delay + lifetime);
        }
        // Steady emission can spawn a particle at the very end of the duration, so all of it
        // counts: 0.5 + 2 + 5 = 7.5 for a duration of 5. At rate 0 the duration is left out, so a
        // burst-only system is not stretched by it.
        if (GetConstantMax(particles->emission.rateOverTime) != 0)
            life = std::max(life, delay + lifetime + particles->main.duration);
    }
    Collect(gameObject, help_Animation);
    for (Animation* animation : help_Animation) {
        if (animation->clip) life = std::max(life, animation->clip->length());
    }
    Collect(gameObject, help_Animator);
    for (Animator* animator : help_Animator) life = std::max(life, animator->GetCurrentAnimatorStateInfo(0).length);
    // Emptied so that no raw component pointer stays behind in the static lists after the objects
    // are destroyed.
    help_ParticleSystem.clear();
    help_Animation.clear();
    help_Animator.clear();
    return std::max(life, 0.5f);
}

void UEffectConfig::CalculateLifeTime() { lifeTime = CalculateEffectLifeTime(sceneObject()); }

}  // namespace mavo
