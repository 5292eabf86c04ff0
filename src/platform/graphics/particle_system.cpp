/*
 * Simulates particles on the CPU and turns them into quads that face the camera. Each frame Update
 * scales the elapsed time and hands it to Step, which ages and moves the living particles, drops
 * the expired ones and then lets Spawn add new ones from the emission rate and the bursts. The
 * control calls go through ForTree, so one call can act on a whole hierarchy, with every system
 * keeping its own clock, random state and emission remainder. On the drawing side PrepareFrame
 * must run before AddDraws: it stores world-space centres in the order of the particle list, and
 * AddDraws expands them into one mesh along the camera's axes.
 */
#include "platform/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/default_materials.h"

namespace mavo {

// --- MinMaxCurve -------------------------------------------------------------------------

MinMaxCurve MinMaxCurve::Between(float min, float max) {
    MinMaxCurve c;
    c.mode = ParticleSystemCurveMode::TwoConstants;
    c.constantMin = min;
    c.constantMax = max;
    // Code that reads `constant` directly sees the upper bound in this mode.
    c.constant = max;
    return c;
}

MinMaxCurve MinMaxCurve::Curve(std::vector<Vector2> keys, float multiplier) {
    MinMaxCurve c;
    c.mode = ParticleSystemCurveMode::Curve;
    // EvaluateKeys walks the keys in ascending time, so the order is settled once here. Keys with
    // equal times may end up in either order.
    std::sort(keys.begin(), keys.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    c.curve = std::move(keys);
    c.curveMultiplier = multiplier;
    return c;
}

namespace {
// A jump longer than this simulates as this long: a long-looping system has long since
// settled, and a huge jump would otherwise step for ever.
constexpr float kLongestSimulation = 600;

// Holds the first and last values outside the keyed range and blends linearly inside it. With keys
// (0, 0), (0.5, 10), (1, 0) and t = 0.25, the span is 0.5, f is 0.5 and the result is 5. No keys
// gives 0.
float EvaluateKeys(const std::vector<Vector2>& keys, float t) {
    if (keys.empty()) return 0;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            float f = span > 0 ? (t - keys[i - 1].x) / span : 0;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    }
    // A `t` that is not a number fails every comparison above and ends here.
    return keys.back().y;
}
}  // namespace

float MinMaxCurve::Evaluate(float t, float random) const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            // Time plays no part here: Between(2, 6) with `random` 0.25 gives 3.
            return constantMin + (constantMax - constantMin) * random;
        case ParticleSystemCurveMode::Curve:
        case ParticleSystemCurveMode::TwoCurves:
            return EvaluateKeys(curve, t) * curveMultiplier;
    }
    return constant;
}

float MinMaxCurve::GetConstantMax() const {
    switch (mode) {
        case ParticleSystemCurveMode::Constant:
            return constant;
        case ParticleSystemCurveMode::TwoConstants:
            return constantMax;
        case ParticleSystemCurveMode::Curve:
        case ParticleSystemCurveMode::TwoCurves: {
            float best = curve.empty() ? 0 : curve[0].y;
            // The value is linear between keys, so no point on the curve rises above the highest
            // key.
            for (const auto& k : curve) best = std::max(best, k.y);
            return best * curveMultiplier;
        }
    }
    return constant;
}

// --- ParticleSystem ----------------------------------------------------------------------

void ParticleSystem::OnCreate() {
    // A renderer that is already there is kept, along with whatever was set on it.
    if (!GetComponent<ParticleSystemRenderer>()) sceneObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    // Starts this system alone; children go by their own `playOnAwake`. A paused system still
    // counts as playing, so enabling it again leaves it paused.
    if (main.playOnAwake && !playing_) Play(false);
}

