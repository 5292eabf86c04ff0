// WebSocket connections on Boost.Beast, all driven by one network thread.

#include "platform/transport/web_socket_session.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <thread>

#include "platform/runtime/log.h"
#include "platform/runtime/tasks.h"
#include "platform/transport/trust.h"
#include "platform/transport/web_socket_client.h"

namespace mavo::transport {

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using ErrorCode = beast::error_code;

// OpenSSL starts before the thread so that its own clean-up at exit runs after this
// thread has been joined; otherwise the thread's TLS state outlives the library.
class NetworkThread {
public:
    // Members are initialised in the order they are declared, whatever order this list has, so the
    // thread starts last, when the context and the work guard exist. The guard keeps `run()` from
    // returning while no connection has work pending.
    NetworkThread()
        : sslReady_(OPENSSL_init_ssl(0, nullptr)),
          work_(net::make_work_guard(io_)),
          thread_([this] { Run(); }) {}
    ~NetworkThread() {
        // Releasing the guard alone would still leave `run()` waiting on open connections, so
        // `stop()` makes it return at once. The join has to finish before the members go, because
        // the thread uses `io_` until then.
        work_.reset();
        io_.stop();
        thread_.join();
    }
    net::io_context& Io() { return io_; }

private:
    // A handler that throws ends only itself: the thread logs it and goes on.
    void Run() {
        // `run()` returns normally only when the context is stopped or out of work, and that ends
        // the thread. An exception leaves the context usable, so the loop can enter `run()` again
        // without a restart, and the remaining handlers still get their turn.
        for (;;) {
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                // The text is copied into the task because `e` is gone by the time the main thread
                // runs it.
                tasks::PostToMainThread(
                    [message = std::string(e.what())] { Log::Error("WebSocket: {}", message); });
            }
        }
    }

    // Keep this order: the thread must stay last, since it uses `io_` as soon as it starts.
    int sslReady_;
    net::io_context io_;
    net::executor_work_guard<net::io_context::executor_type> work_;
    std::thread thread_;
};

// The thread starts with the first call, and every session shares it. The language makes the
// initialisation of a local static safe against concurrent first calls.
net::io_context& NetworkIo() {
    static NetworkThread thread;
    return thread.Io();
}

constexpr bool kSecure = true;

// The TLS context has to outlive the stream built on it, so it comes first.
template <bool Secure>
struct StreamHolder;

template <>
struct StreamHolder<false> {
    explicit StreamHolder(net::io_context& io) : ws(io) {}
    websocket::stream<beast::tcp_stream> ws;
    std::string PrepareTls(const Url&) { return {}; }
};

template <>
struct StreamHolder<true> {
    explicit StreamHolder(net::io_context& io) : context(ssl::context::tls_client), ws(io, context) {}
    ssl::context context;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws;

    // Verifies the certificate chain against the system's store (and any extra trusted
    // file) and the certificate's names against the host we asked for.
    std::string PrepareTls(const Url& url) {
        // An empty result means success; any other text is the error that ends the connection
        // attempt.
        ErrorCode ec;
        context.set_default_verify_paths(ec);
        auto extra = ExtraTrustedCertificates();
        if (!extra.empty()) {
            context.load_verify_file(extra.string(), ec);
            if (ec) return "Cannot load trusted certificates " + extra.string() + ": " + ec.message();
        }
        auto& tls = ws.next_layer();
        tls.set_verify_mode(ssl::verify_peer);
        // Verification happens inside the handshake, so the mode and the callback must both be set
        // before `async_handshake` is called.
        tls.set_verify_callback(ssl::host_name_verification(url.host));
        // Parsing the host serves only as a test: an error means that it is a name and not an IP
        // address. The server name extension carries names only, so it is left out for a literal
        // address.
        ErrorCode addressError;
        net::ip::make_address(url.host, addressError);
        if (addressError && !SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str())) {
            return "Cannot set the TLS server name " + url.host;
        }
        return {};
    }
};

