/*
 * Turns registry handles back into live bullets and removes a bullet by telling it first, then
 * destroying its object.
 */
#include "character/bullet_link.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace mavo {

IRegistryBullet* LiveBullet(const Handle<Object>& entry) { return dynamic_cast<IRegistryBullet*>(entry.Get()); }

void TakeOffScene(IRegistryBullet& bullet) {
    bullet.OnRemoveFromScene();
    Destroy(&bullet.BulletObject());
}

}  // namespace mavo
