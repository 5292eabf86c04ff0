#pragma once
// The network-thread side of a WebSocket connection, and the mailbox through which its
// events reach the client on the main thread. Internal to the transport.

#include <memory>
#include <string>

#include "platform/runtime/files.h"
#include "platform/transport/url.h"

namespace mavo {
class WebSocketClient;
}

namespace mavo::transport {

struct WebSocketEvent {
    enum class Kind : uint8_t { Open, Message, Close, Error };
    Kind kind = Kind::Open;
    Bytes data;
    bool binary = false;
    int code = 0;
    std::string text;  // the close reason or the error

    static WebSocketEvent Opened() { return WebSocketEvent{}; }
    static WebSocketEvent Received(Bytes data, bool binary) {
        WebSocketEvent event;
        event.kind = Kind::Message;
        event.data = std::move(data);
        event.binary = binary;
        return event;
    }
    static WebSocketEvent Closed(int code, std::string reason) {
        WebSocketEvent event;
        event.kind = Kind::Close;
        event.code = code;
        event.text = std::move(reason);
        return event;
    }
    static WebSocketEvent Failed(std::string error) {
        WebSocketEvent event;
        event.kind = Kind::Error;
        event.text = std::move(error);
        return event;
    }
};

/// One per connection. `owner` is read and cleared on the main thread only: once a
/// client lets go of a connection its mailbox is empty and late events fall away.
struct WebSocketMailbox {
    WebSocketClient* owner = nullptr;

    /// Queues `event` for the main thread; callable from any thread.
    static void Post(const std::shared_ptr<WebSocketMailbox>& mailbox, WebSocketEvent event);
};

class WebSocketSession {
public:
    virtual ~WebSocketSession() = default;

    /// Starts connecting on the network thread; every event goes to `mailbox`.
    static std::shared_ptr<WebSocketSession> Start(const Url& url, std::shared_ptr<WebSocketMailbox> mailbox);

    /// Each may be called from the main thread; the work happens on the network thread.
    virtual void Send(Bytes data, bool binary) = 0;
    virtual void Close(int code, std::string reason) = 0;
};

}  // namespace mavo::transport
