#pragma once
// `CacheFileTransfer`: one file fetched into the download cache. The body streams into the
// cache name + "_TMP", its MD5 is computed off the main thread and compared with the digest
// in the cache name, and only a file that matches is renamed over the cache file. At most
// one transfer per cache name runs in the process: a second one waits for the first, then
// finds its file in place. A file already in the cache is taken as it is.

#include <filesystem>
#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"
#include "update/cache_name.h"

namespace mavo {

class WebRequest;

class CacheFileTransfer final : public Object {
public:
    enum class Outcome : uint8_t {
        Running,
        Downloaded,      // fetched and checked, now in the cache
        AlreadyPresent,  // the cache file was there; nothing was fetched
        Failed,          // `Error()` says why; the cache file is untouched
    };

    /// The text of a digest mismatch.
    static constexpr const char* kDigestMismatch = "File md5 not the same.";

    CacheFileTransfer(CacheName name, std::string address, std::filesystem::path folder, int timeoutSeconds);
    ~CacheFileTransfer() override;

    /// The transfer; ends when `Result()` is no longer `Running`.
    Routine Run();
    /// Stops a running request; the transfer fails with the request's abort text.
    void Abort();

    Outcome Result() const { return outcome_; }
    bool Succeeded() const { return outcome_ == Outcome::Downloaded || outcome_ == Outcome::AlreadyPresent; }
    const std::string& Error() const { return error_; }
    /// 0..1 of the body while it arrives; 1 once finished.
    float Progress() const;
    const CacheName& Name() const { return name_; }
    const std::string& Address() const { return address_; }
    std::filesystem::path Target() const { return name_.In(folder_); }

    /// Whether a transfer of this cache name is running anywhere in the process.
    static bool IsBusy(const CacheName& name);

private:
    void Fail(std::string error);

    CacheName name_;
    std::string address_;
    std::filesystem::path folder_;
    int timeout_;
    Ref<WebRequest> request_;
    Outcome outcome_ = Outcome::Running;
    std::string error_;
    bool holdsName_ = false;
};

}  // namespace mavo
