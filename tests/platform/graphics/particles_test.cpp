// Particle systems step by step, without drawing.
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/graphics/particle_system.h"

namespace mavo {
namespace {

// Builds a stopped system that emits nothing by itself, so each test turns on just the emission it
// wants to count. The caller's holder keeps the object alive for as long as the returned reference
// is used. Tests then move time on with Simulate, which leaves the system paused, so they call
// Play again before the next step.
ParticleSystem& Make(Ref<SceneObject>& holder) {
    holder = SceneObject::Create("fx");
    auto& ps = holder->AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.Stop();
    ps.emission.rateOverTime = 0;
    return ps;
}

TEST(ParticleTest, ConstantMaxOfEachCurveKind) {
    struct Case {
        MinMaxCurve curve;
        float max;
    };
    const Case cases[] = {
        {MinMaxCurve(1.5f), 1.5f},
        {MinMaxCurve::Between(0.5f, 1.5f), 1.5f},
        {MinMaxCurve::Curve({{0, -1}, {1, 0.8f}}), 0.8f},
        {MinMaxCurve::Curve({{0, 1}, {1, 2}}, 3), 6.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve.GetConstantMax(), c.max);
    EXPECT_FLOAT_EQ(MinMaxCurve::Curve({{0, 0}, {1, 2}}).Evaluate(0.25f), 0.5f);
}

TEST(ParticleTest, BurstsFireAtTheirTimesAfterTheStartDelay) {
    Ref<SceneObject> holder;
    ParticleSystem& ps = Make(holder);
    ps.main.duration = 2;
    ps.main.loop = false;
    ps.main.startDelay = 0.3f;
    ps.main.startLifetime = 5;
    ps.emission.bursts = {{0, 10}, {1.2f, 5}};
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    ps.Simulate(0.2f, false);
    EXPECT_EQ(ps.particleCount(), 0) << "still in the start delay";
    ps.Play();  // Simulate leaves it paused
    ps.Simulate(0.2f, false);
    // 0.4 s have passed, 0.1 s beyond the delay, so only the burst at 0 has fired.
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Play();
    ps.Simulate(1.3f, false);
    // At 1.7 s the system is 1.4 s past its delay and the burst at 1.2 has added 5. The lifetime
    // of 5 s keeps the first 10 alive.
    EXPECT_EQ(ps.particleCount(), 15);
    EXPECT_EQ(ps.emission.burstCount(), 2);
}

TEST(ParticleTest, RateDurationLifetimeAndEndOfANonLoopingSystem) {
    Ref<SceneObject> holder;
    ParticleSystem& ps = Make(holder);
    ps.main.duration = 1;
    ps.main.loop = false;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 10;
    ps.Play();
    ps.Simulate(1.0f, false);
    EXPECT_FALSE(ps.isEmitting());
    // Emission ends with the duration of 1 s, but particles born in the last half second are still
    // living.
    EXPECT_GT(ps.particleCount(), 0);
    // Play resumes the paused run; it does not start the emission over. The next 0.6 s outlast the
    // 0.5 s lifetime.
    ps.Play();
    ps.Simulate(0.6f, false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped()) << "a non-looping system stops once its last particle dies";
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleTest, PauseStopAndSimulationSpeedAreReadable) {
    Ref<SceneObject> holder;
    ParticleSystem& ps = Make(holder);
    ps.main.startLifetime = 10;
    ps.emission.rateOverTime = 10;
    ps.main.simulationSpeed = 2;
    ps.Play();
    ps.Simulate(0.5f, false);  // at double speed: one second of emission
    // 0.5 s at speed 2 and 10 per second makes 10; one more or less is allowed for rounding at the
    // step edges.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    // Stopped describes the emission only; IsAlive tells whether particles remain.
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_GT(ps.particleCount(), 0) << "stopping emission keeps the particles alive";
    EXPECT_TRUE(ps.IsAlive());
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleTest, PlayReachesChildSystems) {
    Ref<SceneObject> holder;
    ParticleSystem& parent = Make(holder);
    auto child = SceneObject::Create("spark");
    // Play, Pause and Stop reach the child through the transform hierarchy, so it must be parented
    // first.
    child->transform().SetParent(&holder->transform());
    auto& sub = child->AddComponent<ParticleSystem>();
    sub.main.playOnAwake = false;
    sub.Stop();
    parent.Play();
    EXPECT_TRUE(sub.isPlaying());
    parent.Pause();
    EXPECT_TRUE(sub.isPaused());
    parent.Stop();
    EXPECT_TRUE(sub.isStopped());
}

TEST(ParticleTest, MaxParticlesCapsEmission) {
    Ref<SceneObject> holder;
    ParticleSystem& ps = Make(holder);
    ps.main.maxParticles = 7;
    // Emit works without Play, and the 13 particles over the limit are dropped.
    ps.Emit(20);
    EXPECT_EQ(ps.particleCount(), 7);
}

}  // namespace
}  // namespace mavo
