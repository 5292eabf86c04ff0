#pragma once
// The few pieces of a URL that the transport needs: its scheme, where it connects and
// what it asks for. Only what the clients use is parsed; anything odd is refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::transport {

struct Url {
    std::string scheme;  // lower case: "http", "https", "ws", "wss", "file"
    std::string host;    // without brackets for an IPv6 literal
    uint16_t port = 0;   // the scheme's default when the URL names none
    std::string target;  // path and query, at least "/"

    bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
    /// "host" or "host:port" as the Host header wants it (the port only when not the default).
    std::string HostHeader() const;
};

/// The lower-cased scheme of "scheme://...", or empty when the text has none (a bare path).
std::string SchemeOf(std::string_view url);

/// Parses an http(s) or ws(s) URL; null when it is malformed, has no host, a bad port,
/// user information, or a control character or space anywhere.
std::optional<Url> ParseNetworkUrl(std::string_view url);

/// The local path that a "file://" URL or a bare path names; percent escapes in a
/// "file://" URL are decoded. Null for another scheme, a remote host or a NUL byte.
std::optional<std::filesystem::path> LocalPathOf(std::string_view url);

}  // namespace mavo::transport
