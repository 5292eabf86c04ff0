#include "platform/transport/web_request.h"

#include "platform/transport/http_transfer.h"
#include "platform/transport/url.h"

namespace mavo {

namespace {
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenChar);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

bool HasHeader(const transport::HeaderList& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}
}  // namespace

Ref<WebRequest> WebRequest::Get(std::string url) {
    auto request = Make<WebRequest>();
    request->url = std::move(url);
    return request;
}

Ref<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    auto encoded = form.Encode();
    return Post(std::move(url), std::move(encoded.body), std::move(encoded.contentType));
}

Ref<WebRequest> WebRequest::Post(std::string url, Bytes body, std::string contentType) {
    auto request = Make<WebRequest>();
    request->url = std::move(url);
    request->method = "POST";
    request->body = std::move(body);
    request->SetRequestHeader("Content-Type", contentType.empty() ? "application/octet-stream" : contentType);
    return request;
}

WebRequest::WebRequest() = default;

WebRequest::~WebRequest() {
    if (transfer_) transport::Abort(transfer_);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (!IsToken(name)) throw ArgumentError(fmt::format("header name \"{}\" is not a plain token", name));
    if (value.find_first_of("\r\n") != std::string_view::npos || value.find('\0') != std::string_view::npos) {
        throw ArgumentError(fmt::format("header {} holds a line break", name));
    }
    for (auto& [existing, text] : requestHeaders_) {
        if (EqualsIgnoreCase(existing, name)) {
            text = std::string(value);
            return;
        }
    }
    requestHeaders_.emplace_back(std::string(name), std::string(value));
}

void WebRequest::DownloadToFile(std::filesystem::path path) {
    if (path.empty()) throw ArgumentError("download target file is empty");
    target_ = Target::File;
    filePath_ = std::move(path);
    decoder_ = nullptr;
}

void WebRequest::DownloadAsAsset(AssetDecoder decoder) {
    if (!decoder) throw ArgumentError("download as asset needs a decoder");
    target_ = Target::Asset;
    decoder_ = std::move(decoder);
    filePath_.clear();
}

void WebRequest::DownloadAsAsset(std::string_view kind) {
    auto decoder = transport::FindAssetDecoder(kind);
    if (!decoder) throw ArgumentError(fmt::format("no asset decoder for \"{}\"", kind));
    DownloadAsAsset(std::move(decoder));
}

void WebRequest::Send() {
    if (sent_) throw ArgumentError("a web request is sent only once: " + url);
    if (!IsToken(method)) throw ArgumentError(fmt::format("method \"{}\" is not a plain token", method));
    sent_ = true;

    auto transfer = std::make_shared<transport::HttpTransfer>();
    transfer->url = url;
    transfer->method = method;
    transfer->headers = requestHeaders_;
    transfer->body = body;
    transfer->timeoutMs = timeout > 0 ? long(timeout) * 1000 : 0;
    if (target_ == Target::File) transfer->file = filePath_;
    // The request outlives the transfer's report (it holds itself until then), and an
    // aborted transfer never reports, so the raw pointer is always live when called.
    transfer->deliver = [this](transport::HttpResult result) { Finish(std::move(result)); };
    transfer_ = transfer;
    keepAlive_ = Ref<WebRequest>(this);

    std::string scheme = transport::SchemeOf(url);
    if (scheme == "http" || scheme == "https") {
        if (!transport::ParseNetworkUrl(url)) return FailLater("Malformed URL " + url);
        if (!body.empty() && !HasHeader(requestHeaders_, "Content-Type")) {
            transfer->headers.emplace_back("Content-Type", "application/octet-stream");
        }
        transport::StartRemote(std::move(transfer));
    } else if (auto path = transport::LocalPathOf(url)) {
        transport::StartLocal(std::move(transfer), std::move(*path));
    } else {
        FailLater("Unsupported URL " + url);
    }
}

// Even a request refused up front reports at the next drain, like every other.
void WebRequest::FailLater(std::string error) {
    transport::HttpResult result;
    result.error = std::move(error);
    transport::PostResult(transfer_, std::move(result));
}

void WebRequest::Abort() {
    if (!sent_ || IsDone()) return;
    transport::Abort(transfer_);
    transport::HttpResult result;
    result.error = "Request aborted";
    Finish(std::move(result));
}

float WebRequest::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    return transfer_ ? transfer_->downloadProgress.load() : 0.0f;
}

float WebRequest::UploadProgress() const {
    if (IsDone()) return 1.0f;
    return transfer_ ? transfer_->uploadProgress.load() : 0.0f;
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [key, value] : responseHeaders_) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return {};
}

std::string WebRequest::Describe() const {
    return "WebRequest " + method + " " + url;
}

void WebRequest::Finish(transport::HttpResult result) {
    if (IsDone()) return;
    Ref<WebRequest> keep = std::move(keepAlive_);  // the completion may drop every other reference
    transfer_.reset();
    responseCode_ = result.status;
    responseHeaders_ = std::move(result.headers);
    data_ = std::move(result.data);
    std::string error = std::move(result.error);
    if (error.empty() && target_ == Target::Asset) {
        try {
            asset_ = decoder_(data_, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!asset_ && error.empty()) error = "Cannot decode the asset from " + url;
    }
    if (error.empty()) {
        Complete();
    } else {
        Fail(std::move(error));
    }
}

}  // namespace mavo
