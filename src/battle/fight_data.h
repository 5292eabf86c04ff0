#pragma once
// The two records that carry a fight decision across the border between the scripts and
// the presentation: `FightData`, one cast as the scripts decided it, and `HitPacketData`,
// one presented hit as the hit events hand it to the presentation and back to the scripts.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

/// One cast: who casts, which skill and action record, where it starts and aims, its
/// targets, the hit-point changes the server decided and the playback speed.
class alignas(64) FightData final : public Object {
public:
    /// One target's whole change for this cast; a value record, copied.
    struct HitInfo {
        uint32_t targetId = 0;
        int32_t changeHp = 0;  // negative is damage
        int32_t hurtType = 0;
        int32_t groupIdx = 0;
        bool operator==(const HitInfo&) const = default;
    };
    using IdList = List<uint32_t>;
    using HitList = List<HitInfo>;

    /// Lists empty; `actOutSpeed` is the global fight speed at this moment.
    FightData();

    // The player's copy is read by every step of its cast (the speed, whether any target is
    // left): those fields share the object's first cache line.
    float actOutSpeed = 1;
    Ref<IdList> targetList = Make<IdList>();
    Ref<IdList> ownTargetList = Make<IdList>();
    uint32_t launchId = 0;
    uint32_t skillUId = 0;
    int32_t skillId = 0;
    Vector3 sPosition;
    Vector3 lookEuler;
    Vector3 tPosition;
    Vector3 mPosition;
    uint32_t targetId = 0;
    /// The action record to play; 0 or less plays the record of the skill's row.
    int32_t playID = 0;
    uint32_t bulletId = 0;
    bool showHitEffect = false;
    bool isHideDamageTip = false;
    /// Words to show as a hit tip; none until the scripts give some (they read nil).
    std::optional<std::string> tipWords;
    /// Shared, not copied, by `CopyTo`: the player's copy and the scripts' record see one list.
    Ref<HitList> hitInfoList = Make<HitList>();

    /// Everything but `tipWords` back to zero; the lists are emptied, not replaced.
    void Clear();
    void AddTarget(uint32_t targetId, bool needClear);
    void AddOwnTarget(uint32_t targetId, bool needClear);
    void AddHitInfoList(uint32_t targetId, int32_t changeHp, int32_t hurtType, int32_t groupIdx, bool needClear);
    /// Copies the cast into `data`; the target lists element by element, the hit list by
    /// sharing it. `tipWords` stays `data`'s own.
    void CopyTo(FightData& data) const;
    static void CopyList(const IdList& from, IdList& to);
};

/// One presented hit. Its filler reuses one record for many hits: a receiver reads what it
/// needs while it is being told.
class HitPacketData final : public Object {
public:
    uint32_t launchId = 0;
    uint32_t targetId = 0;
    int32_t skillId = 0;
    uint32_t skillUId = 0;
    Vector3 sPosition;
    Vector3 lookEuler;
    Vector3 tPosition;
    Vector3 mPosition;
    int32_t changeHp = 0;
    std::optional<std::string> tipWords;
    int32_t hurtType = 0;
    bool showHitEffect = false;
    /// The hit event's own id, handed to the scripts; the presentation does not use it.
    int32_t hitEffectId = 0;
    bool isHideDamageTip = false;
    int32_t groupIdx = 0;
    bool isLastHit = false;
    float actOutSpeed = 0;

    /// Takes the cast's fields; the per-hit ones (`changeHp`, `hurtType`, `hitEffectId`,
    /// `groupIdx`) keep their values and `isLastHit` becomes false.
    void FillData(const FightData& fightData);
    /// Sets `targetId`, and `tPosition` to that fighter's position when it is in the scene.
    void LockTarget(uint32_t targetId);
};

}  // namespace mavo
