#pragma once
// What the connection tests share: the frame server on loopback (Debian's Python with its
// websockets package), a self-signed certificate, a clean engine, and frames run until a
// condition holds.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/files.h"

namespace mavo::test {

class FrameServer {
public:
    explicit FrameServer(const std::vector<std::string>& args = {});
    ~FrameServer();
    FrameServer(const FrameServer&) = delete;
    FrameServer& operator=(const FrameServer&) = delete;

    std::string Url(const std::string& path, const std::string& scheme = "ws") const;
    /// The next line the server printed, or "" after `timeout`.
    std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    std::string pending_;
};

struct Certificate {
    std::filesystem::path cert;
    std::filesystem::path key;
};
/// A self-signed certificate for the given subject names ("IP:127.0.0.1"), in `folder`.
Certificate MakeCertificate(const std::filesystem::path& folder, const std::string& altNames);

/// A frame: the 10-byte little-endian header and the body.
Bytes Frame(uint16_t id, const Bytes& body);
Bytes ToBytes(std::string_view text);
std::string Hex(const Bytes& bytes);

/// A clean engine and log for each test.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames until `done` holds or `timeout` passes; true when it held.
    static bool RunUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
    /// Runs frames for a while, to show that nothing further arrives.
    static void RunFor(std::chrono::milliseconds duration);

    /// Every log line written during the test, with its level.
    std::vector<std::pair<int, std::string>> logged;
    bool Logged(const std::string& line) const;
    int Errors() const;
    std::filesystem::path scratch;
};

}  // namespace mavo::test
