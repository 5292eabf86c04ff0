#pragma once
// `EffectManager`: hands out pooled effects by key and places them by seat type: free in the
// scene, at a bone once, attached to a bone, following a fighter's bone, or at a bone and
// then on the ground. Idle effects wait inactive under "CacheEffect", at most 21 per key;
// every effect the manager made and did not destroy is in `activeEffectList`.

#include <cstdint>
#include <string>
#include <vector>

#include "assets/object_pool_by_key.h"
#include "effects/bind_info.h"
#include "effects/effect_thing.h"
#include "platform/runtime/object.h"

namespace mavo {

class IBaseThing;
class SceneObject;

/// Where a placed effect sits.
class SeatType {
public:
    static constexpr int Scene = 0;
    static constexpr int SceneWithRoleBone = 1;
    static constexpr int AttachRole = 2;
    static constexpr int followTarget = 3;
    static constexpr int SceneWithRoleBone_OnGround = 4;
};

class EffectManager final : public Object {
public:
    static constexpr int kMaxCacheCount = 20;

    static EffectManager& ins();
    /// Drops the singleton (tests; the next `ins` makes a fresh one).
    static void Reset();

    EffectManager();

    ObjectPoolByKey<Ref<EffectThing>> effectPool;
    std::vector<Handle<EffectThing>> activeEffectList;

    /// The parent of idle effects; made on first use under the common object (and again when
    /// asked for after it was destroyed).
    SceneObject* effectRoot();
    EffectThing* mapEffect() const { return m_mapEffect.Get(); }

    EffectThing* CreateEffectByName(const std::string& key);
    EffectThing* CreateEffectCommon(const std::string& effectName, const BindInfo& bindInfo, IBaseThing* role,
                                    int seatType = SeatType::Scene, uint32_t ownerId = 0);
    EffectThing* CreateEffectCommon(int effectId, IBaseThing* role = nullptr, bool isAutoRecover = true,
                                    uint32_t ownerId = 0);
    EffectThing* AddEffectToScene(const std::string& effectName, Vector3 position, Vector3 eulerAngles,
                                  Vector3 scale, uint32_t ownerId = 0);
    EffectThing* AddEffectToScene(const std::string& effectName, const BindInfo& bindInfo, uint32_t ownerId);
    EffectThing* AddEffectSceneWithBone(const std::string& effectName, IBaseThing* role, const BindInfo& bindInfo,
                                        uint32_t ownerId);
    EffectThing* AddEffectToRole(const std::string& effectName, IBaseThing* role, const BindInfo& bindInfo,
                                 int statusId = -1, bool isAttach = true, uint32_t ownerId = 0);

    void RecoverEffect(EffectThing* obj);
    void RecoverEffectListByOwnerID(const std::vector<uint32_t>* ownerIdList);
    void RecoverActiveEffectList();
    /// Drops `obj` from the live list without recovering it.
    void RecoverActiveEffect(EffectThing* obj);
    void ClearAllCacheEffect();

    void SetEffectsPause(bool isPause, const std::vector<uint32_t>* filterIdList = nullptr);
    void SetEffectsShowByFilter(bool isShow, const std::vector<uint32_t>* filterIdList = nullptr);
    void SetEffectsSpeedByFilter(float speed, const std::vector<uint32_t>* filterIdList = nullptr);
    void SetEffectsShow(bool isShow, const std::vector<uint32_t>* heroIdList = nullptr);

    void PlayerMapEffect(int mapId);
    void ClearMapEffect();

private:
    Ref<EffectThing> CreateEffectByCache(const std::string& key);
    void DestroyEffect(Ref<EffectThing> effect);
    void PlaceInScene(EffectThing& effect);
    template <class F>
    void ForEachActive(F&& f);

    Handle<SceneObject> effectRoot_;
    bool madeRoot_ = false;
    EffectUse m_mapEffect;
};

}  // namespace mavo
