// Requests for "file://" URLs and bare paths: the file is read on a worker thread.

#include "platform/runtime/tasks.h"
#include "platform/transport/http_transfer.h"
#include "platform/transport/partial_file.h"

namespace mavo::transport {

namespace {
std::string CopyInto(const Bytes& data, const std::filesystem::path& target) {
    PartialFile file(target);
    // Stops at the first step that fails, whose reason is returned. The destructor then removes
    // any temporary.
    if (!file.Open() || !file.Write(data) || !file.Commit()) return file.Error();
    return {};
}
}  // namespace

void PostResult(std::shared_ptr<HttpTransfer> transfer, HttpResult result) {
    tasks::PostToMainThread([transfer = std::move(transfer), result = std::move(result)]() mutable {
        // Checked on the main thread, where the flag is also set, so no abort can fall between the
        // check and the delivery.
        if (!transfer->aborted.load() && transfer->deliver) transfer->deliver(std::move(result));
    });
}

void StartLocal(std::shared_ptr<HttpTransfer> transfer, std::filesystem::path path) {
    tasks::RunInBackground([transfer = std::move(transfer), path = std::move(path)] {
        if (transfer->aborted.load()) return;
        HttpResult result;
        std::error_code ec;
        // A folder or a missing path ends as an unreadable file; the error code keeps the check
        // from throwing.
        auto data = std::filesystem::is_regular_file(path, ec) ? files::Read(path) : std::nullopt;
        if (!data) {
            result.error = "Cannot read file " + path.string();
        } else if (!transfer->file.empty()) {
            result.error = CopyInto(*data, transfer->file);
        } else {
            result.data = std::move(*data);
        }
        // Progress jumps from 0 to 1, even on failure. The status stays 0 either way, so the error
        // text alone tells success from failure.
        transfer->downloadProgress.store(1.0f);
        PostResult(transfer, std::move(result));
    });
}

}  // namespace mavo::transport
