#pragma once
// What the core calls in folders that stand on it: the script channel and the pop tip.
// Each is installed by the folder that provides it; until then a notice or tip goes
// nowhere, which is harmless (nothing is listening before the scripts exist).

#include <functional>
#include <string>
#include <string_view>

#include "core/notices.h"
#include "platform/runtime/link.h"
#include "platform/runtime/value.h"

namespace mavo {

class HostHooks {
public:
    /// Sends a notification to the scripts (the Lua facade installs it).
    static inline Link<void(std::string_view name, const Value& body)> sendToScripts{
        "HostHooks::sendToScripts"};
    /// Shows a pop tip (the tip centre installs it).
    static inline Link<void(const std::string& text)> showPopTip{"HostHooks::showPopTip"};

    /// Sends one of the host's notices (see `core/notices.h`) to the scripts.
    static void SendToScripts(Notice notice, const Value& body = {}) {
        if (sendToScripts) sendToScripts(notice.Name(), body);
    }
    static void ShowPopTip(const std::string& text) {
        if (showPopTip) showPopTip(text);
    }
};

}  // namespace mavo
