/*
 * One background thread runs the io_context, and after construction the accept, read and write
 * handlers all run there, so sessions need no locks. Accept re-arms itself after each connection
 * and hands the socket to a Session, which alternates one read and one write until an error. Each
 * pending handler holds a shared pointer to its session, so a session is freed once it has no
 * operation left.
 */
#pragma once
// A WebSocket server on 127.0.0.1 that sends back every message it reads, as it came (binary
// or text), on a thread of its own: the far end of the echo benchmarks.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <string>
#include <thread>

namespace mavo::bench {

class EchoServer {
public:
    // Port 0 lets the system choose a free port, which Port() reads back. Accept must come before
    // the thread starts, because run() returns at once when it has no work.
    EchoServer() : acceptor_(io_, Tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {
        Accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~EchoServer() {
        // Without the stop, the pending accept would keep run() going and the join would never
        // return.
        io_.stop();
        thread_.join();
    }
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;

    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(Port()) + "/"; }

    /// The one server of a benchmark program, started on first use.
    static EchoServer& Shared() {
        static EchoServer server;
        return server;
    }

private:
    using Tcp = boost::asio::ip::tcp;
    using ErrorCode = boost::beast::error_code;

    struct Session : std::enable_shared_from_this<Session> {
        explicit Session(Tcp::socket socket) : ws(std::move(socket)) {}
        void Start() {
            ws.async_accept([self = shared_from_this()](ErrorCode ec) {
                if (!ec) self->Read();
            });
        }
        void Read() {
            ws.async_read(buffer, [self = shared_from_this()](ErrorCode ec, size_t) {
                if (ec) return;
                // Replies in the kind of the message just read, so it has to be set before the
                // write.
                self->ws.binary(self->ws.got_binary());
                self->ws.async_write(self->buffer.data(), [self](ErrorCode ec, size_t) {
                    if (ec) return;
                    // Reads append to the buffer, so without this the next echo would repeat the
                    // previous message. It waits for the write to finish, because the write sends
                    // straight from this memory.
                    self->buffer.clear();
                    self->Read();
                });
            });
        }
        boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
        boost::beast::flat_buffer buffer;
    };

    void Accept() {
        acceptor_.async_accept([this](ErrorCode ec, Tcp::socket socket) {
            if (ec) return;
            socket.set_option(Tcp::no_delay(true));
            std::make_shared<Session>(std::move(socket))->Start();
            Accept();
        });
    }

    boost::asio::io_context io_;
    Tcp::acceptor acceptor_;
    std::thread thread_;
};

}  // namespace mavo::bench
