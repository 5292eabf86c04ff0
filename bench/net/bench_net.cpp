// 100,000 frames echoed on loopback by a Beast echo server: through a connection (header,
// queue, pooled streams, events on the main thread, a host listener decoding each body)
// against a bare Beast client doing the same round trip. Both busy-wait on the benchmark
// thread; they are compared by wall-clock time.
#include <benchmark/benchmark.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include "echo_server.h"
#include "messages/wire_schemas.h"
#include "net/frame.h"
#include "net/net_work.h"
#include "platform/engine/frame_loop.h"
#include "platform/runtime/log.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

constexpr int kFrames = 100000;

mavo::bench::EchoServer& Server() { return mavo::bench::EchoServer::Shared(); }

/// The body of frame `n`: a `role.Map` holding the sequence number.
std::string Body(uint32_t n) {
    static const mavo::RecordType& type = mavo::WireSchemas().Get("role.Map");
    auto record = type.New();
    record->SetUInt("k", n);
    record->SetInt("v", -1);
    return record->Encode();
}

/// A client written straight on Beast: frames with the same header and body, written one
/// after another and read back, each checked for its place in the order.
void BareBeastEcho(benchmark::State& state) {
    asio::io_context io;
    websocket::stream<tcp::socket> ws(io);
    ws.next_layer().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), Server().Port()));
    ws.handshake("127.0.0.1", "/");
    ws.binary(true);
    for (auto _ : state) {
        int sent = 0;
        int received = 0;
        std::string frame;
        beast::flat_buffer buffer;
        std::function<void()> writeNext = [&] {
            if (sent == kFrames) return;
            std::string body = Body(static_cast<uint32_t>(sent++));
            mavo::ByteUtil::ByteStream stream;
            mavo::FrameHeader::Write(stream, 8, body.size(), true);
            stream.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()), 0,
                              static_cast<int>(body.size()));
            frame.assign(reinterpret_cast<const char*>(stream.Contents().data()), stream.Contents().size());
            ws.async_write(asio::buffer(frame), [&](beast::error_code ec, size_t) {
                if (ec) throw std::runtime_error(ec.message());
                writeNext();
            });
        };
        std::function<void()> readNext = [&] {
            ws.async_read(buffer, [&](beast::error_code ec, size_t) {
                if (ec) throw std::runtime_error(ec.message());
                auto data = buffer.data();
                auto bytes = std::span(static_cast<const uint8_t*>(data.data()), data.size());
                auto header = mavo::FrameHeader::Read(bytes);
                auto body = mavo::FrameHeader::Body(bytes);
                auto record = mavo::Record::Decode(mavo::WireSchemas().Get("role.Map"), body);
                if (!header || record->GetUInt("k") != static_cast<uint64_t>(received))
                    throw std::runtime_error("out of order");
                buffer.consume(buffer.size());
                if (++received < kFrames) readNext();
            });
        };
        writeNext();
        readNext();
        while (received < kFrames) io.poll();
        io.restart();
    }
    ws.close(websocket::close_code::normal);
}

/// The same round trip through a connection: every frame built by the host, every echo
/// delivered on the main thread by the frame loop and decoded for a host listener.
void ConnectionEcho(benchmark::State& state) {
    mavo::Log::SetFilter(mavo::LogLevel::Warning);
    mavo::GameNetWork& net = mavo::GameNetWork::GetInstance("bench");
    net.Connect("ws://127.0.0.1:" + std::to_string(Server().Port()) + "/");
    auto& loop = mavo::FrameLoop::Instance();
    while (!net.isConnected()) loop.RunFrame(0.001);

    struct Counter final : mavo::Object {
        void OnEvent(const mavo::NetEventData& event) {
            auto* holder = static_cast<mavo::NetMsgData*>(event.data.Get());
            auto* record = static_cast<mavo::Record*>(holder->data.Get());
            if (record->GetUInt("k") != static_cast<uint64_t>(received))
                throw std::runtime_error("out of order");
            ++received;
        }
        int received = 0;
    };
    auto counter = mavo::Make<Counter>();
    mavo::EventCallBack listener;
    listener.Add(counter.Get(), &Counter::OnEvent);
    net.AddCallBack(8, listener, &mavo::WireSchemas().Get("role.Map"));

    for (auto _ : state) {
        counter->received = 0;
        for (int n = 0; n < kFrames; ++n) {
            std::string body = Body(static_cast<uint32_t>(n));
            net.Lua_SendByteBuffer(8, mavo::Bytes(body.begin(), body.end()));
        }
        while (counter->received < kFrames) loop.RunFrame(0.001);
    }
    // The next run connects the same named connection again, with a counter of its own.
    net.RemoveCallBack(8, listener);
    net.DisposeWS();
}

// An exchange of 100,000 frames is long enough to time alone: five runs of one each.
BENCHMARK(BareBeastEcho)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(ConnectionEcho)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

}  // namespace
