#pragma once
// `DamageFpsCount`: how many numbers each owner showed of each kind within the current
// 10-frame window, so that rapid repeats can fade faster.

#include <cstdint>
#include <map>

#include "battle/hurt_type.h"

namespace mavo {

class DamageFpsCount {
public:
    std::map<uint32_t, std::map<HURT_TYPE, int32_t>> normalCount;

    /// One more for the owner and kind, counting from 0.
    void AddCount(uint32_t ownerID, HURT_TYPE hurtType);
    /// 0 when the owner or the kind has no count.
    int32_t GetCount(uint32_t ownerID, HURT_TYPE hurtType) const;
    /// Only for an owner that has counts already.
    void SetCount(uint32_t ownerID, HURT_TYPE hurtType, int32_t count);
    /// Forgets every count of the owner.
    void Reset(uint32_t key) { normalCount.erase(key); }
};

}  // namespace mavo