// The state must never be zero, since the shifts would then give zero for ever; Play therefore
// ignores a zero seed.
float ParticleSystem::Random01() {
    // xorshift32: cheap, repeatable with `randomSeed`.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Keeping the top 24 bits makes the integer fit a float exactly, so the result stays below 1
    // (at most 16777215 / 16777216).
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

// A paused system resumes with its clock, emission remainder and random state untouched, and a
// running one is left alone. Otherwise a new cycle starts, while particles still alive from an
// earlier run carry on.
void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.paused_) {
            p.paused_ = false;
            p.playing_ = true;
            return;
        }
        if (p.playing_) return;
        // Seeding comes before the delay is drawn, so a fixed seed repeats the delay as well as
        // the particles.
        if (p.randomSeed != 0) p.rng_ = p.randomSeed;
        p.playing_ = true;
        p.stoppedEmitting_ = false;
        p.time_ = 0;
        p.emitDebt_ = 0;
        p.delayLeft_ = p.main.startDelay.Evaluate(0, p.Random01());
        p.burstCycles_.assign(p.emission.bursts.size(), 0);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // `playing_` stays true under a pause, which is how Play tells a resume from a fresh
        // start.
        if (p.playing_) p.paused_ = true;
    });
}

// With StopEmitting the living particles stay, and Update keeps stepping until the last one has
// expired.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        p.stoppedEmitting_ = true;
        p.time_ = 0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Works on a stopped system too, because Update runs as long as particles exist. A negative count
// emits nothing.
void ParticleSystem::Emit(int count) {
    Spawn(std::max(count, 0));
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForTree(withChildren, [&](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            // Both flags must be down, or Play would resume or return early instead of starting a
            // new cycle.
            p.playing_ = false;
            p.paused_ = false;
            p.Play(false);
        }
        // Fixed sub-steps so a long jump emits and moves as a run of frames would.
        float left = std::min(seconds * p.main.simulationSpeed, kLongestSimulation);
        // std::min hands back its first argument when the comparison fails, so a NaN gets through
        // the cap to this test. Without it the loop would end at once and nothing would tell the
        // caller.
        if (std::isnan(left)) throw ArgumentError("Simulate: the time to simulate is not a number");
        while (left > 0) {
            // A jump of 0.05 s becomes steps of about 0.033 and 0.017; the cap of 600 s comes to
            // about 18000 steps.
            float dt = std::min(left, 1.0f / 30.0f);
            p.Step(dt);
            left -= dt;
        }
        // Holds the system at the simulated moment; Update leaves it there until Play resumes it.
        if (p.playing_) p.paused_ = true;
    });
}

void ParticleSystem::Update() {
    if (paused_) return;
    if (!playing_ && particles_.empty()) return;
    Step(Time::deltaTime() * main.simulationSpeed);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= 9.81f * main.gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under `maxParticles` are free for this
    // step. New particles are added after the move and so begin at age 0 where they were spawned.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Emission gets just the part of the step after the delay ran out: with 0.01 s left and a
        // step of 0.03 s, the cycle starts with 0.02 s.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    time_ += dt;
    float duration = std::max(main.duration, 0.0001f);
    if (emission.enabled && !stoppedEmitting_) {
        float t = std::min(time_, duration) / duration;
        // The fraction of a particle is carried to the next step. At a rate of 10 and steps of
        // 0.04 s the debt runs 0.4, 0.8, 1.2; the third step spawns one and keeps 0.2.
        emitDebt_ += emission.rateOverTime.Evaluate(t, Random01()) * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Spawn(n);
        // `bursts` can be changed while playing, and the loop below needs a counter for every
        // entry.
        if (burstCycles_.size() != emission.bursts.size()) burstCycles_.assign(emission.bursts.size(), 0);
        for (size_t i = 0; i < emission.bursts.size(); ++i) {
            const ParticleBurst& b = emission.bursts[i];
            int& fired = burstCycles_[i];
            // Catches up on every repeat that has come due: time 1, interval 0.5 and three cycles
            // fire at 1, 1.5 and 2, all in one step if it is long enough. A cycle count of 0 or
            // less repeats until the duration ends. The floor on the interval moves the due time
            // forward, so the loop can end.
            while ((b.cycleCount <= 0 || fired < b.cycleCount) &&
                   b.time + static_cast<float>(fired) * std::max(b.repeatInterval, 0.0001f) <=
                       std::min(time_, duration)) {
                if (Random01() <= b.probability)
                    Spawn(static_cast<int>(std::lround(b.count.Evaluate(t, Random01()))));
                // A repeat that loses the probability roll is used up as well, not tried again.
                ++fired;
            }
        }
    }
    if (time_ >= duration) {
        if (main.loop) {
            // The overshoot carries into the next cycle: 5.02 s with a duration of 5 continues at
            // 0.02. Bursts due by the end have already fired above, so their counters can be
            // reset.
            time_ = std::fmod(time_, duration);
            burstCycles_.assign(emission.bursts.size(), 0);
        } else {
            time_ = duration;
            stoppedEmitting_ = true;
            // A system that does not loop keeps playing until its last particle is gone.
            if (particles_.empty()) playing_ = false;
        }
    }
}

