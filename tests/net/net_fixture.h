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

#include "loopback.h"
#include "platform/runtime/files.h"

namespace mavo::test {

/// The frame server of this folder on loopback.
class FrameServer : public testing::ServerProcess {
public:
    explicit FrameServer(const std::vector<std::string>& args = {});

    std::string Url(const std::string& path, const std::string& scheme = "ws") const {
        return ServerProcess::Url(scheme, path);
    }
};

using testing::Certificate;
using testing::MakeCertificate;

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
