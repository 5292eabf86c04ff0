#pragma once
// A WebSocket client: ws or wss (certificate and host name verified), binary and text
// messages, close codes. Connecting, sending and closing return at once; the socket works
// on the network thread, and every event (open, message, close, error) is raised on the
// main thread at the next drain, in the order it happened.
//
// Each connection ends with exactly one event: `onClose` when a close handshake took
// place (started by either side), or `onError` when the connection could not be made,
// was dropped, or broke the protocol. A handler may call `Connect` again or drop the
// last reference to the client: the old connection then says nothing more. A client
// that is freed closes its socket quietly; its events are never delivered.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/callback.h"
#include "platform/runtime/files.h"
#include "platform/runtime/object.h"

namespace mavo {

namespace transport {
class WebSocketSession;
struct WebSocketMailbox;
struct WebSocketEvent;
}  // namespace transport

enum class WebSocketState : uint8_t { Closed = 0, Connecting = 1, Open = 2, Closing = 3 };

class WebSocketClient : public Object {
public:
    static constexpr int kNormalClosure = 1000;
    /// The largest message either way: what a 32-bit length field can count. A received
    /// message over it ends the connection with 1009 (too big); sending one throws.
    static constexpr size_t kMaxMessageBytes = 0xFFFFFFFFu;

    WebSocketClient();
    ~WebSocketClient() override;

    /// Starts connecting to a "ws://" or "wss://" URL, replacing any connection this
    /// client had (which closes without a word). A malformed URL is reported as an error.
    void Connect(std::string_view url);
    /// Queues a message; false (and nothing sent) unless the connection is open. A message
    /// over `kMaxMessageBytes` throws `ArgumentError`.
    bool SendBinary(std::span<const uint8_t> data);
    bool SendText(std::string_view text);
    /// Starts the close handshake with a code and a reason; `onClose` follows once the peer
    /// answers (at once when the connection was not open yet). Nothing happens while closing
    /// or closed. A code that a client may not send, or a reason over 123 bytes, throws
    /// `ArgumentError`.
    void Close(int code = kNormalClosure, std::string_view reason = {});

    WebSocketState State() const { return state_; }
    bool IsOpen() const { return state_ == WebSocketState::Open; }
    const std::string& Url() const { return url_; }

    Callback<void()> onOpen;
    Callback<void(const Bytes& data, bool isBinary)> onMessage;
    Callback<void(int code, const std::string& reason)> onClose;
    Callback<void(const std::string& error)> onError;

    std::string Describe() const override;

private:
    friend struct transport::WebSocketMailbox;
    void Dispatch(transport::WebSocketEvent& event);
    void Detach();

    std::string url_;
    WebSocketState state_ = WebSocketState::Closed;
    std::shared_ptr<transport::WebSocketSession> session_;
    std::shared_ptr<transport::WebSocketMailbox> mailbox_;
};

}  // namespace mavo
