#pragma once
// The texts of a Lua array, in order; other elements are skipped.

#include <string>
#include <vector>

#include "platform/script/lua_ref.h"

namespace mavo {

std::vector<std::string> LuaArrayTexts(const LuaTableRef& table);

}  // namespace mavo
