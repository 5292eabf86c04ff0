#pragma once
// `HURT_TYPE`: the kind of a presented hit number, carried by the hit records. Each kind has
// its own font, text rule, drawing depth and motion (see `DamageTips`).

#include <cstdint>

namespace mavo {

enum class HURT_TYPE : int32_t {
    HURT_TYPE_NORMAL = 1,
    HURT_TYPE_BAO_JI = 2,
    HURT_TYPE_GE_DANG = 3,
    HURT_TYPE_DOT = 4,
    HURT_TYPE_ZENG_YI = 5,
    HURT_TYPE_JIAN_YI = 6,
    HURT_TYPE_KONG_ZHI = 7,
    HURT_TYPE_ZHI_LIAO = 8,
    HURT_TYPE_NENG_LIANG = 9,
    HURT_TYPE_SHEN_SHANG = 10,
};

/// Whether `value` names one of the ten kinds.
constexpr bool IsHurtType(int32_t value) {
    return value >= 1 && value <= 10;
}

}  // namespace mavo
