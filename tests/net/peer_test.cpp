// Bodies against protoc's own encoder and decoder, through a real connection, and seeded
// mutations of frames and bodies: they give errors only, and the next frame still arrives.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "messages/wire_schemas.h"
#include "net/net_work.h"
#include "net_fixture.h"

namespace mavo::test {
namespace {

namespace fs = std::filesystem;

// Runs protoc through the shell with files in the scratch folder: "encode" turns text format into
// bytes, "decode" turns bytes into text. MAVO_SOURCE_DIR must be set, as its value goes straight
// into a string. A failing run is recorded against the test, but the function still returns
// whatever the output file holds.
std::string Protoc(const fs::path& scratch, const std::string& mode, const std::string& type,
                   const std::string& input) {
    fs::path in = scratch / "protoc_in", out = scratch / "protoc_out";
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before protoc opens it.
    std::ofstream(in, std::ios::binary) << input;
    std::string messages = std::string(std::getenv("MAVO_SOURCE_DIR")) + "/src/messages";
    std::string command = fmt::format("{} --{}={} -I {} {}/login.proto < {} > {}", MAVO_PROTOC, mode, type,
                                      messages, messages, in.string(), out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::stringstream text;
    text << std::ifstream(out, std::ios::binary).rdbuf();
    return text.str();
}

// Reads two digits at a time; an odd last digit is ignored, so "0d0" gives the single byte 0d.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A listener that keeps the latest decoded message and counts the calls. The event's data must be
// a NetMsgData, since it is read without a check; content that is no Record leaves `last` empty.
struct Kept final : Object {
    void OnEvent(const NetEventData& event) {
        auto* holder = dynamic_cast<NetMsgData*>(event.data.Get());
        last = Ref<Record>(dynamic_cast<Record*>(holder->data.Get()));
        ++count;
    }
    EventCallBack Listener() {
        EventCallBack callBack;
        callBack.Add(this, &Kept::OnEvent);
        return callBack;
    }
    Ref<Record> last;
    int count = 0;
};

class PeerTest : public NetTest {};

TEST_F(PeerTest, ProtocBodiesReachListenersAndOurBodiesReadInProtoc) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("peer");
    auto kept = Make<Kept>();
    net.AddCallBack(21, kept->Listener(), &WireSchemas().Get("login.LoginSubmitRet"));
    net.Connect(server.Url("/reply"));

    // Encoded by protoc and sent as 20, the body comes back as 21, the id the listener waits for.
    // The values include zeros and an empty text, which must get through as well.
    std::string body = Protoc(
        scratch, "encode", "login.LoginSubmitRet",
        "returnCode: 3 version: \"1.2\" "
        "serverList { serverName: \"north\" serverID: 4 state: 1 recommend: 0 msg_tip: \"\" weight: 2 } "
        "serverList { serverName: \"south\" serverID: 5 state: 0 recommend: 1 msg_tip: \"new\" weight: 0 }");
    net.Lua_SendByteBuffer(20, ToBytes(body));
    ASSERT_TRUE(RunUntil([&] { return kept->count == 1; }));
    Record& reply = *kept->last;
    EXPECT_EQ(reply.GetUInt("returnCode"), 3u);
    EXPECT_EQ(reply.GetText("version"), "1.2");
    ASSERT_EQ(reply.GetList("serverList").Count(), 2);
    EXPECT_EQ(reply.GetList("serverList").At(1).GetText("msg_tip"), "new");
    EXPECT_EQ(reply.GetList("serverList").At(0).GetUInt("weight"), 2u);
    // Takes the line for frame 20 off the server's output, so the next ReadLine gives frame 30.
    server.ReadLine();

    auto submit = WireSchemas().Get("login.LoginSubmit").New();
    submit->SetText("version", "9");
    submit->SetText("channel", "");
    submit->SetText("userName", "hero");
    submit->SetText("password", "secret");
    net.Cs_Send(30, submit.Get(), true);
    std::string line = server.ReadLine();
    ASSERT_EQ(line.rfind("frame 30 ", 0), 0u) << line;
    // "frame 30 " is nine characters long; the hex of the body starts after it.
    Bytes sent = FromHex(line.substr(9));
    std::string text = Protoc(scratch, "decode", "login.LoginSubmit", std::string(sent.begin(), sent.end()));
    // Required scalars are written even when false, an empty text as a value; a text that
    // holds nothing is left out.
    EXPECT_EQ(
        text,
        "version: \"9\"\nchannel: \"\"\nuserName: \"hero\"\npassword: \"secret\"\nisPhoneLogin: false\n");
}

/// One seeded change to a frame: a flipped, dropped, inserted or overwritten byte, a cut, or
/// a header that lies.
Bytes Mutate(Bytes frame, std::mt19937& random) {
    // A number from 0 to n - 1, or 0 when n is 0, because the distribution needs a non-empty
    // range.
    auto pick = [&](size_t n) {
        return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    // Cases 3 and 4 index from byte 10 on, so the frame must have a body of at least one byte.
    // Case 1 may cut into the header or leave nothing. The default case rewrites bytes 2 to 9 and
    // leaves the id alone, so the frame still addresses the same listener.
    switch (pick(6)) {
        case 0:
            frame[pick(frame.size())] ^= static_cast<uint8_t>(1u << pick(8));
            break;
        case 1:
            frame.resize(pick(frame.size()));
            break;
        case 2:
            frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(10 + pick(frame.size() - 9)),
                         static_cast<uint8_t>(random()));
            break;
        case 3:
            frame[10 + pick(frame.size() - 10)] = static_cast<uint8_t>(random());
            break;
        case 4:
            frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(10 + pick(frame.size() - 10)));
            break;
        default:
            for (size_t i = 2; i < 10; ++i) frame[i] = static_cast<uint8_t>(random());
    }
    return frame;
}

// Every damaged frame is followed by a sound one with id 101. If all 300 of those arrive, no
// mutation broke the connection or swallowed its successor.
TEST_F(PeerTest, MutatedFramesGiveErrorsOnlyAndTheNextFrameArrives) {
    FrameServer server;
    GameNetWork& net = GameNetWork::GetInstance("mutations");
    auto decoded = Make<Kept>();
    auto sentinels = Make<Kept>();
    net.AddCallBack(100, decoded->Listener(), &WireSchemas().Get("login.LoginSubmitRet"));
    net.AddCallBack(101, sentinels->Listener(), &WireSchemas().Get("faction.Leave"));
    net.Connect(server.Url("/echo"));
    // The loop below writes to `ws` directly, so the connection has to be open first.
    ASSERT_TRUE(RunUntil([&] { return net.isConnected(); }));

    auto ret = WireSchemas().Get("login.LoginSubmitRet").New();
    ret->SetUInt("returnCode", 1);
    ret->SetText("version", "1.0.7");
    for (int i = 0; i < 3; ++i) {
        Record& server = ret->GetList("serverList").AddRecord();
        server.SetText("serverName", fmt::format("server {}", i));
        server.SetUInt("serverID", static_cast<uint64_t>(1000 * i));
    }
    std::string body = ret->Encode();
    Bytes good = Frame(100, ToBytes(body));

    constexpr int kRounds = 300;
    // The fixed seed repeats the same mutations on each run, so a failure can be reproduced.
    std::mt19937 random(20261228);
    for (int round = 0; round < kRounds; ++round) {
        Bytes bad = Mutate(good, random);
        // Ids 100 and 101 differ in a single bit, so one flip can turn the frame into a sentinel
        // and spoil the count; such a frame is moved to 102.
        if (bad.size() >= 2 && bad[0] == 101 && bad[1] == 0) bad[0] = 102;  // never pass for a sentinel
        net.ws->SendBinary(bad);
        net.Lua_SendByteBuffer(101, {});
    }
    ASSERT_TRUE(RunUntil([&] { return sentinels->count == kRounds; }, std::chrono::seconds(30)));
    // Some mutations leave a readable message, for instance a changed letter in a name. A count of
    // zero would mean that the good frame itself was not understood.
    EXPECT_GT(decoded->count, 0);
    int errors = 0;
    for (const auto& [level, line] : logged) {
        // Lower levels are ignored; whatever remains must be a decoding error, which rules out
        // other kinds of failure.
        if (level < 2) continue;
        ++errors;
        EXPECT_NE(line.find("Deserialize Error"), std::string::npos) << line;
    }
    EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace mavo::test
