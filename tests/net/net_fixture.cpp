/*
 * Starts the frame server as a child process, builds frames byte by byte, and puts the engine's
 * process-wide state back after every test. SetUp directs the log into the fixture and TearDown
 * takes it away again, so the two must stay paired: the sink holds a pointer to the fixture. In
 * between, a test drives the engine itself, since frames run only inside RunUntil and RunFor.
 */
#include "net_fixture.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdlib>
#include <thread>

#include "core/log_enable_vars.h"
#include "net/net_log.h"
#include "net/net_work.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/log.h"
#include "platform/runtime/tasks.h"
#include "platform/transport/trust.h"
#include "scratch.h"

namespace mavo::test {

namespace {
// Without MAVO_SOURCE_DIR the path is relative, so the tests must then start in the source root.
std::filesystem::path SourceFolder() {
    const char* root = std::getenv("MAVO_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests" / "net";
}
}  // namespace

FrameServer::FrameServer(const std::vector<std::string>& args)
    : ServerProcess((SourceFolder() / "frame_server.py").string(), args) {}

// The length field counts the header too. Id 100 with a 3-byte body gives 64 00, 0d 00 00 00, bc
// 00 00 00 and then the body. Shifting writes the low byte first on any host.
Bytes Frame(uint16_t id, const Bytes& body) {
    auto length = static_cast<uint32_t>(body.size() + 10);
    Bytes frame(length);
    const uint32_t header[] = {id, length, 188};
    const size_t widths[] = {2, 4, 4};
    size_t at = 0;
    for (int field = 0; field < 3; ++field) {
        for (size_t i = 0; i < widths[field]; ++i)
            frame[at++] = static_cast<uint8_t>(header[field] >> (8 * i));
    }
    std::copy(body.begin(), body.end(), frame.begin() + 10);
    return frame;
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string Hex(const Bytes& bytes) {
    std::string text;
    for (uint8_t b : bytes) text += fmt::format("{:02x}", b);
    return text;
}

void NetTest::SetUp() {
    scratch = mavo::testing::ScratchFolder("net");
    Log::SetSink([this](LogLevel level, const std::string& line) {
        logged.emplace_back(static_cast<int>(level), line);
    });
}

void NetTest::TearDown() {
    SceneManager::Reset();
    FrameLoop::Instance().Reset();
    // Tasks still waiting run here, while the sink can record what they log.
    tasks::DrainMainThread();
    Log::SetSink(nullptr);
    transport::SetExtraTrustedCertificates({});
    // These flags are static and would carry over into the next test.
    LogEnableVars::enableNetLog = false;
    LogEnableVars::enableErrorNetLog = false;
    GameNetWork::TestNoNet = false;
    std::filesystem::remove_all(scratch);
}

// The condition is tested before the deadline, so it gets one look even with a timeout of zero.
// The deadline is real time, while each frame advances the engine by 1/30 s after about 2 ms of
// sleep.
bool NetTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        FrameLoop::Instance().RunFrame(1.0 / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void NetTest::RunFor(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        FrameLoop::Instance().RunFrame(1.0 / 30);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool NetTest::Logged(const std::string& line) const {
    for (const auto& [level, text] : logged) {
        if (text == line) return true;
    }
    return false;
}

int NetTest::Errors() const {
    int n = 0;
    // Counts levels above Error as well.
    for (const auto& [level, text] : logged) n += level >= static_cast<int>(LogLevel::Error) ? 1 : 0;
    return n;
}

}  // namespace mavo::test
