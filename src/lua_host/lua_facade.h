#pragma once
// `LuaFacade`: notifications from the host to the one Lua callback the scripts install.
// Before they install it, notifications are dropped without a word.

#include <string>
#include <string_view>

#include "core/notices.h"
#include "platform/runtime/value.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class LuaFacade {
public:
    /// Set by the scripts; never cleared by the host.
    static inline LuaFunctionRef fnNotification;

    /// The host's notices: only names of the notice table.
    static void SendNotification(Notice notice) { SendNamed(notice.Text()); }
    static void SendNotification(Notice notice, const Value& body) { SendNamed(notice.Text(), body); }

    /// Any name, from the host: a script error in the callback is logged and the host goes on.
    static void SendNamed(const std::string& notificationName);
    static void SendNamed(const std::string& notificationName, const Value& body);
    static void SendNamed(const std::string& notificationName, const Value& body, const std::string& type);
    /// Any name, as the scripts send to themselves (bound as `LuaFacade.SendNotification`): a
    /// script error in the callback goes back to the script that sent, as a Lua error.
    static void SendFromScripts(const std::string& notificationName);
    static void SendFromScripts(const std::string& notificationName, const Value& body);
    static void SendFromScripts(const std::string& notificationName, const Value& body, const std::string& type);
};

}  // namespace mavo
