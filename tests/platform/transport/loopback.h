#pragma once
// What the transport tests share: a server process on 127.0.0.1 that the test starts
// and stops, a self-signed certificate, and a bounded main-thread pump.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scratch.h"

namespace mavo::testing {

/// A helper script (of this folder, unless the path is absolute) run by Debian's Python;
/// killed when it goes out of scope.
class ServerProcess {
public:
    ServerProcess(const std::string& script, const std::vector<std::string>& args = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& scheme, const std::string& path) const;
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

/// A self-signed certificate (its own authority) for the given subject alternative names,
/// e.g. "IP:127.0.0.1,DNS:localhost".
Certificate MakeCertificate(const std::filesystem::path& folder, const std::string& altNames);

/// Drains the main-thread queue until `done` holds or `timeout` passes; true when it held.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));
/// Drains for a while regardless, to show that nothing further arrives.
void PumpFor(std::chrono::milliseconds duration);

}  // namespace mavo::testing
