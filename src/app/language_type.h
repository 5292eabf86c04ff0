#pragma once
// The language areas a build is made for, and the language code each one gives.

#include <cstdint>
#include <optional>
#include <string>

namespace mavo {

enum class LanguageType : int32_t {
    cn_cn = 0,
    kr_kr = 1,
    tha_tha = 2,
    tw_tw = 3,
    en_en = 4,
    jpn_jpn = 5,
    vn_vn = 6,
    ina_ina = 7,
};

/// The code of a language area ("cn_cn"); none for a value outside the table.
std::optional<std::string> LanguageCode(LanguageType type);

}  // namespace mavo
