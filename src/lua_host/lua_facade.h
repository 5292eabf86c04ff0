#pragma once
// `LuaFacade`: notifications from the host to the one Lua callback the scripts install.
// Before they install it, notifications are dropped without a word.

#include <string>
#include <string_view>

#include "platform/runtime/value.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class LuaFacade {
public:
    /// Set by the scripts; never cleared by the host.
    static inline LuaFunctionRef fnNotification;

    static void SendNotification(const std::string& notificationName);
    static void SendNotification(const std::string& notificationName, const Value& body);
    static void SendNotification(const std::string& notificationName, const Value& body, const std::string& type);
};

}  // namespace mavo
