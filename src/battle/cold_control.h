#pragma once
// `ColdControl`: a per-player table of skill cool-downs in game time. Nothing in the host
// consults it; it stays for the scripts' rules that once asked it.

#include <cstdint>
#include <map>

namespace mavo {

class ColdControl final {
public:
    static constexpr float COLD_CALC_TIME_FACTOR = 1.0f;
    /// User id to skill id to the game time the skill was last used.
    static inline std::map<int64_t, std::map<int, float>> dicAll;

    static void ActiveCDForUid(int64_t uid, int skillId);
    /// Seconds left; 0 (and the record dropped) once over.
    static float GetCDTime(int64_t uid, int skillId);
    static bool isCdForSkill(int64_t uid, int skillId);
    static void ClearAllCDForUid(int64_t uid);
};

}  // namespace mavo
