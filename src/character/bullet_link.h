#pragma once
// What the thing registry needs of a bullet. The bullet class implements it and installs
// the factory the registry creates bullets through, so the registry does not depend on the
// battle folder's classes.
#include <cstdint>
#include <functional>
#include "character/base_thing.h"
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

struct BulletLink {
    /// Creates a bullet's object and component (`BulletThing.Create`); unset until bullets exist.
    static inline std::function<IRegistryBullet*()> create;
};

}  // namespace mavo
