#pragma once
// One HTTP transfer, or one read of a local file, that finishes on a later frame.
//
// A request is set up on the main thread (URL, method, headers, body, time-out, where
// the answer goes), sent once, and then polled or awaited like any operation. The
// transfer itself runs off the main thread; the completion, and with it `IsDone`, the
// status, the data and the error text, arrives on the main thread at the next drain.
// While it is in flight a request keeps itself alive, so a fire-and-forget post works.
//
// Remote requests, and every redirect they follow, are http or https only; certificates
// and host names are verified. "file://" URLs and bare paths are read from disk. A
// status of 400 or more is an error, with the status line as its text; the body stays
// readable.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/async_operation.h"
#include "platform/runtime/files.h"
#include "platform/transport/asset_decoder.h"
#include "platform/transport/web_form.h"

namespace mavo {

namespace transport {
struct HttpTransfer;
struct HttpResult;
}  // namespace transport

class WebRequest : public AsyncOperation {
public:
    enum class Target : uint8_t { Memory, File, Asset };

    static Ref<WebRequest> Get(std::string url);
    /// A POST of the form's fields, in their order.
    static Ref<WebRequest> Post(std::string url, const WebForm& form);
    /// A POST of raw bytes; an empty content type sends "application/octet-stream".
    static Ref<WebRequest> Post(std::string url, Bytes body, std::string contentType = "");

    WebRequest();
    ~WebRequest() override;

    std::string url;
    std::string method = "GET";
    Bytes body;
    /// Seconds for the whole transfer; 0 waits as long as it takes.
    int timeout = 0;

    /// Sets or replaces a header. A name or value holding CR or LF, or a name that is not
    /// a plain token, throws `ArgumentError`: it could smuggle further headers in.
    void SetRequestHeader(std::string_view name, std::string_view value);
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return requestHeaders_; }

    /// Streams the answer into `path` through a temporary that replaces the file only
    /// when the transfer succeeded; `Data()` then stays empty.
    void DownloadToFile(std::filesystem::path path);
    /// Hands the downloaded bytes to `decoder` on the main thread; its object is `Asset()`.
    void DownloadAsAsset(AssetDecoder decoder);
    /// The decoder registered under `kind`; throws `ArgumentError` when there is none.
    void DownloadAsAsset(std::string_view kind);
    Target DownloadTarget() const { return target_; }

    /// Starts the transfer. A request is sent once; a second call throws.
    void Send();
    /// Stops the transfer: the request is done at once with the error "Request aborted",
    /// and a file download leaves no file behind. Nothing happens once it is done.
    void Abort();

    bool IsSent() const { return sent_; }
    /// 0..1 while the answer arrives (0 while its size is unknown); 1 once done.
    float DownloadProgress() const;
    float UploadProgress() const;
    /// The HTTP status; 0 before an answer and for local files.
    long ResponseCode() const { return responseCode_; }
    std::string GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const {
        return responseHeaders_;
    }
    const Bytes& Data() const { return data_; }
    /// Moves the downloaded bytes out, for a caller that consumes them (a bundle that opens
    /// them); `Data()` is empty afterwards.
    Bytes TakeData() { return std::exchange(data_, {}); }
    std::string Text() const { return std::string(data_.begin(), data_.end()); }
    const Ref<Object>& Asset() const { return asset_; }
    /// The file a file download was written to (empty otherwise).
    const std::filesystem::path& FilePath() const { return filePath_; }

    std::string Describe() const override;

private:
    void FailLater(std::string error);
    void Finish(transport::HttpResult result);

    Target target_ = Target::Memory;
    std::filesystem::path filePath_;
    AssetDecoder decoder_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;

    bool sent_ = false;
    std::shared_ptr<transport::HttpTransfer> transfer_;
    Ref<WebRequest> keepAlive_;  // held while in flight, dropped by the completion

    long responseCode_ = 0;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    Bytes data_;
    Ref<Object> asset_;
};

}  // namespace mavo
