// Effect timing: lifetimes from particle systems, the show and hide components frame by
// frame, the particle slow-down and freeze, and the layer moves of effect scenes.

#include "engine_reset.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/graphics/light.h"
#include "platform/graphics/particle_system.h"
#include "scene/effect_timing_parts.h"
#include "scene/u_effect_config.h"
#include "scene/u_effect_scene_util.h"
#include "scene_world.h"

namespace mavo::testing {
namespace {

// Steps the engine through frames of 0.125 s and compares object visibility, particle speed,
// computed lifetimes and layers with hand-worked values. SetUp resets the engine and fixes the
// frame step before a test builds its objects, and Frame runs one engine frame of the same length.
// The timing tests store one sample per frame in a vector, so index i holds the state after (i +
// 1) * 0.125 s. The lifetime and layer tests run no frames and check static functions directly.
class EffectTiming : public ::testing::Test {
protected:
    void SetUp() override {
        mavo::testing::ResetEngine();
        // An eighth of a second is exact in binary floating point, so eight frames add up to
        // exactly 1.0 and the checks on window edges do not hang on rounding.
        Time::SetFixedFrameStep(0.125);
        for (auto [layer, name] : {std::pair{12, "UEffectScene"}, {13, "UEffectModel"}, {14, "Animation"},
                                   {15, "AnimationCharacter"}})
            LayerMask::SetLayerName(layer, name);
    }
    static void Frame() { FrameLoop::Instance().RunFrame(0.125); }
};

TEST_F(EffectTiming, LifetimesComeFromTheLongestParticleSystem) {
    struct Case {
        const char* what;
        // Left empty for the case without a particle system; the loop then adds no child and the
        // effect is measured bare.
        std::function<void(ParticleSystem&)> set;
        float lifetime;
    };
    std::vector<Case> cases{
        {"nothing to play", nullptr, 0.5f},
        {"bursts", [](ParticleSystem& p) {
             p.emission.rateOverTime = 0;
             // The last burst counts, not the first, and the longest random lifetime: 0.3 delay +
             // 1.2 burst + 1.5 lifetime = 3.0.
             p.emission.bursts = {{0}, {1.2f}};
             p.main.startDelay = 0.3f;
             p.main.startLifetime = MinMaxCurve::Between(0.5f, 1.5f);
         }, 3.0f},
        {"a rate", [](ParticleSystem& p) {
             p.emission.rateOverTime = 10;
             // With a rate, particles can still be born at the end of the duration, so 2 + 0 delay
             // + 1 lifetime = 3.
             p.main.duration = 2;
             p.main.startDelay = 0;
             p.main.startLifetime = 1;
         }, 3.0f},
        {"no rate and no bursts", [](ParticleSystem& p) { p.emission.rateOverTime = 0; }, 0.5f},
        {"a lifetime curve", [](ParticleSystem& p) {
             p.emission.rateOverTime = 5;
             p.main.duration = 1;
             p.main.startDelay = 0;
             // The highest point of the curve is what counts: 1 duration + 0 delay + 0.8 = 1.8.
             p.main.startLifetime = MinMaxCurve::Curve({{0, -1}, {1, 0.8f}});
         }, 1.8f},
        {"emission off", [](ParticleSystem& p) { p.emission.enabled = false; }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<SceneObject> effect = SceneObject::Create("Effect");
        if (c.set) {
            Ref<SceneObject> child = SceneObject::Create("Sparks");
            child->transform().SetParent(&effect->transform(), false);
            child->SetActive(false);  // inactive systems count too
            c.set(child->AddComponent<ParticleSystem>());
        }
        EXPECT_FLOAT_EQ(UEffectConfig::CalculateEffectLifeTime(*effect), c.lifetime);
        // The list is static and shared by all calls, so one that stayed filled would carry
        // systems of this case into the next.
        EXPECT_TRUE(UEffectConfig::help_ParticleSystem.empty());
    }
}

TEST_F(EffectTiming, ActiveObjectsShowStrictlyInsideTheirWindow) {
    Ref<SceneObject> effect = SceneObject::Create("Effect");
    Ref<SceneObject> flash = SceneObject::Create("Flash");
    flash->transform().SetParent(&effect->transform(), false);
    auto& objs = effect->AddComponent<FxActiveObjs>();
    // The first number is how long the object stays shown and the second is the delay before it:
    // shown from 1 s, hidden again at 1 + 2 = 3 s.
    objs.items.push_back({Handle<SceneObject>(flash.Get()), 2, 1});
    std::vector<bool> shown;
    for (int i = 0; i < 35; ++i) {
        Frame();
        shown.push_back(flash->activeSelf());
    }
    // Late updates add 0.125 s each: hidden at 1.0 s and at 3.0 s, shown in between.
    EXPECT_FALSE(shown[7]);
    // Index 8 is 1.125 s, the first frame past the delay; index 22 is 2.875 s, the last one before
    // the end.
    EXPECT_TRUE(shown[8]);
    EXPECT_TRUE(shown[22]);
    EXPECT_FALSE(shown[23]);
    // A replay starts the clock again.
    effect->SetActive(false);
    effect->SetActive(true);
    // Checked before another frame runs, so the reset has to come from the switch off and on
    // itself.
    EXPECT_FLOAT_EQ(objs.totalTime, 0);
}

TEST_F(EffectTiming, ADelayOfZeroShowsTheObjectInTheFrameItIsEnabled) {
    Ref<SceneObject> effect = SceneObject::Create("Effect");
    Ref<SceneObject> late = SceneObject::Create("Late");
    late->transform().SetParent(&effect->transform(), false);
    auto& delay = effect->AddComponent<DelayActiveObj>();
    delay.obj = Handle<SceneObject>(late.Get());
    Frame();
    EXPECT_TRUE(late->activeSelf());
    // The new delay takes effect at the next enabling, which hides the object at once. One frame
    // reaches 0.125 s and leaves it hidden, the second reaches 0.25 s and shows it, so here the
    // limit itself counts as reached.
    delay.delayTime = 0.25f;
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_FALSE(late->activeSelf());
    Frame();
    EXPECT_FALSE(late->activeSelf());
    Frame();
    EXPECT_TRUE(late->activeSelf());
}

TEST_F(EffectTiming, ParticlesRunFullSpeedThenDropAndClimbBackThenFreeze) {
    Ref<SceneObject> effect = SceneObject::Create("Effect");
    auto& particles = effect->AddComponent<ParticleSystem>();
    auto& stop = effect->AddComponent<ParticleSystemDelayStop>();
    stop.slowTime = 1;
    stop.time = 3;
    std::vector<float> speeds;
    for (int i = 0; i < 32; ++i) {
        Frame();
        speeds.push_back(particles.main.simulationSpeed);
    }
    // 0.125 s a frame: full speed up to 1 s, 0.5 at 2 s, still climbing at 3 s, then frozen.
    EXPECT_FLOAT_EQ(speeds[7], 1);
    // From slowTime to time the speed is (t - 1) / (3 - 1): 0.125 / 2 = 0.0625 at 1.125 s, 1 / 2 =
    // 0.5 at 2 s and 2 / 2 = 1 at 3 s. The first frame past 3 s, index 24, drops it to 0.
    EXPECT_FLOAT_EQ(speeds[8], 0.0625f);
    EXPECT_FLOAT_EQ(speeds[15], 0.5f);
    EXPECT_FLOAT_EQ(speeds[23], 1);
    EXPECT_FLOAT_EQ(speeds[24], 0);
    EXPECT_FALSE(stop.isActvie);

    Ref<SceneObject> bare = SceneObject::Create("Bare");
    // A handle does not keep the component alive, so it turns false once the component is
    // destroyed.
    Handle<ParticleSystemDelayStop> orphan(&bare->AddComponent<ParticleSystemDelayStop>());
    Frame();
    EXPECT_FALSE(orphan) << "nothing to drive: it removes itself";
}

TEST_F(EffectTiming, EffectScenesMoveOntoTheirOwnLayers) {
    Ref<SceneObject> scene = SceneObject::Create("Scene");
    auto child = [&](const char* name, int layer) {
        Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(layer);
        object->transform().SetParent(&scene->transform(), false);
        return object;
    };
    Ref<SceneObject> hero = child("Hero", 15), prop = child("Prop", 0), kept = child("Kept", 13);
    Ref<SceneObject> lamp = child("Lamp", 0);
    Light& light = lamp->AddComponent<Light>();
    // The mask keeps its bits 14 and 15 and gains 12 and 13, so 0xC000 becomes 0xF000.
    light.cullingMask = (1 << 14) | (1 << 15);
    UEffectSceneUtil::ChangeAllLayer(scene->transform());
    EXPECT_EQ(scene->layer(), 12);
    // Layer 15 becomes 13 and layer 0 becomes 12, while an object already on 13 is left there.
    EXPECT_EQ(hero->layer(), 13);
    EXPECT_EQ(prop->layer(), 12);
    EXPECT_EQ(kept->layer(), 13);
    EXPECT_EQ(light.cullingMask, (1 << 12) | (1 << 13) | (1 << 14) | (1 << 15));
}

}  // namespace
}  // namespace mavo::testing
