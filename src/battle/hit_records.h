#pragma once
// Hit descriptions of the wire era that nothing in the host fills any more; the scripts
// may still create them, so they stay as plain holders.

#include <cstdint>

#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class HitData final : public Object {
public:
    int32_t skillId = 0;
    int32_t owner = 0;
    Ref<List<int32_t>> targetIds = Make<List<int32_t>>();
    int32_t hitId = 0;
};

class BulletHitData final : public Object {
public:
    int32_t bulletId = 0;
    int32_t owner = 0;
    Ref<List<int32_t>> targetIds = Make<List<int32_t>>();
    Vector3 forward;
    Vector3 position;
};

class ServerHitData final : public Object {
public:
    int32_t skillId = 0;
    int32_t hitEffectId = 0;
    int32_t owner = 0;
    Ref<List<int32_t>> targetIds = Make<List<int32_t>>();
    Ref<Map<int32_t, Vector3>> dicBeakBackPos = Make<Map<int32_t, Vector3>>();
    int32_t hitId = 0;
};

class NetHitData final : public Object {
public:
    float hitAngleY = 0;
    int64_t fromId = 0;
    int64_t toId = 0;
    int32_t skillId = 0;
    int32_t hitResultId = 0;
    float damageNumber = 0;
    Vector3 toPos;
    bool hitBack = false;
    Vector3 hitBackPos;
    bool isDead = false;
    bool is_force_hit = false;
    bool is_dodge = false;
    float target_hp = 0;
    bool isFly = false;
    bool hasInjuredShow = false;
    int64_t bulletId = 0;
};

}  // namespace mavo
