// What a physics step of the puzzle's fluids costs: 500 water particles (a body, a solid box
// and a sensor each, and the contact handler that petrifies them) settled in a basin, against
// the same bodies and fixtures in a bare 2D physics world.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "app/bound_types.h"
#include "minigame/pz_fluids.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

using namespace mavo;
constexpr int kParticles = 500;
constexpr int kColumns = 25;
constexpr float kSize = 0.14f, kSpacing = 0.16f;

// The basin: a floor and two walls around 25 columns of particles.
constexpr float kHalfWidth = kColumns * kSpacing / 2 + 0.2f;

Vector2 Place(int i) { return {(float(i % kColumns) - (kColumns - 1) / 2.0f) * kSpacing, 0.2f + float(i / kColumns) * kSpacing}; }

void FluidStep(benchmark::State& state) {
    app::RegisterBoundTypes();
    SceneManager::Reset();
    std::vector<Ref<SceneObject>> objects;
    auto wall = [&](Vector2 at, Vector2 size) {
        auto o = SceneObject::Create("wall");
        o->transform().SetPosition({at.x, at.y, 0});
        o->SetTag("Plane");
        o->AddComponent<BoxCollider2D>().SetSize(size);
        objects.push_back(o);
    };
    wall({0, -0.2f}, {kHalfWidth * 2 + 0.4f, 0.4f});
    wall({-kHalfWidth - 0.1f, 2.5f}, {0.2f, 5.4f});
    wall({kHalfWidth + 0.1f, 2.5f}, {0.2f, 5.4f});
    for (int i = 0; i < kParticles; ++i) {
        auto o = SceneObject::Create("drop");
        const Vector2 p = Place(i);
        o->transform().SetPosition({p.x, p.y, 0});
        o->SetTag("Water");
        o->AddComponent<Rigidbody2D>().SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        o->AddComponent<BoxCollider2D>().SetSize({kSize, kSize});
        o->AddComponent<WaterCollison>();
        auto sense = SceneObject::Create("sense");
        sense->transform().SetParent(&o->transform(), false);
        auto& trigger = sense->AddComponent<BoxCollider2D>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({0.2f, 0.2f});
        objects.push_back(o);
    }
    for (int i = 0; i < 100; ++i) Physics2D::Simulate(0.02f);
    for (auto _ : state) Physics2D::Simulate(0.02f);
    objects.clear();
    SceneManager::Reset();
}

void BareBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    auto wall = [&](Vector2 at, Vector2 size) {
        b2BodyDef def;
        def.position.Set(at.x, at.y);
        b2PolygonShape shape;
        shape.SetAsBox(size.x / 2, size.y / 2);
        world.CreateBody(&def)->CreateFixture(&shape, 0);
    };
    wall({0, -0.2f}, {kHalfWidth * 2 + 0.4f, 0.4f});
    wall({-kHalfWidth - 0.1f, 2.5f}, {0.2f, 5.4f});
    wall({kHalfWidth + 0.1f, 2.5f}, {0.2f, 5.4f});
    for (int i = 0; i < kParticles; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        const Vector2 p = Place(i);
        def.position.Set(p.x, p.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape solid;
        solid.SetAsBox(kSize / 2, kSize / 2);
        b2FixtureDef fixture;
        fixture.shape = &solid;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        b2PolygonShape sense;
        sense.SetAsBox(0.1f, 0.1f);
        b2FixtureDef sensor;
        sensor.shape = &sense;
        sensor.isSensor = true;
        body->CreateFixture(&sensor);
        // A rigid body weighs 1 whatever its size, as the engine's bodies do.
        b2MassData mass;
        body->GetMassData(&mass);
        mass.I *= 1 / mass.mass;
        mass.mass = 1;
        body->SetMassData(&mass);
    }
    for (int i = 0; i < 100; ++i) world.Step(0.02f, 8, 3);
    for (auto _ : state) world.Step(0.02f, 8, 3);
}

// Each run sets its side up anew.
BENCHMARK(FluidStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
