/*
 * Drives a WebSocketClient against ws_server.py and checks the exact list of events it reports. A
 * Recorder turns each callback into one line of text, so a whole connection can be compared as a
 * vector of strings. Handlers append to that list while PumpUntil or PumpFor runs, so a test
 * starts an action, pumps until the list is long enough or ends in a close or error line, and then
 * compares. Tests that open several connections on the fixture's one recorder clear its list in
 * between, because Open waits for the first entry.
 */
#include <gtest/gtest.h>

#include "loopback.h"
#include "platform/transport/trust.h"
#include "platform/transport/web_socket_client.h"

namespace mavo {
namespace {

using namespace std::chrono_literals;
using testing::PumpFor;
using testing::PumpUntil;
using testing::ScratchFolder;
using testing::ServerProcess;
using Events = std::vector<std::string>;

// Writes the high nibble first, so byte 0x1f becomes "1f". Empty input gives an empty string,
// which is why an empty binary message is recorded as "binary " with a trailing space.
std::string Hex(const Bytes& data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : data) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Writes every event of a client down as one line of text.
struct Recorder {
    Events events;

    // The handlers keep a pointer to this recorder, so it has to outlive the client's callbacks.
    // Attach before Connect and before adding other handlers: AHandlerMayConnectAgain counts on
    // the current event already being in the list when its own handlers run.
    void Attach(WebSocketClient& client) {
        client.onOpen.Add([this] { events.push_back("open"); });
        client.onMessage.Add([this](const Bytes& data, bool binary) {
            events.push_back(binary ? "binary " + Hex(data)
                                    : "text " + std::string(data.begin(), data.end()));
        });
        client.onClose.Add([this](int code, const std::string& reason) {
            events.push_back("close " + std::to_string(code) + " " + reason);
        });
        client.onError.Add([this](const std::string& error) { events.push_back("error " + error); });
    }
    bool Has(size_t count) const { return events.size() >= count; }
    // rfind with position 0 is a starts-with test. Messages carry a "text " or "binary " prefix,
    // so a payload that begins with "close" is not taken for the end.
    bool Ended() const {
        return !events.empty() &&
               (events.back().rfind("close", 0) == 0 || events.back().rfind("error", 0) == 0);
    }
};

class WebSocketTest : public ::testing::Test {
protected:
    // The extra trust setting is not part of the fixture and would otherwise carry over into the
    // next test.
    void TearDown() override { transport::SetExtraTrustedCertificates({}); }

    // Returns after the first event of whatever kind, so a refused connection comes back with an
    // error line instead of "open". The recorder must be empty on entry, or the wait ends at once.
    // The state check also requires Connect to report nothing before it returns, even for a bad
    // URL.
    Ref<WebSocketClient> Open(const std::string& url) {
        auto client = Make<WebSocketClient>();
        recorder.Attach(*client);
        client->Connect(url);
        EXPECT_EQ(client->State(), WebSocketState::Connecting);
        EXPECT_TRUE(PumpUntil([&] { return recorder.Has(1); })) << url;
        return client;
    }

