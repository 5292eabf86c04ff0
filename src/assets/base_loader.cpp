/*
 * Carries one transfer from its url to a single completion or error event. Load prepares the url,
 * a derived loader creates the request, and ExecuteLoad sends it and runs ListenerLoad on the
 * owning component. Bundles take a further step, in which the bytes are unscrambled if needed and
 * opened in the background. Failures of either stage meet in OnIOErrorHandler, which retries until
 * maxTry, and finished_ ensures that no second event follows the first.
 */
#include "assets/base_loader.h"

#include "assets/asset_bundle_encrypt.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "platform/engine/component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

BaseLoader::BaseLoader() = default;
BaseLoader::~BaseLoader() = default;

std::string BaseLoader::LastExtension(const std::string& url) {
    size_t slash = url.find_last_of("/\\");
    size_t dot = url.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/readme" gives nothing, "a/b.PNG"
    // gives ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return text::ToLower(std::string_view(url).substr(dot));
}

void BaseLoader::Load(const std::string& url) {
    // Keeps the url as first requested, since a retry passes it through Load again; retrying with
    // loadUrl could add the language suffix twice.
    if (firstUrl_.empty()) firstUrl_ = url;
    loadUrl = url;
    error_.clear();
    std::string language = languageSource ? languageSource() : std::string("cn_cn");
    // With streamAssetType "res" and language "en_en", "data/res/a" becomes "data/res_en_en/a".
    // Without a languageSource the language counts as cn_cn and the url stays as it is.
    if (language.find("cn_cn") == std::string::npos && !GameVars::streamAssetType.empty()) {
        loadUrl = text::ReplaceAll(loadUrl, GameVars::streamAssetType, GameVars::streamAssetType + "_" + language);
    }
    if (LogEnableVars::enableLoadLog) Log::Info(text::Format("加载资源【{1}】: {0}", loadUrl, std::string(KindName())));
}

float BaseLoader::progress() {
    // After a failure, or with no request, the last known value is returned.
    if (loader && loader->Error().empty()) _progress = loader->DownloadProgress();
    return _progress;
}

void BaseLoader::Clear() {
    OnIOErrorEvent.Clear();
    OnCompleteEvent.Clear();
    // Dropping the request also stops a waiting listener, which finds that its own request is no
    // longer the current one.
    loader.Reset();
    behaviour.Reset();
}

void BaseLoader::OnWebGLErrorHandler() { RaiseError("Webgl sound not support now!!"); }

void BaseLoader::CreateBundleRequest() {
    // Bundles arrive as bytes in both forms and are opened in the background, so that no
    // frame waits for decompression.
    loader = WebRequest::Get(loadUrl);
}

// The request must already exist; CreateBundleRequest or its equivalent comes first.
void BaseLoader::ExecuteLoad() {
    loader->Send();
    StartOnOwner(ListenerLoad());
}

void BaseLoader::StartOnOwner(Routine routine) {
    Component* owner = behaviour.Get();
    if (!owner) {
        // With no component to run the routine another try would not help, so this goes straight
        // to the error event.
        RaiseError("the loader that owns this transfer is gone");
        return;
    }
    owner->StartRoutine(std::move(routine));
}

bool BaseLoader::RequestFailed() const { return !loader || !loader->Error().empty(); }

Routine BaseLoader::ListenerLoad() {
    Ref<BaseLoader> self(this);
    Ref<WebRequest> request = loader;
    co_await Ref<AsyncOperation>(request);
    co_await NextFrame{};
    // A retry or Clear may have replaced the request during the wait; a listener of the old one
    // must not report for the new one.
    if (request != loader) co_return;
    if (RequestFailed()) {
        OnIOErrorHandler();
    } else {
        OnCompleteHandler();
    }
}

Routine BaseLoader::ListenForBundle() {
    Ref<BaseLoader> self(this);
    Ref<WebRequest> request = loader;
    co_await Ref<AsyncOperation>(request);
    if (request != loader) co_return;
    if (RequestFailed()) {
        OnIOErrorHandler();
        co_return;
    }
    co_await OnFileLoaded();
}

Routine BaseLoader::OnFileLoaded() {
    Ref<BaseLoader> self(this);
    if (LogEnableVars::enableLoadLog) {
        Log::Info(text::Format("BaseLoader OnFileLoaded : {0} : {1} : {2}", loader ? loader->url : std::string(),
                         std::string(KindName()), GameVars::isAssetBundleEncrypt));
    }
    // The bundle takes the downloaded bytes over: one copy of the file, not two.
    Bytes bytes = loader->TakeData();
    // Has to happen before opening, and works in place on the bytes just taken from the request.
    if (GameVars::isAssetBundleEncrypt) AssetBundleEncrypt::UnEncryptAsset(bytes);
    bundleCreateRequest = AssetBundle::LoadFromMemoryAsync(std::move(bytes), loadKey);
    Ref<AssetBundleCreateRequest> opening = bundleCreateRequest;
    co_await Ref<AsyncOperation>(opening);
    if (GameVars::isAssetBundleEncrypt) co_await NextFrame{};
    OnAsyncLoaded(opening.Get());
}

void BaseLoader::OnAsyncLoaded(AsyncOperation* operation) {
    _progress = 1;
    auto* opening = dynamic_cast<AssetBundleCreateRequest*>(operation);
    // An operation that finished without a bundle counts as a failure too, so unreadable contents
    // are retried like a failed download.
    if (opening && opening->IsDone() && opening->assetBundle) {
        assetBundle = opening->assetBundle;
        OnCompleteHandler();
    } else {
        if (operation) error_ = operation->Error();
        OnIOErrorHandler();
    }
}

void BaseLoader::OnCompleteHandler() {
    if (finished_) return;
    // Set before the event, so a handler that leads back here cannot raise it again.
    finished_ = true;
    _progress = 1;
    OnCompleteEvent(*this, EventLoaderArgs{});
}

void BaseLoader::OnIOErrorHandler() {
    if (finished_) return;
    _progress = 0;
    ++curTry;
    // With maxTry 3 and curTry starting at 0, the first two failures load again and the third
    // reports the error.
    if (curTry < maxTry) {
        Load(firstUrl_);
        return;
    }
    // The transfer's own error comes first, then the one from opening the bundle, then a fixed
    // text.
    std::string text = loader && !loader->Error().empty() ? loader->Error() : error_;
    RaiseError(text.empty() ? "IOERROR" : text);
}

void BaseLoader::RaiseError(std::string text) {
    if (finished_) return;
    finished_ = true;
    OnIOErrorEvent(*this, EventLoaderArgs{std::move(text)});
}

}  // namespace mavo
