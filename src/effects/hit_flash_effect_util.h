#pragma once
// `HitFlashEffectUtil`: when one attacker hits several times in quick succession, a flash is
// drawn from the point of the previous hit to the new one, stretched to their distance. The
// points of each attack are kept for two seconds from its first hit.

#include <unordered_map>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;

class FlashData final : public Object {
public:
    FlashData();
    FlashData(int id, int hit_effect_id, int hitFlashEffId);
    void Reset(int id, int hit_effect_id, int hitFlashEffId);

    int id = 0;
    int hit_effect_id = 0;
    int hitFlashEffId = 0;
    std::vector<Vector3> posList;
    float createTime = 0;
};

class HitFlashEffectUtil {
public:
    static constexpr float FLASH_DATA_LIFE_TIME = 2.0f;

    static inline std::unordered_map<int, Ref<FlashData>> flashEffectDic;
    static inline std::vector<Ref<FlashData>> flashDataPool;

    /// `attackDir` is not used.
    static void hitFlash(int id, Vector3 pos, int hit_effect_id, int hitFlashEffId, Vector3 attackDir,
                         BaseCharacter* target);
    static void ClearOldFlash();
    static void CreateFlashEffect(FlashData& data, BaseCharacter* target);

private:
    static inline std::vector<int> helpRevmoveList;
};

}  // namespace mavo