    Recorder recorder;
};

TEST_F(WebSocketTest, EchoesMessagesInOrderAndClosesWithItsCode) {
    ServerProcess server("ws_server.py");
    auto client = Open(server.Url("ws", "/echo"));
    ASSERT_EQ(recorder.events, Events{"open"});
    EXPECT_TRUE(client->IsOpen());

    // 300,000 bytes exceed the 65,535 that a 16-bit WebSocket frame length can hold. Since 7 is
    // odd, i * 7 runs through all 256 byte values before repeating, so a lost byte shifts the
    // pattern and shows in the hex text.
    Bytes large(300'000);
    for (size_t i = 0; i < large.size(); ++i) large[i] = uint8_t(i * 7);
    EXPECT_TRUE(client->SendBinary(Bytes{0, 1, 2}));
    EXPECT_TRUE(client->SendText("h\xc3\xa9llo"));
    EXPECT_TRUE(client->SendBinary(large));
    EXPECT_TRUE(client->SendBinary(Bytes{}));
    // Five events are "open" plus four echoes; the empty message counts as one of them.
    ASSERT_TRUE(PumpUntil([&] { return recorder.Has(5); }));
    EXPECT_EQ(recorder.events[1], "binary 000102");
    EXPECT_EQ(recorder.events[2], "text h\xc3\xa9llo");
    EXPECT_EQ(recorder.events[3], "binary " + Hex(large));
    EXPECT_EQ(recorder.events[4], "binary ");

    client->Close(4000, "done");
    // The state changes inside Close, before anything is pumped, and sending is refused from then
    // on although the closing handshake is still running.
    EXPECT_EQ(client->State(), WebSocketState::Closing);
    EXPECT_FALSE(client->SendText("too late"));
    ASSERT_TRUE(PumpUntil([&] { return recorder.Ended(); }));
    EXPECT_EQ(recorder.events.back(), "close 4000 done");
    EXPECT_EQ(client->State(), WebSocketState::Closed);
    EXPECT_EQ(server.ReadLine(), "closed 4000");
    // 1006 is reserved and may not be sent in a close frame. The client is already Closed here, so
    // the arguments must be checked even when there is nothing left to close.
    EXPECT_THROW(client->Close(1006), ArgumentError);
    // A control frame carries at most 125 bytes and the code takes two, which leaves 123 for the
    // reason; 124 is the first length that is too long.
    EXPECT_THROW(client->Close(1000, std::string(124, 'x')), ArgumentError);
}

TEST_F(WebSocketTest, TheServersCloseCodeAndReasonArrive) {
    ServerProcess server("ws_server.py");
    // The reason travels in the query string, hence the %20, and is compared in decoded form. With
    // an empty reason the expected line is "close 1000 " with its trailing space.
    const std::pair<int, std::string> cases[] = {{1000, ""}, {1001, "going%20away"}, {4001, "kicked"}};
    for (const auto& [code, reason] : cases) {
        recorder.events.clear();
        auto client = Open(server.Url("ws", "/close?code=" + std::to_string(code) + "&reason=" + reason));
        ASSERT_TRUE(PumpUntil([&] { return recorder.Ended(); }));
        std::string text = reason == "going%20away" ? "going away" : reason;
        EXPECT_EQ(recorder.events, (Events{"open", "close " + std::to_string(code) + " " + text}));
        EXPECT_EQ(client->State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketTest, ReassemblesFragmentsAndAnswersPings) {
    ServerProcess server("ws_server.py");
    auto fragmented = Open(server.Url("ws", "/fragments"));
    ASSERT_TRUE(PumpUntil([&] { return recorder.Has(3); }));
    EXPECT_EQ(recorder.events, (Events{"open", "text fragmented", "binary 0001020304"}));

    // The first client is still alive and still writes to this recorder, so the exact comparison
    // below also requires it to stay silent.
    recorder.events.clear();
    auto pinged = Open(server.Url("ws", "/ping"));
    ASSERT_TRUE(PumpUntil([&] { return recorder.Has(2); }));
    EXPECT_EQ(recorder.events, (Events{"open", "text pong received"}));
}

TEST_F(WebSocketTest, WssVerifiesTheCertificateAndTheHostName) {
    const std::filesystem::path scratch = ScratchFolder("scratch");
    std::filesystem::create_directories(scratch / "good");
    std::filesystem::create_directories(scratch / "other");
    auto good = testing::MakeCertificate(scratch / "good", "IP:127.0.0.1,DNS:localhost");
    auto other = testing::MakeCertificate(scratch / "other", "DNS:other.invalid");
    ServerProcess goodServer("ws_server.py", {"--cert", good.cert.string(), "--key", good.key.string()});
    ServerProcess otherServer("ws_server.py", {"--cert", other.cert.string(), "--key", other.key.string()});

    // Nothing vouches for the certificate yet, so the handshake has to fail with one error and no
    // "open".
    auto untrusted = Open(goodServer.Url("wss", "/echo"));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_NE(recorder.events[0].find("certificate verify failed"), std::string::npos) << recorder.events[0];

    transport::SetExtraTrustedCertificates(good.cert);
    recorder.events.clear();
    auto trusted = Open(goodServer.Url("wss", "/echo"));
    ASSERT_EQ(recorder.events, Events{"open"});
    trusted->SendText("secret");
    ASSERT_TRUE(PumpUntil([&] { return recorder.Has(2); }));
    EXPECT_EQ(recorder.events[1], "text secret");

    // With this certificate trusted, only the name is left to fail: it is issued for other.invalid
    // alone.
    transport::SetExtraTrustedCertificates(other.cert);
    recorder.events.clear();
    auto wrongName = Open(otherServer.Url("wss", "/echo"));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].rfind("error ", 0), 0u) << recorder.events[0];
}

TEST_F(WebSocketTest, AFailedOrDroppedConnectionEndsWithOneError) {
    // Held in an optional so that the server can be stopped while its URL is kept, which yields an
    // address that refuses connections.
    auto closing = std::make_optional<ServerProcess>("ws_server.py");
    std::string refusedUrl = closing->Url("ws", "/echo");
    closing.reset();
    ServerProcess server("ws_server.py");
    // The number is the total of events expected, counting the final error.
    const std::pair<std::string, size_t> cases[] = {
        {refusedUrl, 1},                   // nobody listens
        {server.Url("ws", "/drop"), 2},    // open, then the TCP connection is cut
        {server.Url("http", "/echo"), 1},  // not a WebSocket URL
    };
    for (const auto& [url, count] : cases) {
        recorder.events.clear();
        auto client = Open(url);
        ASSERT_TRUE(PumpUntil([&] { return recorder.Ended(); })) << url;
        // Keeps pumping after the end so that a second error or a close following the error would
        // still be caught by the count.
        PumpFor(200ms);
        ASSERT_EQ(recorder.events.size(), count) << url;
        EXPECT_EQ(recorder.events.back().rfind("error ", 0), 0u) << url << ": " << recorder.events.back();
        if (count == 2) {
            EXPECT_EQ(recorder.events[0], "open");
        }
        EXPECT_EQ(client->State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketTest, ClosingWhileConnectingEndsWithThatClose) {
    ServerProcess server("ws_server.py");
    auto client = Make<WebSocketClient>();
    recorder.Attach(*client);
    client->Connect(server.Url("ws", "/echo"));
    // Nothing has been pumped since Connect, so the connection cannot have opened. The code and
    // reason given here are reported back, without an "open" or an error.
    client->Close(1000, "changed my mind");
    ASSERT_TRUE(PumpUntil([&] { return recorder.Ended(); }));
    PumpFor(200ms);
    EXPECT_EQ(recorder.events, Events{"close 1000 changed my mind"});

    // Freed while it connects: the attempt is called off and nothing is heard of it.
    Recorder unheard;
    {
        auto dropped = Make<WebSocketClient>();
        unheard.Attach(*dropped);
        dropped->Connect(server.Url("ws", "/echo"));
    }
    PumpFor(300ms);
    EXPECT_TRUE(unheard.events.empty());
}

TEST_F(WebSocketTest, AHandlerMayConnectAgain) {
    ServerProcess server("ws_server.py");
    auto client = Make<WebSocketClient>();
    recorder.Attach(*client);
    // After the server's close, connect again from inside the close handler; once that
    // is open, replace it from inside a message handler.
    client->onClose.Add([&](int code, const std::string&) {
        if (code == 4001) client->Connect(server.Url("ws", "/echo"));
    });
    client->onMessage.Add([&](const Bytes&, bool) {
        // Four events are open, close 4001, open and "text first", so this fires on the echo. The
        // later open makes five, which keeps the handler below from sending again.
        if (recorder.events.size() == 4) client->Connect(server.Url("ws", "/close?code=4002&reason=again"));
    });
    client->onOpen.Add([&] {
        if (recorder.events.size() == 3) client->SendText("first");
    });
    client->Connect(server.Url("ws", "/close?code=4001&reason=bye"));
    ASSERT_TRUE(PumpUntil([&] { return recorder.Has(6); }));
    PumpFor(200ms);
    EXPECT_EQ(recorder.events,
              (Events{"open", "close 4001 bye", "open", "text first", "open", "close 4002 again"}));
    // The connection replaced from inside the handler was closed normally, and said nothing.
    std::vector<std::string> closes;
    // One line for each of the three connections. They are sorted because the replaced connection
    // and its successor may finish in either order.
    for (int i = 0; i < 3; ++i) closes.push_back(server.ReadLine());
    std::sort(closes.begin(), closes.end());
    EXPECT_EQ(closes, (std::vector<std::string>{"closed 1000", "closed 4001", "closed 4002"}));
}

TEST_F(WebSocketTest, DroppingTheClientInsideAHandlerClosesItQuietly) {
    ServerProcess server("ws_server.py");
    auto client = Open(server.Url("ws", "/echo"));
    ASSERT_TRUE(client->IsOpen());
    // The handle does not keep the client alive; it turns false once the client is gone, which is
    // what the wait below looks for.
    Handle<WebSocketClient> watch(client);
    client->onMessage.Add([&](const Bytes&, bool) { client.Reset(); });  // the last reference
    client->SendText("one");
    client->SendText("two");
    ASSERT_TRUE(PumpUntil([&] { return !watch; }));
    PumpFor(300ms);
    EXPECT_EQ(recorder.events, (Events{"open", "text one"}));
    EXPECT_EQ(server.ReadLine(), "closed 1000");
}

}  // namespace
}  // namespace mavo
