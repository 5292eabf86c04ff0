#pragma once
// What the main thread and the transfer thread share about one request. The main thread
// fills it before handing it over and never changes it afterwards, except for the
// abort flag; the transfer thread reports only through the progress figures and one
// posted result.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/files.h"

namespace mavo::transport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpResult {
    long status = 0;
    std::string error;  // empty on success
    HeaderList headers;
    Bytes data;
};

struct HttpTransfer {
    std::string url;
    std::string method;
    HeaderList headers;
    Bytes body;
    long timeoutMs = 0;
    std::filesystem::path file;  // empty: the answer stays in memory
    bool remote = false;         // runs on the transfer thread rather than the worker pool

    std::atomic<float> downloadProgress{0};
    std::atomic<float> uploadProgress{0};
    /// Set on the main thread; the transfer stops at its next chance and reports nothing.
    std::atomic<bool> aborted{false};
    /// Runs on the main thread with the result, unless the transfer was aborted first.
    std::function<void(HttpResult)> deliver;
};

/// Hands the result to the main thread, where it reaches `deliver` unless the transfer
/// was aborted in the meantime. Callable from any thread.
void PostResult(std::shared_ptr<HttpTransfer> transfer, HttpResult result);
/// Runs an http(s) transfer on the shared transfer thread.
void StartRemote(std::shared_ptr<HttpTransfer> transfer);
/// Reads a local file on a worker thread.
void StartLocal(std::shared_ptr<HttpTransfer> transfer, std::filesystem::path path);
/// Marks the transfer aborted and wakes the transfer thread so that it lets go at once.
void Abort(const std::shared_ptr<HttpTransfer>& transfer);

}  // namespace mavo::transport
