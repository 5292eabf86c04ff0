#include <array>

#include "character/character_constants.h"
#include "lua_host/lua_port.h"

namespace mavo {

namespace {
// The public name constants the table is built from. The class declares none.
constexpr std::array<std::string_view, 0> kValueNames{};
}  // namespace

uint32_t EnumPlayerValueList::GetValueToId(const std::string& valueName) {
    if (!built_) {
        built_ = true;
        LuaFunctionRef valueToId;
        for (std::string_view name : kValueNames) {
            if (!valueToId) valueToId = LuaPort::GetLuaFun("LuaPort_GetValueToId");
            s_dicPbIdName[std::string(name)] = valueToId.Invoke<uint32_t>(std::string(name));
        }
    }
    auto it = s_dicPbIdName.find(valueName);
    return it == s_dicPbIdName.end() ? 0 : it->second;
}

}  // namespace mavo