void ParticleSystem::Spawn(int count) {
    const Matrix4x4& m = transform().localToWorldMatrix();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    float t = main.duration > 0 ? Mathf::Clamp01(time_ / main.duration) : 0;
    // Particles beyond `maxParticles` are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Vector3 position, direction(0, 0, 1);
        if (shape.enabled) {
            float a = Random01() * 2 * Mathf::PI;
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, and that inner disc holds a quarter of the area.
            float r = std::sqrt(Random01()) * shape.radius;
            switch (shape.shapeType) {
                case ParticleSystemShapeType::Cone:
                case ParticleSystemShapeType::Circle: {
                    position = {std::cos(a) * r, std::sin(a) * r, 0};
                    float spread = std::tan(shape.angle * Mathf::Deg2Rad);
                    // The lean grows from the centre to the rim. With an angle of 45 a particle at
                    // the centre flies straight along z, and one on the rim leans out by the full
                    // 45 degrees.
                    float outward = shape.radius > 0 ? r / shape.radius : 0;
                    direction = Vector3(std::cos(a) * spread * outward, std::sin(a) * spread * outward, 1)
                                    .Normalized();
                    break;
                }
                case ParticleSystemShapeType::Box:
                    // `radius` is the full edge length here, so coordinates run from minus half to
                    // plus half of it. The direction stays along z.
                    position = {(Random01() - 0.5f) * shape.radius, (Random01() - 0.5f) * shape.radius,
                                (Random01() - 0.5f) * shape.radius};
                    break;
                default: {
                    // A uniform height with a uniform angle covers the sphere's surface evenly;
                    // the cube root below does the same for the volume.
                    float z = Random01() * 2 - 1;
                    if (shape.shapeType == ParticleSystemShapeType::Hemisphere) z = std::fabs(z);
                    float s = std::sqrt(std::max(0.0f, 1 - z * z));
                    direction = {std::cos(a) * s, std::sin(a) * s, z};
                    position = direction * (std::cbrt(Random01()) * shape.radius);
                    break;
                }
            }
        }
        Particle p;
        // The floor keeps the division of age by lifetime in AddDraws valid.
        p.lifetime = std::max(main.startLifetime.Evaluate(t, Random01()), 0.0001f);
        p.size = main.startSize.Evaluate(t, Random01());
        p.rotation = main.startRotation.Evaluate(t, Random01());
        p.color = main.startColor;
        p.velocity = direction * main.startSpeed.Evaluate(t, Random01());
        p.position = position;
        if (world) {
            // World particles are placed once, at birth, and do not follow the emitter afterwards.
            // Local ones are transformed in PrepareFrame every frame.
            p.position = m.MultiplyPoint3x4(position);
            p.velocity = m.MultiplyVector(p.velocity);
        }
        particles_.push_back(p);
    }
}

