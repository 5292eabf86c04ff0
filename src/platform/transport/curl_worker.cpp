// The transfer thread: one libcurl multi handle that runs every remote request.

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/transport/http_transfer.h"
#include "platform/transport/partial_file.h"
#include "platform/transport/trust.h"

namespace mavo::transport {

namespace {

// A long, because curl reads this option as one from its variadic arguments.
constexpr long kMaxRedirects = 10;

// One transfer as the transfer thread sees it.
struct Running {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    // curl keeps a pointer to the list without copying it, so it has to live as long as the
    // transfer.
    curl_slist* headerList = nullptr;
    // AddExtraTrust reads this path while connecting, long after Configure has returned.
    std::string extraTrust;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    std::string statusLine;
    HeaderList responseHeaders;
    Bytes received;
    std::unique_ptr<PartialFile> file;
    std::string fileError;

    // The easy handle goes first, since it still refers to the header list. It must be out of the
    // multi handle by now; the code that drops an added transfer detaches it beforehand.
    ~Running() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    // Gives 0 as long as no response has arrived.
    long Status() const {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }
};

std::string Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

// Nothing may throw back through libcurl: each callback turns a failure into an error return.
size_t OnHeader(char* data, size_t size, size_t count, void* user) try {
    auto& running = *static_cast<Running*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // Each response of a redirect chain starts afresh; the last one is what counts.
        running.statusLine = Trim(line);
        running.responseHeaders.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so "Time: 10:30" becomes "Time" and "10:30". The blank line
        // that ends the headers has no colon and is skipped.
        running.responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
} catch (...) {
    // Any count other than the one received makes curl fail the transfer.
    return 0;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) try {
    auto& running = *static_cast<Running*>(user);
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data), size * count);
    // An error answer is kept in memory for its text and never touches the target file.
    if (running.transfer->file.empty() || running.Status() >= 400) {
        running.received.insert(running.received.end(), bytes.begin(), bytes.end());
        return bytes.size();
    }
    // Opened with the first bytes, so a request that fails before its body leaves no temporary
    // behind.
    if (!running.file) {
        running.file = std::make_unique<PartialFile>(running.transfer->file);
        if (!running.file->Open()) {
            // Kept for Finish, which reports this reason in place of curl's general write error.
            running.fileError = running.file->Error();
            return CURL_WRITEFUNC_ERROR;
        }
    }
    if (!running.file->Write(bytes)) {
        running.fileError = running.file->Error();
        return CURL_WRITEFUNC_ERROR;
    }
    return bytes.size();
} catch (...) {
    return CURL_WRITEFUNC_ERROR;
}

int OnProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
    auto& transfer = *static_cast<Running*>(user)->transfer;
    // A non-zero return makes curl end the transfer. Finish then sees the same flag and posts
    // nothing.
    if (transfer.aborted.load()) return 1;
    // The total is 0 while the size is unknown, and the figure then stays as it was. With 50 of
    // 200 bytes it becomes 0.25.
    if (downTotal > 0)
        transfer.downloadProgress.store(std::min(1.0f, float(double(downNow) / double(downTotal))));
    if (upTotal > 0) transfer.uploadProgress.store(std::min(1.0f, float(double(upNow) / double(upTotal))));
    return 0;
}

