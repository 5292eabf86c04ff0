#pragma once
// Particle systems: emission over time and in bursts, after a start delay, for a duration
// (looping or not), at a simulation speed; every setting is readable so that effect code
// can work out how long an effect lasts. `ParticleSystemRenderer` draws the particles as
// camera-facing quads.

#include <vector>

#include "platform/graphics/renderer.h"

namespace mavo {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };

/// A number that is a constant, a random pick between two constants, or a curve over the
/// system's normalised time (keys (time, value), linear between them) times a multiplier.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 0;
    float constantMin = 0;
    float constantMax = 0;
    float curveMultiplier = 1;
    std::vector<Vector2> curve;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
    static MinMaxCurve Between(float min, float max);
    static MinMaxCurve Curve(std::vector<Vector2> keys, float multiplier = 1);
    /// `t` the normalised time, `random` in [0, 1].
    float Evaluate(float t, float random = 0.5f) const;
    /// The largest value it can give.
    float GetConstantMax() const;
};

struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = 30;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    float probability = 1;
};

class ParticleSystemRenderer;

class ParticleSystem final : public Behaviour {
public:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

    struct MainModule {
        float duration = 5;
        bool loop = true;
        MinMaxCurve startDelay = 0;
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0;
        Color startColor = Color::white();
        float gravityModifier = 0;
        float simulationSpeed = 1;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    } main;
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;
        std::vector<ParticleBurst> bursts;
        int burstCount() const { return static_cast<int>(bursts.size()); }
    } emission;
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1;
        float angle = 25;
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white();
        Color end = Color::white();
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1;
        float end = 1;
    } sizeOverLifetime;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Emits `count` particles now.
    void Emit(int count);
    /// Advances by `seconds` (scaled by the simulation speed).
    void Simulate(float seconds, bool withChildren = true, bool restart = false);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    /// Stopped: not playing and not paused (particles of a stopped system may still fade out).
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && !stoppedEmitting_; }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    /// Seconds into the current cycle (after the start delay).
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    uint32_t randomSeed = 0;

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void Step(float dt);
    void Spawn(int count);
    template <class F>
    void ForTree(bool withChildren, F&& f);
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool stoppedEmitting_ = false;
    float delayLeft_ = 0;
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<int> burstCycles_;
    uint32_t rng_ = 0x9e3779b9u;
};

class ParticleSystemRenderer final : public Renderer {
public:
    void OnCreate() override;
    float minParticleSize = 0;
    float maxParticleSize = 0.5f;

protected:
    Bounds LocalBounds() const override { return bounds_; }
    bool worldSpaceGeometry() const override { return true; }
    void PrepareFrame() override;
    void AddDraws(const Camera& camera, DrawList& list) override;

private:
    Bounds bounds_;
    Ref<Mesh> mesh_;
    std::vector<Vector3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
    std::vector<Vector3> centres_;
};

}  // namespace mavo
