/*
 * Checks how network URLs split into parts and how file URLs and bare paths become local paths.
 * Both functions refuse input by returning an empty result rather than throwing.
 */
#include <gtest/gtest.h>

#include "platform/transport/url.h"

namespace mavo::transport {
namespace {

TEST(Url, NetworkUrlsSplitIntoHostPortAndTarget) {
    struct Case {
        const char* text;
        const char* host;
        uint16_t port;
        const char* target;
    };
    // Covers the default ports 80 and 443, an upper-case scheme, a missing path that becomes "/",
    // a dropped fragment, and an IPv6 host that loses its brackets.
    const Case cases[] = {
        {"http://example.test", "example.test", 80, "/"},
        {"HTTPS://example.test:8443/a/b?c=d#frag", "example.test", 8443, "/a/b?c=d"},
        {"ws://127.0.0.1:9000?x=1", "127.0.0.1", 9000, "/?x=1"},
        {"wss://[::1]/chat", "::1", 443, "/chat"},
    };
    for (const auto& c : cases) {
        auto url = ParseNetworkUrl(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->host, c.host) << c.text;
        EXPECT_EQ(url->port, c.port) << c.text;
        EXPECT_EQ(url->target, c.target) << c.text;
    }
    // Port 70000 must be refused before it is narrowed: in 16 bits it would wrap to 4464.
    for (const char* bad : {"http://", "http://host:0/", "http://host:70000/", "http://user@host/",
                            "ftp://host/", "http://host/a b", "http://host/\r\nX: y", "ws://[::1/"}) {
        EXPECT_FALSE(ParseNetworkUrl(bad)) << bad;
    }
}

TEST(Url, LocalPathsComeFromFileUrlsAndBarePaths) {
    EXPECT_EQ(LocalPathOf("file:///tmp/a%20b.txt"), std::filesystem::path("/tmp/a b.txt"));
    EXPECT_EQ(LocalPathOf("file://localhost/tmp/x"), std::filesystem::path("/tmp/x"));
    EXPECT_EQ(LocalPathOf("/data/Conf/data.txt"), std::filesystem::path("/data/Conf/data.txt"));
    EXPECT_EQ(LocalPathOf("relative/name.txt"), std::filesystem::path("relative/name.txt"));
    // Only an empty host or localhost is accepted in the file URLs here. A decoded %00 would cut
    // the path short in C calls, and %zz is not hexadecimal.
    EXPECT_FALSE(LocalPathOf("file://elsewhere/tmp/x"));
    EXPECT_FALSE(LocalPathOf("file:///tmp/%00x"));
    EXPECT_FALSE(LocalPathOf("file:///tmp/%zz"));
    EXPECT_FALSE(LocalPathOf("http://host/x"));
}

}  // namespace
}  // namespace mavo::transport
