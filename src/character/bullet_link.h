#pragma once
// What the thing registry needs of a bullet. The bullet class implements it and installs
// the factory the registry creates bullets through, so the registry does not depend on the
// battle folder's classes.
#include <cstdint>
#include <functional>
#include "character/base_thing.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class SceneObject;

class IRegistryBullet : public IFightThing {
public:
    /// The bullet's record (a `BulletThingInfo`).
    virtual void SetInfo(const Value& info) = 0;
    virtual uint32_t BulletId() const = 0;
    virtual bool IsLocal() const = 0;
    /// The id of the character that shot it.
    virtual uint32_t HeroId() const = 0;
    virtual void Ready() = 0;
    virtual void RedayByCustom(int startSkillId, float length, float lifeTimePro, float offsetY, int posType) = 0;
    virtual void SetPause(bool isPause) = 0;
    virtual void SetShow(bool isShow) = 0;
    virtual void OnRemoveFromScene() = 0;
    virtual SceneObject& BulletObject() = 0;
};

/// The bullet a registry entry points at; null once its object is gone.
IRegistryBullet* LiveBullet(const Handle<Object>& entry);
/// Takes a bullet off the scene: it is told, and its object goes at the end of the frame.
void TakeOffScene(IRegistryBullet& bullet);

/// Removes the bullet registered under `id` from a registry's server and local tables and takes
/// it off the scene; an unknown id does nothing. The entries go first, so that the bullet's own
/// clean-up finds itself unregistered.
template <class Id>
void RemoveBullet(Map<Id, Handle<Object>>& bullets, Map<Id, Handle<Object>>& localBullets, Id id) {
    const Handle<Object>* found = bullets.Find(id);
    if (!found) found = localBullets.Find(id);
    if (!found) return;
    IRegistryBullet* bullet = LiveBullet(*found);
    bullets.Remove(id);
    localBullets.Remove(id);
    if (bullet) TakeOffScene(*bullet);
}

struct BulletLink {
    /// Creates a bullet's object and component (`BulletThing.Create`); unset until bullets exist.
    static inline Link<IRegistryBullet*()> create{"BulletLink::create"};
};

}  // namespace mavo
