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
std::filesystem::path SourceFolder() {
    const char* root = std::getenv("MAVO_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests" / "net";
}
}  // namespace

FrameServer::FrameServer(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("no pipe");
    std::vector<std::string> words = {"/usr/bin/python3", (SourceFolder() / "frame_server.py").string()};
    words.insert(words.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    output_ = pipeFds[0];
    std::string line = ReadLine(std::chrono::seconds(20));
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("the frame server did not start: " + line);
    port_ = std::stoi(line.substr(5));
}

FrameServer::~FrameServer() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

std::string FrameServer::Url(const std::string& path, const std::string& scheme) const {
    return fmt::format("{}://127.0.0.1:{}{}", scheme, port_, path);
}

std::string FrameServer::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return "";
        pollfd fd{output_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return "";
        char buffer[4096];
        ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0) return "";
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

Certificate MakeCertificate(const std::filesystem::path& folder, const std::string& altNames) {
    std::filesystem::create_directories(folder);
    Certificate made{folder / "cert.pem", folder / "key.pem"};
    std::string command = fmt::format(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
        "/CN=mavo-net-test"
        " -addext subjectAltName={} -keyout {} -out {} 2>/dev/null",
        altNames, made.key.string(), made.cert.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    return made;
}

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
    tasks::DrainMainThread();
    Log::SetSink(nullptr);
    transport::SetExtraTrustedCertificates({});
    LogEnableVars::enableNetLog = false;
    LogEnableVars::enableErrorNetLog = false;
    GameNetWork::TestNoNet = false;
    std::filesystem::remove_all(scratch);
}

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
    for (const auto& [level, text] : logged) n += level >= static_cast<int>(LogLevel::Error) ? 1 : 0;
    return n;
}

}  // namespace mavo::test
