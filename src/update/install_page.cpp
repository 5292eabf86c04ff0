/*
 * Sends the player to the page with the new package, or quits when there is none to open. `Jump`
 * takes the package address from the update controller's record, `Address` checks it and adds the
 * escaped channel names, and the result goes to the platform's opener. The bridge supplies the
 * channel names and, where present, carries out the quit when the address is unusable.
 */
#include "update/install_page.h"

#include <cctype>

#include "core/game_vars.h"
#include "platform/engine/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "services/bridge_control.h"
#include "services/i_bridge.h"
#include "update/update_asset_help.h"

namespace mavo::install_page {

namespace {

// Percent-escapes everything but the unreserved characters, so a channel name can neither
// end the query nor add parameters.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are read as unsigned: a negative value would break `isalnum` and the table index
    // below. `&` is 0x26, so it takes the digits at 2 and 6 and becomes "%26".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool IsWebAddress(const std::string& url) {
    std::string lower = text::ToLower(url);
    bool scheme = text::StartsWith(lower, "http://") || text::StartsWith(lower, "https://");
    // Control characters and spaces have no place in an address handed to the opener.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return scheme && url.find("://") + 3 < url.size();
}

void Quit(IBridge* bridge) {
    if (bridge) {
        bridge->quit();
    } else {
        Application::Quit(0);
    }
}

}  // namespace

IBridge* CurrentBridge() {
    BridgeControl* control = BridgeControl::Instance();
    return control ? control->bridge() : nullptr;
}

std::optional<std::string> Address(const std::string& packageUrl, const std::string& mainChannel,
                                   const std::string& subChannel) {
    if (packageUrl.empty() || !IsWebAddress(packageUrl)) return std::nullopt;
    return packageUrl + "?mainChannel=" + Escape(mainChannel) + "&subChannel=" + Escape(subChannel);
}

void Jump() {
    if (!GameVars::isHotUpdate || !GameVars::isUseSdkLogin) {
        Application::Quit(0);
        return;
    }
    IBridge* bridge = CurrentBridge();
    UpdateAssetHelp* controller = GameVars::updateAssetHelp.Get();
    // The server's record wins over the current one. Without a controller the record is empty and
    // so is the address, which ends in quitting.
    AppVersion record = controller ? (controller->serverData ? controller->serverData : controller->currVersion()) : AppVersion();
    std::string packageUrl = record ? record.packageUrl() : std::string();
    std::optional<std::string> address = Address(packageUrl, bridge ? bridge->getMainChannel("") : std::string(),
                                                 bridge ? bridge->getSubChannel("") : std::string());
    if (!address) {
        if (!packageUrl.empty()) Log::Warning("the installation page is not a web address; quitting instead");
        Quit(bridge);
        return;
    }
    Application::OpenURL(*address);
}

}  // namespace mavo::install_page