template <bool Secure>
class BeastSession final : public WebSocketSession,
                           public std::enable_shared_from_this<BeastSession<Secure>> {
public:
    // The stream and the resolver share one context run by one thread, so handlers never overlap
    // and the fields below need no lock.
    BeastSession(const Url& url, std::shared_ptr<WebSocketMailbox> mailbox)
        : url_(url), mailbox_(std::move(mailbox)), stream_(NetworkIo()), resolver_(NetworkIo()) {}

    // This can't be part of the constructor: `shared_from_this` works only once a `shared_ptr`
    // owns the object. Each pending handler holds such a reference, which keeps the session alive
    // even if the client drops its own.
    void Begin() {
        net::post(NetworkIo(), [self = this->shared_from_this()] { self->Resolve(); });
    }

    void Send(Bytes data, bool binary) override {
        // The lambda is `mutable` so that the bytes can be moved on into the queue rather than
        // copied. Calls posted from one thread run in the order they were made, so a `Send`
        // followed by a `Close` is queued before the close is seen.
        net::post(NetworkIo(), [self = this->shared_from_this(), data = std::move(data), binary]() mutable {
            self->Queue(std::move(data), binary);
        });
    }

    void Close(int code, std::string reason) override {
        net::post(NetworkIo(), [self = this->shared_from_this(), code, reason = std::move(reason)]() mutable {
            self->BeginClose(code, std::move(reason));
        });
    }

private:
    auto& Ws() { return stream_.ws; }
    auto& Tcp() { return beast::get_lowest_layer(stream_.ws); }

    // Connecting: resolve, TCP, TLS when secure, then the upgrade.
    void Resolve() {
        if (finished_ || closeRequested_) return EndBeforeOpen();
        resolver_.async_resolve(
            url_.host, std::to_string(url_.port),
            [self = this->shared_from_this()](ErrorCode ec, tcp::resolver::results_type found) {
                // The close request is tested before the error because cancelling the resolver
                // also produces an error, and a requested close must be reported as `Close`, not
                // `Error`. The test also stops a lookup that had already succeeded from going on
                // to connect.
                if (self->closeRequested_) return self->EndBeforeOpen();
                if (ec) return self->Fail("Cannot resolve " + self->url_.host + ": " + ec.message());
                self->ConnectTcp(found);
            });
    }

    void ConnectTcp(const tcp::resolver::results_type& found) {
        if (closeRequested_) return EndBeforeOpen();
        // This is one deadline for both the TCP connection and the TLS handshake, as it isn't
        // renewed in between: if connecting takes 10 seconds, TLS has 20 left. Name resolution is
        // not covered.
        Tcp().expires_after(std::chrono::seconds(30));
        Tcp().async_connect(found, [self = this->shared_from_this()](ErrorCode ec, const tcp::endpoint&) {
            if (ec) {
                if (self->closeRequested_) return self->EndBeforeOpen();
                return self->Fail("Cannot connect to " + self->url_.HostHeader() + ": " + ec.message());
            }
            ErrorCode ignored;
            // Small messages go out at once instead of waiting to be merged with later ones. The
            // connection works without the option, so an error here is ignored.
            self->Tcp().socket().set_option(tcp::no_delay(true), ignored);
            // The choice has to be made at compile time: a plain TCP stream has no
            // `async_handshake`, so the TLS branch would not compile for it.
            if constexpr (Secure) {
                self->HandshakeTls();
            } else {
                self->HandshakeWebSocket();
            }
        });
    }

    void HandshakeTls() {
        if (closeRequested_) return EndBeforeOpen();
        std::string problem = stream_.PrepareTls(url_);
        if (!problem.empty()) return Fail(problem);
        Ws().next_layer().async_handshake(
            ssl::stream_base::client, [self = this->shared_from_this()](ErrorCode ec) {
                if (ec) {
                    if (self->closeRequested_) return self->EndBeforeOpen();
                    return self->Fail("TLS handshake with " + self->url_.HostHeader() +
                                      " failed: " + ec.message());
                }
                self->HandshakeWebSocket();
            });
    }

    void HandshakeWebSocket() {
        if (closeRequested_) return EndBeforeOpen();
        // Beast keeps its own time limits from here on: the opening and closing handshakes.
        Tcp().expires_never();
        // For the client role these settings limit the handshakes but set no idle limit, so a
        // quiet connection stays open.
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        Ws().set_option(timeouts);
        // The library's own default (16 MiB) is far below what the frame format carries.
        Ws().read_message_max(WebSocketClient::kMaxMessageBytes);
        // The decorator changes the upgrade request while it is being built, so it must be set
        // before the handshake starts.
        Ws().set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "mavo"); }));
        Ws().async_handshake(url_.HostHeader(), url_.target, [self = this->shared_from_this()](ErrorCode ec) {
            if (ec) {
                if (self->closeRequested_) return self->EndBeforeOpen();
                return self->Fail("WebSocket handshake with " + self->url_.HostHeader() +
                                  " failed: " + ec.message());
            }
            // `open_` lets `Queue` accept messages from now on. The event is posted before the
            // first read starts, so the client hears of the opening before any message.
            self->open_ = true;
            self->Emit(WebSocketEvent::Opened());
            self->Read();
            self->Pump();
        });
    }

    // Reading runs for the life of the connection; its end is the connection's end.
    void Read() {
        // Beast joins fragments and completes once per whole message. The next read starts only
        // from this handler, since a stream allows one pending read at a time and `buffer_` must
        // be emptied first.
        Ws().async_read(buffer_, [self = this->shared_from_this()](ErrorCode ec, size_t size) {
            if (ec) return self->ReadEnded(ec);
            // A flat buffer holds the message in one contiguous block, which is what makes plain
            // pointer arithmetic valid. The bytes are copied into the event before `consume` gives
            // the space back.
            auto bytes = static_cast<const uint8_t*>(self->buffer_.data().data());
            self->Emit(WebSocketEvent::Received(Bytes(bytes, bytes + size), self->Ws().got_binary()));
            self->buffer_.consume(size);
            self->Read();
        });
    }

    void ReadEnded(ErrorCode ec) {
        // An aborted read counts as an orderly close only after our own close handshake has begun;
        // at any other time it is a lost connection.
        if (ec == websocket::error::closed || (closeStarted_ && ec == net::error::operation_aborted)) {
            const auto& reason = Ws().reason();
            // The peer's code and reason win. If it sent none, our own stand in: after
            // `Close(3001, "bye")` and an empty answer, the event carries 3001 and "bye". If we
            // never asked to close, the code is the initial 1000.
            int code = reason.code != websocket::close_code::none ? int(reason.code) : closeCode_;
            std::string text = reason.code != websocket::close_code::none ? std::string(reason.reason.c_str())
                                                                          : closeReason_;
            return Finish(WebSocketEvent::Closed(code, std::move(text)));
        }
        Fail("Connection to " + url_.HostHeader() + " lost: " + ec.message());
    }

    // Writing: one message at a time, in the order they were sent.
    void Queue(Bytes data, bool binary) {
        // Messages sent before the connection opens, or after a close was requested, are dropped
        // without an event.
        if (!open_ || closeRequested_ || finished_) return;
        outbox_.emplace_back(std::move(data), binary);
        Pump();
    }

    // Each event that may allow progress calls this: a new message, a finished write, the opening
    // and a close request. `writing_` keeps it to one write at a time, as Beast requires.
    void Pump() {
        if (writing_ || finished_) return;
        if (outbox_.empty()) {
            // Only an empty queue lets the close handshake begin, which is how queued messages get
            // out first. `closeStarted_` keeps it from starting twice.
            if (closeRequested_ && !closeStarted_) StartCloseHandshake();
            return;
        }
        writing_ = true;
        // Text or binary is a setting of the stream, not of the write, so it is set again for each
        // message.
        Ws().binary(outbox_.front().second);
        // The buffer only points at the bytes, so the message stays at the front of the queue
        // until the handler removes it.
        Ws().async_write(net::buffer(outbox_.front().first),
                         [self = this->shared_from_this()](ErrorCode ec, size_t) {
                             self->writing_ = false;
                             self->outbox_.pop_front();
                             // A failed write also ends the pending read, which reports it.
                             if (ec || self->finished_) return self->outbox_.clear();
                             self->Pump();
                         });
    }

    // Closing: messages already queued go first; before the connection is open the
    // attempt is simply called off.
    void BeginClose(int code, std::string reason) {
        // The first close request decides the code and the reason; later ones are ignored.
        if (finished_ || closeRequested_) return;
        closeRequested_ = true;
        closeCode_ = code;
        closeReason_ = std::move(reason);
        if (!open_) {
            // No event is posted here. Cancelling and closing make the pending step complete with
            // an error, and its handler then finds `closeRequested_` set and reports the close.
            resolver_.cancel();
            ErrorCode ignored;
            Tcp().socket().close(ignored);
            return;
        }
        // If a write is in flight this does nothing yet; the write's handler calls `Pump` again
        // and so reaches the close.
        Pump();
    }

    void StartCloseHandshake() {
        // Set before the handshake starts so that `ReadEnded` can tell our own close from a lost
        // connection.
        closeStarted_ = true;
        websocket::close_reason reason(static_cast<websocket::close_code>(closeCode_), closeReason_);
        Ws().async_close(reason, [self = this->shared_from_this()](ErrorCode ec) {
            // The read loop sees the peer's answer and reports the close; if the close
            // frame could not even be sent, the socket is gone and the read ends too.
            if (ec) {
                ErrorCode ignored;
                self->Tcp().socket().close(ignored);
            }
        });
    }

    void EndBeforeOpen() { Finish(WebSocketEvent::Closed(closeCode_, closeReason_)); }

    void Fail(std::string error) { Finish(WebSocketEvent::Failed(std::move(error))); }

    // Every ending comes through here, and the guard lets only the first one post its event.
    // Closing the socket then makes whatever is still pending complete, so the handlers let go of
    // their references to the session.
    void Finish(WebSocketEvent event) {
        if (finished_) return;
        finished_ = true;
        if (!writing_) outbox_.clear();  // a write in flight still reads its buffer
        Emit(std::move(event));
        ErrorCode ignored;
        Tcp().socket().close(ignored);
    }

    void Emit(WebSocketEvent event) { WebSocketMailbox::Post(mailbox_, std::move(event)); }

    Url url_;
    std::shared_ptr<WebSocketMailbox> mailbox_;
    StreamHolder<Secure> stream_;
    tcp::resolver resolver_;
    beast::flat_buffer buffer_;
    // A deque keeps references to its elements valid when more are added at the back, so `Queue`
    // can append while the front message is being written.
    std::deque<std::pair<Bytes, bool>> outbox_;
    bool open_ = false;
    bool writing_ = false;
    bool closeRequested_ = false;
    bool closeStarted_ = false;
    bool finished_ = false;
    int closeCode_ = 1000;
    std::string closeReason_;
};

template <bool Secure>
std::shared_ptr<WebSocketSession> StartSession(const Url& url, std::shared_ptr<WebSocketMailbox> mailbox) {
    auto session = std::make_shared<BeastSession<Secure>>(url, std::move(mailbox));
    session->Begin();
    return session;
}

}  // namespace

std::shared_ptr<WebSocketSession> WebSocketSession::Start(const Url& url,
                                                          std::shared_ptr<WebSocketMailbox> mailbox) {
    if (url.IsSecure()) return StartSession<kSecure>(url, std::move(mailbox));
    return StartSession<!kSecure>(url, std::move(mailbox));
}

}  // namespace mavo::transport
