// 100,000 frames echoed on loopback through the WebSocket client, events and all, against a
// bare Beast client on its own io_context. Both talk to the same Beast echo server and
// check that every frame comes back, in order.

#include <benchmark/benchmark.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstring>
#include <deque>
#include <stdexcept>
#include <thread>

#include "echo_server.h"
#include "platform/runtime/tasks.h"
#include "platform/transport/web_socket_client.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// At 32 bytes a frame, one exchange carries 3.2 MB of payload each way.
constexpr uint32_t kFrames = 100'000;
constexpr size_t kFrameSize = 32;

// The first four bytes hold the sequence number and the other 28 are filler. The number is in the
// machine's own byte order, which is enough because the same process reads it back.
mavo::Bytes Frame(uint32_t sequence) {
    mavo::Bytes frame(kFrameSize, 0xab);
    std::memcpy(frame.data(), &sequence, sizeof sequence);
    return frame;
}

// The size is checked before the copy, so a short frame is never read past its end. memcpy also
// avoids assuming that the data is aligned for a uint32_t.
uint32_t SequenceOf(const uint8_t* data, size_t size) {
    if (size != kFrameSize) throw std::runtime_error("a frame came back with the wrong size");
    uint32_t sequence;
    std::memcpy(&sequence, data, sizeof sequence);
    return sequence;
}

mavo::bench::EchoServer& Server() { return mavo::bench::EchoServer::Shared(); }

void EchoThroughClient(benchmark::State& state) {
    auto client = mavo::Make<mavo::WebSocketClient>();
    uint32_t received = 0;
    std::string failure;
    // Before the increment, received equals the sequence number expected next, so one counter
    // serves for both order and completeness. It and failure are plain variables, so these
    // handlers have to run on the thread that drains the tasks below.
    client->onMessage.Add([&](const mavo::Bytes& data, bool) {
        if (SequenceOf(data.data(), data.size()) != received) failure = "a frame came back out of order";
        ++received;
    });
    client->onError.Add([&](const std::string& error) { failure = error; });
    client->Connect(Server().Url());
    while (!client->IsOpen() && failure.empty()) mavo::tasks::DrainMainThread();

    for (auto _ : state) {
        // Sequence numbers restart at 0 with each iteration, so the expected number must as well.
        received = 0;
        for (uint32_t i = 0; i < kFrames; ++i) client->SendBinary(Frame(i));
        // The frame loop, without the frame: drain until every echo is in.
        while (received < kFrames && failure.empty()) mavo::tasks::DrainMainThread();
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

// The same exchange written straight against Beast: pipelined writes, one read loop.
class BareClient {
public:
    // Connects and shakes hands with blocking calls, so the connection is ready before the first
    // exchange is timed.
    BareClient() : ws_(io_) {
        tcp::resolver resolver(io_);
        auto found = resolver.resolve("127.0.0.1", std::to_string(Server().Port()));
        beast::get_lowest_layer(ws_).connect(*found.begin());
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        ws_.binary(true);
        ws_.handshake("127.0.0.1", "/");
    }

    // Starts one chain of writes and one of reads, then runs both on the calling thread. The
    // writes end when the outbox is empty and the reads after kFrames frames; with no work left,
    // run() returns.
    void Exchange() {
        received_ = 0;
        for (uint32_t i = 0; i < kFrames; ++i) outbox_.push_back(Frame(i));
        Write();
        Read();
        // Once run() has returned for lack of work the context counts as stopped, and a second
        // exchange would return at once without this.
        io_.restart();
        io_.run();
        if (received_ != kFrames) throw std::runtime_error("frames were lost");
    }

private:
    void Write() {
        // The write does not copy the frame, so it stays at the front of the outbox until the
        // handler pops it. Starting the next write only from the handler keeps to Beast's limit of
        // one write at a time.
        ws_.async_write(net::buffer(outbox_.front()), [this](beast::error_code ec, size_t) {
            if (ec) throw std::runtime_error(ec.message());
            outbox_.pop_front();
            if (!outbox_.empty()) Write();
        });
    }
    void Read() {
        ws_.async_read(buffer_, [this](beast::error_code ec, size_t size) {
            // An exception thrown in a handler comes out of run(), and so out of Exchange.
            if (ec) throw std::runtime_error(ec.message());
            auto data = static_cast<const uint8_t*>(buffer_.data().data());
            if (SequenceOf(data, size) != received_)
                throw std::runtime_error("a frame came back out of order");
            // Without this the next frame would be appended behind the old one, and data() would
            // still point at the old one.
            buffer_.consume(size);
            if (++received_ < kFrames) Read();
        });
    }

    net::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<mavo::Bytes> outbox_;
    uint32_t received_ = 0;
};

void EchoThroughBareBeast(benchmark::State& state) {
    BareClient client;
    // The client is made before the loop, so connecting is not timed.
    for (auto _ : state) client.Exchange();
    state.SetItemsProcessed(int64_t(state.iterations()) * kFrames);
}

// An exchange of 100,000 frames is long enough to time alone: five runs of one each.
BENCHMARK(EchoThroughClient)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
// Wall-clock time is used because much of an exchange happens on the server's thread or in
// waiting, which this thread's CPU time would miss.
BENCHMARK(EchoThroughBareBeast)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

}  // namespace
