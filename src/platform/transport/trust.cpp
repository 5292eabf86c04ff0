#include "platform/transport/trust.h"

#include <mutex>

namespace mavo::transport {

namespace {
// Read by the transfer threads as each connection starts.
std::mutex trustMutex;
std::filesystem::path extraFile;
}  // namespace

void SetExtraTrustedCertificates(const std::filesystem::path& pemFile) {
    std::lock_guard lock(trustMutex);
    extraFile = pemFile;
}

std::filesystem::path ExtraTrustedCertificates() {
    std::lock_guard lock(trustMutex);
    return extraFile;
}

}  // namespace mavo::transport
