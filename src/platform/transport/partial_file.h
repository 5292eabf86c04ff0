#pragma once
// A file that arrives in pieces: written to a temporary beside its target, flushed and
// renamed into place only when it is complete, so a half-done download never stands
// where the finished file belongs. Used off the main thread by one thread at a time.

#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace mavo::transport {

class PartialFile {
public:
    explicit PartialFile(std::filesystem::path target);
    ~PartialFile();  // discards an uncommitted temporary
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    /// Creates the folder and the temporary; false (with `Error()`) when it cannot.
    bool Open();
    bool Write(std::span<const uint8_t> data);
    /// Flushes, closes and renames the temporary over the target.
    bool Commit();
    /// Closes and deletes the temporary; the target is left as it was.
    void Discard();

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& Temporary() const { return temporary_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string what);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace mavo::transport
