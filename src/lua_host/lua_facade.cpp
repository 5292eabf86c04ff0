/*
 * Forwards notifications to the single callback, with one overload for each number of arguments.
 * Only the arguments given are passed on, so a Lua callback sees nil for the parameters left out.
 * The callback is tested at every send, so a newly installed one gets the next notification.
 */
#include "lua_host/lua_facade.h"

namespace mavo {

void LuaFacade::SendNamed(const std::string& notificationName) {
    if (fnNotification) fnNotification.Call(notificationName);
}

void LuaFacade::SendNamed(const std::string& notificationName, const Value& body) {
    if (fnNotification) fnNotification.Call(notificationName, body);
}

void LuaFacade::SendNamed(const std::string& notificationName, const Value& body, const std::string& type) {
    if (fnNotification) fnNotification.Call(notificationName, body, type);
}

void LuaFacade::SendFromScripts(const std::string& notificationName) {
    if (fnNotification) fnNotification.InvokeOrThrow<void>(notificationName);
}

void LuaFacade::SendFromScripts(const std::string& notificationName, const Value& body) {
    if (fnNotification) fnNotification.InvokeOrThrow<void>(notificationName, body);
}

void LuaFacade::SendFromScripts(const std::string& notificationName, const Value& body, const std::string& type) {
    if (fnNotification) fnNotification.InvokeOrThrow<void>(notificationName, body, type);
}

}  // namespace mavo
