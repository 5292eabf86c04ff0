#pragma once
// Fluids: water, lava, gas and gems made of many small rigid-body particles. A spawner fills
// itself with copies of one template particle at the start of a level; water that meets lava
// turns both into stone, lava or water that meets stone turns into stone too, and stone is
// tagged "Stone", which walkers count as ground.

#include "platform/engine/component.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/routine.h"

namespace mavo {

class AudioSource;
class Collider2D;
class Rigidbody2D;
class SceneObject;

class Unit : public Behaviour {
public:
    enum class SPAWNTYPE { WATER = 0, LAVA = 1, STONE = 2, GEMS = 3, GAS = 4 };

    Ref<List<Ref<Sprite>>> spriteGem = Make<List<Ref<Sprite>>>();
    SPAWNTYPE _spawnType = SPAWNTYPE::WATER;
    Handle<SceneObject> effect;
    Handle<SceneObject> effect2;
    Handle<SpriteRenderer> sp;
    Handle<Rigidbody2D> rid;
    bool activeChangeStone = false;
    Handle<SceneObject> stone;
    Handle<SceneObject> check;
    Handle<Collider2D> colliderBegin;
    Callback<void()> OnDestroySelf;
    int randomDisplayEffect = 0;
    float speedMove = 0;
    bool isGravity = false;
    float timeFly = 0;
    float ranGas = 0;

    /// Turns the particle into stone once: tagged at once, stone look 0.1 s later.
    virtual void ChangeStone();
    virtual void OnUpdate(float deltaTime) {}
    /// Picks one of the gem looks.
    void DisableSprite();
    void BeginCreateGas();
    Routine DelayChangeStone();
    void OnCreate() override;
    void OnDestroy() override;
};

class LavaCollison : public Unit {
public:
    Handle<SceneObject> objDamage;

    void OnTriggerEnter2D(Collider2D* other);
};

class WaterCollison : public Unit {
public:
    void OnTriggerEnter2D(Collider2D* other);
};

/// On a child collider of a lava particle (tagged "Trap_Lava"): names its particle.
class ChildUnit : public Behaviour {
public:
    Handle<Unit> myUnit;
};

class SpawnObject : public Behaviour {
public:
    Ref<List<Handle<Unit>>> gGems = Make<List<Handle<Unit>>>();
    Unit::SPAWNTYPE _spawnType = Unit::SPAWNTYPE::WATER;
    int totalGems = 10;
    Handle<Unit> gInstantiate;
    bool loadObjectChild = false;
    int randomDisplayEffect = 0;
    Handle<SceneObject> objStone;
    Handle<AudioSource> audio;

    /// Fills the spawner up to `totalGems` particles, once.
    void CreateObject();
    void OnChildDestroy();
    Routine PlaySoundLavaApear();
    void OnStart() override { CreateObject(); }
    void Update() override;
    void OnDestroy() override;
};

}  // namespace mavo
