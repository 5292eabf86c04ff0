/*
 * Fills a level with particles and turns lava and water into stone where they meet. `SpawnObject`
 * clones its template up to `totalGems`, sets the copies up by type and listens to their
 * `OnDestroySelf`. Contacts are judged by tag: a particle that turns to stone retags its
 * collider's object, and that can in turn harden its neighbours. The spawner also drives gas
 * particles from its own `Update`.
 */
#include "minigame/pz_fluids.h"

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace mavo {
namespace {
void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// ---- particles ----

void Unit::OnCreate() {
    if (!sp) sp = Handle<SpriteRenderer>(GetComponent<SpriteRenderer>());
    if (!rid) rid = Handle<Rigidbody2D>(GetComponent<Rigidbody2D>());
}

void Unit::OnDestroy() {
    if (OnDestroySelf) OnDestroySelf();
}

void Unit::ChangeStone() {
    // Several contacts can arrive for one particle; the flag lets the first one through. The tag
    // changes at once, the visible swap follows 0.1 s later.
    if (activeChangeStone) return;
    if (colliderBegin) {
        if (SceneObject* o = colliderBegin->SceneObjectOrNull()) o->SetTag("Stone");
    }
    activeChangeStone = true;
    StartRoutine(DelayChangeStone());
    if (OnDestroySelf) OnDestroySelf();
}

Routine Unit::DelayChangeStone() {
    co_await WaitSeconds{0.1f};
    Show(check, false);
    Show(stone, true);
    if (sp) sp->sceneObject().SetActive(false);
    Show(effect, false);
    Show(effect2, false);
}

// Swaps in a random gem picture. The upper bound of the integer range is exclusive, so the index
// stays inside the list.
void Unit::DisableSprite() {
    if (!spriteGem || spriteGem->Count() == 0) return;
    randomDisplayEffect = Random::Range(0, spriteGem->Count());
    if (sp) sp->SetSprite(spriteGem->items[static_cast<size_t>(randomDisplayEffect)]);
}

void Unit::BeginCreateGas() {
    ranGas = Random::Range(0.5f, 1.0f);
    if (rid) rid->SetGravityScale(isGravity ? 0.0f : 0.1f);
    transform().SetLocalScale({ranGas, ranGas, ranGas});
    speedMove = Random::Range(1.0f, 1.5f);
}

void LavaCollison::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->SceneObjectOrNull() || !other->sceneObject().CompareTag("Stone")) return;
    Show(objDamage, false);
    ChangeStone();
}

void WaterCollison::OnTriggerEnter2D(Collider2D* other) {
    SceneObject* object = other ? other->SceneObjectOrNull() : nullptr;
    if (!object) return;
    if (object->CompareTag("Trap_Lava")) {
        // `ChildUnit` leads from the touched collider to the lava's particle; without that link
        // neither of the two hardens here.
        if (auto* child = other->GetComponent<ChildUnit>(); child && child->myUnit) {
            child->myUnit->ChangeStone();
            ChangeStone();
        }
    } else if (object->CompareTag("Stone")) {
        ChangeStone();
    }
}

// ---- spawners ----

void SpawnObject::CreateObject() {
    if (loadObjectChild || !gInstantiate) return;
    loadObjectChild = true;
    const Unit& original = *gInstantiate;
    const Vector3 origin = original.transform().position();
    // Particles already listed count towards the total: with 5 listed and a total of 20, the loop
    // runs 15 times.
    for (int i = gGems->Count(); i < totalGems; ++i) {
        Ref<SceneObject> copy = Instantiate(original.sceneObject());
        auto* unit = copy->GetComponent<Unit>();
        if (!unit) continue;
        // Replacing the callback leaves this spawner as the one listener.
        unit->OnDestroySelf = Callback<void()>();
        unit->OnDestroySelf.Add(this, &SpawnObject::OnChildDestroy);
        copy->transform().SetParent(&transform(), true);
        copy->transform().SetPosition(origin + Vector3(Random::Range(-0.2f, 0.2f), Random::Range(-0.2f, 0.2f), 0));
        switch (unit->_spawnType) {
            case Unit::SPAWNTYPE::LAVA:
                // The draw gives 0 to 99, so about 21 in 100 lava particles show the second
                // effect; the test against 30 below makes it 31 in 100 for gems and water.
                randomDisplayEffect = Random::Range(0, 100);
                if (randomDisplayEffect <= 20 && unit->effect2) unit->effect2->SetActive(true);
                break;
            case Unit::SPAWNTYPE::GEMS:
                unit->DisableSprite();
                [[fallthrough]];
            case Unit::SPAWNTYPE::WATER:
                randomDisplayEffect = Random::Range(0, 100);
                if (randomDisplayEffect <= 30 && unit->effect) unit->effect->SetActive(true);
                break;
            case Unit::SPAWNTYPE::GAS:
                // Gas with an even index gets gravity scale 0.1, the rest whatever the template's
                // flag says. The flag must be set before `BeginCreateGas` reads it.
                if (i % 2 == 0) unit->isGravity = false;
                unit->BeginCreateGas();
                break;
            case Unit::SPAWNTYPE::STONE:
                break;
        }
        Handle<Unit> handle(unit);
        auto& items = gGems->items;
        if (std::find(items.begin(), items.end(), handle) == items.end()) items.push_back(handle);
    }
}

void SpawnObject::OnChildDestroy() {
    if (_spawnType == Unit::SPAWNTYPE::WATER && audio) audio->Play();
}

Routine SpawnObject::PlaySoundLavaApear() { co_await WaitSeconds{0.5f}; }

void SpawnObject::Update() {
    if (_spawnType != Unit::SPAWNTYPE::GAS) return;
    const float dt = Time::deltaTime();
    for (const auto& gem : gGems->items) {
        if (Unit* unit = gem.Get()) unit->OnUpdate(dt);
    }
}

// The callbacks point at this spawner, so leaving them bound would let a surviving particle call
// into a destroyed object.
void SpawnObject::OnDestroy() {
    // Particles destroyed after their spawner notify nobody.
    for (const auto& gem : gGems->items) {
        if (Unit* unit = gem.Get()) unit->OnDestroySelf = Callback<void()>();
    }
}

}  // namespace mavo
