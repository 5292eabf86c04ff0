#include "platform/transport/web_socket_client.h"

#include "platform/runtime/tasks.h"
#include "platform/transport/web_socket_session.h"

namespace mavo {

namespace {
bool IsSendableCloseCode(int code) {
    return code == 1000 || code == 1001 || code == 1002 || code == 1003 || (code >= 1007 && code <= 1014) ||
           (code >= 3000 && code <= 4999);
}
void CheckMessageSize(size_t size) {
    if (size > WebSocketClient::kMaxMessageBytes) {
        throw ArgumentError(fmt::format("a WebSocket message of {} bytes is over the limit of {}", size,
                                        WebSocketClient::kMaxMessageBytes));
    }
}
}  // namespace

void transport::WebSocketMailbox::Post(const std::shared_ptr<WebSocketMailbox>& mailbox,
                                       WebSocketEvent event) {
    tasks::PostToMainThread([mailbox, event = std::move(event)]() mutable {
        if (!mailbox->owner) return;
        // A handler may drop the last reference to the client; it lives until we return.
        Ref<WebSocketClient> keep(mailbox->owner);
        if (keep->mailbox_ == mailbox) keep->Dispatch(event);
    });
}

WebSocketClient::WebSocketClient() = default;

WebSocketClient::~WebSocketClient() {
    Detach();
}

void WebSocketClient::Detach() {
    if (mailbox_) mailbox_->owner = nullptr;
    if (session_ && state_ != WebSocketState::Closed) session_->Close(kNormalClosure, {});
    mailbox_.reset();
    session_.reset();
    state_ = WebSocketState::Closed;
}

void WebSocketClient::Connect(std::string_view url) {
    Detach();
    url_ = std::string(url);
    mailbox_ = std::make_shared<transport::WebSocketMailbox>();
    mailbox_->owner = this;
    state_ = WebSocketState::Connecting;
    auto parsed = transport::ParseNetworkUrl(url);
    if (!parsed || (parsed->scheme != "ws" && parsed->scheme != "wss")) {
        transport::WebSocketMailbox::Post(mailbox_,
                                          transport::WebSocketEvent::Failed("Not a WebSocket URL: " + url_));
        return;
    }
    session_ = transport::WebSocketSession::Start(*parsed, mailbox_);
}

bool WebSocketClient::SendBinary(std::span<const uint8_t> data) {
    CheckMessageSize(data.size());
    if (state_ != WebSocketState::Open) return false;
    session_->Send(Bytes(data.begin(), data.end()), true);
    return true;
}

bool WebSocketClient::SendText(std::string_view text) {
    CheckMessageSize(text.size());
    if (state_ != WebSocketState::Open) return false;
    session_->Send(Bytes(text.begin(), text.end()), false);
    return true;
}

void WebSocketClient::Close(int code, std::string_view reason) {
    if (!IsSendableCloseCode(code))
        throw ArgumentError(fmt::format("{} is not a close code a client may send", code));
    if (reason.size() > 123) throw ArgumentError("a close reason is at most 123 bytes");
    if (state_ != WebSocketState::Connecting && state_ != WebSocketState::Open) return;
    state_ = WebSocketState::Closing;
    if (session_) session_->Close(code, std::string(reason));
}

std::string WebSocketClient::Describe() const {
    return "WebSocketClient " + url_;
}

void WebSocketClient::Dispatch(transport::WebSocketEvent& event) {
    using Kind = transport::WebSocketEvent::Kind;
    switch (event.kind) {
        case Kind::Open:
            if (state_ == WebSocketState::Connecting) state_ = WebSocketState::Open;
            onOpen();
            break;
        case Kind::Message:
            onMessage(event.data, event.binary);
            break;
        case Kind::Close:
        case Kind::Error:
            // The connection is over: forget it before the handler, which may connect again.
            mailbox_->owner = nullptr;
            mailbox_.reset();
            session_.reset();
            state_ = WebSocketState::Closed;
            if (event.kind == Kind::Close) {
                onClose(event.code, event.text);
            } else {
                onError(event.text);
            }
            break;
    }
}

}  // namespace mavo
