#pragma once
// `FightControl`: lookups and placement arithmetic that many action events share: fight
// characters by id, afterimages, a bone placement composed with a local offset, bullet
// records; and a table of delayed calls that nothing fills.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "assets/object_pool_util.h"
#include "effects/bind_info.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class BaseCharacter;
class FightCharacter;
class Record;
class SceneObject;
class ShadowThing;
class Transform;

class FightControl final {
public:
    using IdList = List<uint32_t>;

    /// One delayed call: its timer id, its argument and what it calls.
    struct DelayData {
        uint32_t id = 0;
        Value data;
        std::function<void(const Value&)> fn;
        void Clear() {
            data = Value();
            fn = nullptr;
        }
    };

    /// The fight character with that id in the scene, or null.
    static FightCharacter* GetFightRole(uint32_t id);
    /// Ids of every character not filtered; null without a scene host.
    static Ref<IdList> GetFightRoleIdList(const IdList* filterIdList);
    /// An afterimage of the fighter at its placement, or null when its model is not loaded;
    /// the caller gives it its life.
    static ShadowThing* CreateShadow(FightCharacter& role);
    /// A parent placement composed with a local one, through the point-help scratch object.
    static BindInfo GetTransInfo(Vector3 pPosition, Vector3 pEulerAngle, Vector3 pScale, Vector3 localPosition,
                                 Vector3 localEulerAngle, Vector3 localScale);
    static BindInfo GetTransInfo(Transform& trans, const BindInfo& bindInfo);
    static void SetTransformForRelatively(Transform& trans, Vector3 pPosition, Vector3 pEulerAngle, Vector3 pScale,
                                          Vector3 localPosition, Vector3 localEulerAngle, Vector3 localScale);
    /// The "BulletInfo" row; a missing one is made with every member 0 but its id and kept.
    static Record* GetBulletInfo(int32_t bulletId);
    /// To the nearest navigation-mesh point within 100 units, when there is one.
    static void FixedWalk(BaseCharacter& character);

    static void HandlerDelayCall(uint32_t id);
    static void ClearCallForId(uint32_t id);
    static void ClearAllDelay();
    static void Reset();
    static void Init() {}

    static inline std::map<uint32_t, DelayData> dicDelay;
    /// Cleared delay records, kept for the next delayed call.
    static inline ObjectPoolUtil<DelayData> dataPools;
    static inline std::vector<uint32_t> clearAllDelayIds;
};

}  // namespace mavo