// --- ParticleSystemRenderer --------------------------------------------------------------

void ParticleSystemRenderer::OnCreate() {
    shadowCastingMode = ShadowCastingMode::Off;
    if (!sharedMaterial()) SetSharedMaterial(&DefaultParticleMaterial());
    mesh_ = Make<Mesh>();
    mesh_->SetName("particles");
    mesh_->MarkDynamic();
}

void ParticleSystemRenderer::PrepareFrame() {
    auto* system = GetComponent<ParticleSystem>();
    // Emptied before the early return, so that AddDraws draws nothing when there is no system.
    centres_.clear();
    if (!system) return;
    const bool world = system->main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4& m = transform().localToWorldMatrix();
    Vector3 lo, hi;
    float biggest = 0;
    for (const auto& p : system->particles()) {
        Vector3 at = world ? p.position : m.MultiplyPoint3x4(p.position);
        // The first particle seeds both corners; otherwise the box would stretch to the origin.
        if (centres_.empty()) lo = hi = at;
        lo = Vector3::Min(lo, at);
        hi = Vector3::Max(hi, at);
        biggest = std::max(biggest, p.size);
        centres_.push_back(at);
    }
    // Padding the size by the biggest particle adds half of it on each side: centres at x = 0 and
    // 4 with size 2 give a box from -1 to 5.
    bounds_ = centres_.empty() ? Bounds(transform().position(), Vector3())
                               : Bounds((lo + hi) * 0.5f, hi - lo + Vector3::one() * biggest);
}

// The quads depend on the camera's right and up axes, so the mesh is rebuilt for every camera.
void ParticleSystemRenderer::AddDraws(const Camera& camera, DrawList& list) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || centres_.empty()) return;
    const auto& particles = system->particles();
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    vertices_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
    // The centres date from PrepareFrame; both limits guard against a particle list that has
    // changed length since.
    for (size_t i = 0; i < particles.size() && i < centres_.size(); ++i) {
        const auto& p = particles[i];
        float life = Mathf::Clamp01(p.age / p.lifetime);
        float size = p.size;
        if (system->sizeOverLifetime.enabled) {
            size *= system->sizeOverLifetime.start +
                    (system->sizeOverLifetime.end - system->sizeOverLifetime.start) * life;
        }
        Color c = p.color;
        if (system->colorOverLifetime.enabled) {
            c = c * Color::Lerp(system->colorOverLifetime.start, system->colorOverLifetime.end, life);
        }
        float angle = p.rotation * Mathf::Deg2Rad;
        // `r` and `u` are half edges, turned within the camera's plane. At 90 degrees `r` points
        // along up and `u` against right.
        Vector3 r = (right * std::cos(angle) + up * std::sin(angle)) * (size * 0.5f);
        Vector3 u = (up * std::cos(angle) - right * std::sin(angle)) * (size * 0.5f);
        auto base = static_cast<uint32_t>(vertices_.size());
        const Vector3& at = centres_[i];
        vertices_.insert(vertices_.end(), {at - r - u, at - r + u, at + r + u, at + r - u});
        colors_.insert(colors_.end(), {c, c, c, c});
        uvs_.insert(uvs_.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad has base 4
        // and gives 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh_->EditVertices().assign(vertices_.begin(), vertices_.end());
    mesh_->EditColors().assign(colors_.begin(), colors_.end());
    mesh_->EditUVs().assign(uvs_.begin(), uvs_.end());
    mesh_->EditIndices(0).assign(indices_.begin(), indices_.end());
    // Bumps the mesh version, without which the edited vectors would not be uploaded.
    mesh_->EndEdit();
    // The vertices are already in world space, hence the identity matrix.
    AddMeshDraws(*mesh_, Matrix4x4::identity(), list, camera);
}

}  // namespace mavo
