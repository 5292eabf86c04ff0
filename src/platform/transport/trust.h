#pragma once
// Which certificates the HTTP and WebSocket clients accept. Peers are always verified,
// certificate and host name both; by default against the system's store. A file of
// further trusted certificates (PEM) can be added, for a private server or a test.

#include <filesystem>

namespace mavo::transport {

/// Trusts the certificates in `pemFile` in addition to the system's; an empty path
/// goes back to the system's store alone. Applies to connections opened afterwards.
void SetExtraTrustedCertificates(const std::filesystem::path& pemFile);
std::filesystem::path ExtraTrustedCertificates();

}  // namespace mavo::transport