CURLcode AddExtraTrust(CURL*, void* sslContext, void* user) {
    auto& running = *static_cast<Running*>(user);
    // The store belongs to the context curl has prepared, so the file adds to the certificates
    // already there. If it cannot be loaded, the connection fails instead of going on without it.
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (X509_STORE_load_file(store, running.extraTrust.c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Owns the multi handle and the one thread that drives it. Other threads put work in the queue or
// set a flag, then wake the loop; curl_multi_wakeup is the call that curl allows from another
// thread while the loop is polling.
class CurlWorker {
public:
    CurlWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        // Started in the body, when multi_ is set and the members declared after thread_ exist
        // too, because Loop uses them at once.
        thread_ = std::thread([this] { Loop(); });
    }

    ~CurlWorker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        // The loop has detached these handles before the join returns. They are freed here, ahead
        // of the multi handle. Unfinished transfers post no result.
        running_.clear();
        curl_multi_cleanup(multi_);
    }

    void Start(std::shared_ptr<HttpTransfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

    void Wake() { curl_multi_wakeup(multi_); }

private:
    void Loop() {
        for (;;) {
            std::vector<std::shared_ptr<HttpTransfer>> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // Swapping keeps the lock short, so Start never waits for curl's work.
                incoming.swap(incoming_);
            }
            for (auto& transfer : incoming) Begin(std::move(transfer));
            // Comes before the perform call so that a transfer already marked aborted gets no
            // further callbacks in this round.
            DropAborted();
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            CollectFinished();
            // Sleeps until there is socket activity, a curl timer, a wakeup or a second has
            // passed. A wakeup sent just before the call still ends it at once, so a transfer
            // queued in that gap does not wait.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, running] : running_) curl_multi_remove_handle(multi_, easy);
    }

    void Begin(std::shared_ptr<HttpTransfer> transfer) {
        auto running = std::make_unique<Running>();
        running->transfer = std::move(transfer);
        running->easy = curl_easy_init();
        if (!running->easy) {
            // A failed start is posted like any other result, with status 0, so the requester
            // still hears of it.
            Report(*running, "Cannot start the transfer");
            return;
        }
        Configure(*running);
        CURL* easy = running->easy;
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Report(*running, "Cannot start the transfer");
            return;
        }
        // Moving the pointer leaves the Running object at its address, so the pointers that
        // Configure gave to curl stay valid.
        running_[easy] = std::move(running);
    }

    static void Configure(Running& running) {
        CURL* easy = running.easy;
        const HttpTransfer& transfer = *running.transfer;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &running);
        // Keeps curl from using signals for its timeouts, which would not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorBuffer);
        // Nothing but http(s), for the first request and for every redirect after it.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate matches the host name.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "mavo");
        // Limits the whole transfer, redirects included; 0 leaves it without a limit.
        if (transfer.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer.timeoutMs);

        // Read once per transfer, so a later change reaches only transfers that begin after it.
        running.extraTrust = ExtraTrustedCertificates().string();
        if (!running.extraTrust.empty()) {
            // A shared cached store would keep the extra certificates for later transfers.
            curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, AddExtraTrust);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &running);
        }

        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &running);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
        // curl leaves progress callbacks off by default, and OnProgress carries the abort check as
        // well as the figures.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &running);

        if (transfer.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (transfer.method == "HEAD") {
            // Makes curl send HEAD and not wait for a body that will never come.
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            // A custom request changes only the verb. The body options below decide whether data
            // is sent: a PUT with 5 bytes carries them, a DELETE with an empty body sends none,
            // and a POST goes through them even when empty.
            if (transfer.method != "POST")
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, transfer.method.c_str());
            if (transfer.method == "POST" || !transfer.body.empty()) {
                // curl does not copy these bytes; they stay alive in the transfer that Running
                // shares. The explicit size lets the body contain zero bytes.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data());
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(transfer.body.size()));
            }
        }

        // Without this curl waits for "100 Continue" before a larger body.
        running.headerList = curl_slist_append(running.headerList, "Expect:");
        for (const auto& [name, value] : transfer.headers) {
            // curl takes "Name:" with nothing after it as an order to remove the header. "Name;"
            // makes it send the header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            running.headerList = curl_slist_append(running.headerList, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, running.headerList);
    }

    void DropAborted() {
        for (auto it = running_.begin(); it != running_.end();) {
            if (it->second->transfer->aborted.load()) {
                // The handle must leave the multi handle before erasing destroys it. No result is
                // posted.
                curl_multi_remove_handle(multi_, it->first);
                it = running_.erase(it);  // the partial file goes with it
            } else {
                ++it;
            }
        }
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Both values are copied first, because removing the handle invalidates the message.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            curl_multi_remove_handle(multi_, easy);
            auto found = running_.find(easy);
            if (found == running_.end()) continue;
            std::unique_ptr<Running> running = std::move(found->second);
            running_.erase(found);
            Finish(*running, code);
        }
    }

    // Turns the outcome into one error text, the most specific reason first, and commits the file
    // only if nothing has failed. The status is passed on even with an error, so a timeout in the
    // middle of a body can still carry 200.
    static void Finish(Running& running, CURLcode code) {
        if (running.transfer->aborted.load()) return;
        long status = running.Status();
        std::string error;
        if (code == CURLE_OPERATION_TIMEDOUT) {
            error = "Request timeout";
        } else if (code == CURLE_WRITE_ERROR && !running.fileError.empty()) {
            error = running.fileError;
        } else if (code != CURLE_OK) {
            // curl does not fill the buffer for every failure, so its general text for the code
            // stands in.
            error = running.errorBuffer[0] ? std::string(running.errorBuffer) : curl_easy_strerror(code);
        } else if (status >= 400) {
            error = running.statusLine.empty() ? "HTTP error " + std::to_string(status) : running.statusLine;
        } else if (!running.transfer->file.empty()) {
            error = CommitFile(running);
        }
        if (!error.empty() && running.file) running.file->Discard();
        Report(running, std::move(error), status);
    }

    static std::string CommitFile(Running& running) {
        if (!running.file) {  // an empty answer still makes an (empty) file
            running.file = std::make_unique<PartialFile>(running.transfer->file);
            if (!running.file->Open()) return running.file->Error();
        }
        return running.file->Commit() ? std::string() : running.file->Error();
    }

    // Moves the headers and the body out of the transfer, so it can be called once per transfer.
    // The body of an error answer goes along as data.
    static void Report(Running& running, std::string error, long status = 0) {
        HttpResult result;
        result.status = status;
        result.error = std::move(error);
        result.headers = std::move(running.responseHeaders);
        result.data = std::move(running.received);
        PostResult(running.transfer, std::move(result));
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    // Guarded by mutex_, as is stopping_.
    std::vector<std::shared_ptr<HttpTransfer>> incoming_;
    bool stopping_ = false;
    std::unordered_map<CURL*, std::unique_ptr<Running>> running_;  // transfer thread only
};

CurlWorker& Worker() {
    // Created on first use, so the thread does not exist before the first remote request.
    static CurlWorker worker;
    return worker;
}

}  // namespace

void StartRemote(std::shared_ptr<HttpTransfer> transfer) {
    // Set before the hand-over, since Abort reads it to decide whether the transfer thread needs
    // waking.
    transfer->remote = true;
    Worker().Start(std::move(transfer));
}

void Abort(const std::shared_ptr<HttpTransfer>& transfer) {
    // Stored before the wake, so that the woken loop finds the flag set.
    transfer->aborted.store(true);
    if (transfer->remote) Worker().Wake();
}

}  // namespace mavo::transport
