/*
 * Defines the two notice names held as `std::string` objects, not as literals.
 */
#include "core/notice_const.h"

namespace mavo {

const std::string NoticeConst::CS_TO_LUA_UPDATE_ASSET_CHECK_END = "CS_TO_LUA_UPDATE_ASSET_CHECK_END";
const std::string NoticeConst::GAME_QUALITY_SET_CHANGE = "GAME_QUALITY_SET_CHANGE";

}  // namespace mavo
