#include "update/cache_file_transfer.h"

#include <atomic>
#include <memory>
#include <set>
#include <system_error>

#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/tasks.h"
#include "platform/runtime/text.h"
#include "platform/transport/web_request.h"

namespace mavo {

namespace fs = std::filesystem;

namespace {

// Cache names with a transfer running; main thread only.
std::set<std::string>& BusyNames() {
    static std::set<std::string> names;
    return names;
}

// The check of a downloaded temporary, done on a worker: its digest, and the move into
// place when it matches. The main thread waits for `done`.
struct Verification {
    std::atomic<bool> done{false};
    bool matched = false;
    std::string error;
};

void Verify(Verification& result, const fs::path& temporary, const fs::path& target, const std::string& expected) {
    std::optional<std::string> digest = crypto::Md5HexOfFile(temporary);
    if (!digest) {
        result.error = "the downloaded file cannot be read";
    } else if (text::ToUpper(*digest) != expected) {
        result.error = CacheFileTransfer::kDigestMismatch;
    } else {
        std::error_code error;
        fs::rename(temporary, target, error);  // replaces an older file in one step
        if (error) {
            result.error = "the downloaded file cannot be moved into the cache: " + error.message();
        } else {
            result.matched = true;
        }
    }
    if (!result.matched) files::Remove(temporary);
}

}  // namespace

CacheFileTransfer::CacheFileTransfer(CacheName name, std::string address, fs::path folder, int timeoutSeconds)
    : name_(std::move(name)), address_(std::move(address)), folder_(std::move(folder)), timeout_(timeoutSeconds) {}

CacheFileTransfer::~CacheFileTransfer() {
    if (holdsName_) BusyNames().erase(name_.Text());
}

bool CacheFileTransfer::IsBusy(const CacheName& name) { return BusyNames().contains(name.Text()); }

float CacheFileTransfer::Progress() const {
    if (outcome_ != Outcome::Running) return 1;
    return request_ ? request_->DownloadProgress() : 0;
}

void CacheFileTransfer::Abort() {
    if (request_ && !request_->IsDone()) request_->Abort();
}

void CacheFileTransfer::Fail(std::string error) {
    error_ = std::move(error);
    outcome_ = Outcome::Failed;
}

Routine CacheFileTransfer::Run() {
    Ref<CacheFileTransfer> self(this);  // the routine may outlive its holder's list
    // Two transfers of one name would write one temporary; the second waits, then finds
    // the file in place.
    while (IsBusy(name_)) co_await NextFrame();
    BusyNames().insert(name_.Text());
    holdsName_ = true;

    fs::path target = Target();
    fs::path temporary = name_.TemporaryIn(folder_);
    if (files::Exists(target)) {
        outcome_ = Outcome::AlreadyPresent;
    } else {
        files::Remove(temporary);
        request_ = WebRequest::Get(address_);
        request_->timeout = timeout_;
        // The body streams into a temporary of its own that becomes "_TMP" only when the
        // transfer succeeded, so a failed or cut transfer leaves no partial "_TMP" behind.
        request_->DownloadToFile(temporary);
        request_->Send();
        co_await Ref<AsyncOperation>(request_);
        if (!request_->Error().empty()) {
            Fail(request_->Error());
        } else {
            auto check = std::make_shared<Verification>();
            tasks::RunInBackground([check, temporary, target, expected = name_.ExpectedDigest()] {
                Verify(*check, temporary, target, expected);
                check->done = true;
            });
            while (!check->done.load()) co_await NextFrame();
            if (check->matched) {
                outcome_ = Outcome::Downloaded;
            } else {
                Fail(check->error);
            }
        }
    }
    BusyNames().erase(name_.Text());
    holdsName_ = false;
}

}  // namespace mavo
