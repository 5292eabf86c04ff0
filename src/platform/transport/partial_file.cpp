/*
 * Collects a file's pieces in a randomly named temporary next to the target and renames it at the
 * end. Open comes first, then any number of writes, then Commit. A disk error on the way records
 * its reason and drops the temporary, after which Write and Commit return false.
 */
#include "platform/transport/partial_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace mavo::transport {

PartialFile::PartialFile(std::filesystem::path target) : target_(std::move(target)) {}

PartialFile::~PartialFile() {
    Discard();
}

bool PartialFile::Fail(std::string what) {
    // Built before Discard, whose own calls may change errno.
    error_ = what + " " + target_.string() + ": " + std::strerror(errno);
    Discard();
    return false;
}

bool PartialFile::Open() {
    std::error_code ec;
    if (target_.has_parent_path()) std::filesystem::create_directories(target_.parent_path(), ec);
    std::random_device device;
    temporary_ = target_;
    temporary_ += ".part" + std::to_string(device());
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) return Fail("Cannot create");
    return true;
}

bool PartialFile::Write(std::span<const uint8_t> data) {
    if (!file_) return false;
    if (!data.empty() && std::fwrite(data.data(), 1, data.size(), file_) != data.size())
        return Fail("Cannot write");
    return true;
}

bool PartialFile::Commit() {
    if (!file_) return false;
    bool ok = std::fflush(file_) == 0;
    // Syncing before the rename keeps the target's name off data not yet on disk. With ok tested
    // last, the close runs even after a failure.
    ok = ::fsync(fileno(file_)) == 0 && ok;
    ok = std::fclose(std::exchange(file_, nullptr)) == 0 && ok;
    if (!ok) return Fail("Cannot write");
    std::error_code ec;
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) {
        error_ = "Cannot move into place " + target_.string() + ": " + ec.message();
        Discard();
        return false;
    }
    // With no name left, the destructor has nothing to delete.
    temporary_.clear();
    return true;
}

void PartialFile::Discard() {
    if (file_) std::fclose(std::exchange(file_, nullptr));
    if (!temporary_.empty()) {
        std::error_code ec;
        std::filesystem::remove(temporary_, ec);
        temporary_.clear();
    }
}

}  // namespace mavo::transport
