/*
 * Keeps a running count for each owner and hurt type, where a pair not yet counted reads as 0.
 */
#include "battle/damage_fps_count.h"

namespace mavo {

void DamageFpsCount::AddCount(uint32_t ownerID, HURT_TYPE hurtType) {
    ++normalCount[ownerID][hurtType];
}

int32_t DamageFpsCount::GetCount(uint32_t ownerID, HURT_TYPE hurtType) const {
    auto owner = normalCount.find(ownerID);
    if (owner == normalCount.end()) return 0;
    auto kind = owner->second.find(hurtType);
    return kind == owner->second.end() ? 0 : kind->second;
}

void DamageFpsCount::SetCount(uint32_t ownerID, HURT_TYPE hurtType, int32_t count) {
    auto owner = normalCount.find(ownerID);
    // An owner with no counts yet is ignored, while a new hurt type of a known owner is added.
    if (owner != normalCount.end()) owner->second[hurtType] = count;
}

}  // namespace mavo
