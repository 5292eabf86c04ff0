#pragma once
// The page from which a new package is installed, opened when the server asks for one.
// Only an http or https address is opened (by the platform's opener, never a shell); the
// channel names are escaped into its query. Anything else counts as no page: quit.

#include <optional>
#include <string>

namespace mavo {

class IBridge;

namespace install_page {

/// The platform bridge, or null where there is none.
IBridge* CurrentBridge();
/// The address to open for `packageUrl`, or null when it is empty or not http(s).
std::optional<std::string> Address(const std::string& packageUrl, const std::string& mainChannel,
                                   const std::string& subChannel);
/// Opens the installation page of the server's (else the current) application record, or
/// quits: through the bridge when there is one, plainly otherwise.
void Jump();

}  // namespace install_page
}  // namespace mavo
