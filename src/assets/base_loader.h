#pragma once
// Transfers: one item fetched for the resource loader. The loader makes one transfer per
// item name, of a kind chosen by the name's extension, starts it with the full URL and
// waits for exactly one of its two events: completed (`data` holds the result) or failed
// (after the last attempt). Every wait is a frame boundary; the routines run on the loader
// component that owns the transfer and die with it.

#include <functional>
#include <string>

#include "platform/content/asset_bundle.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/link.h"
#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/value.h"
#include "platform/transport/web_request.h"

namespace mavo {

class Component;

/// What a transfer's events carry: the error text of a failure, nothing for a completion.
struct EventLoaderArgs {
    std::string eventData;
};

/// Raw bytes as the cache holds them.
using ByteArray = Box<Bytes>;

class BaseLoader : public Object {
public:
    /// The player's language code; "cn_cn" when nothing is installed.
    static inline Link<std::string()> languageSource{"BaseLoader::languageSource"};

    BaseLoader();
    ~BaseLoader() override;

    Callback<void(BaseLoader&, const EventLoaderArgs&)> OnIOErrorEvent;
    Callback<void(BaseLoader&, const EventLoaderArgs&)> OnCompleteEvent;

    Ref<WebRequest> loader;
    Handle<Component> behaviour;
    Ref<AssetBundle> assetBundle;
    std::string loadUrl;
    std::string loadKey;
    int curTry = -1;
    int maxTry = 0;
    float _progress = 0;
    Ref<Object> data;
    Ref<AssetBundleCreateRequest> bundleCreateRequest;

    /// Starts an attempt for the full URL (language handling first). The loader calls it
    /// once; the transfer calls it again for each retry.
    virtual void Load(const std::string& url);
    virtual float progress();
    /// Forgets both events, the request and the owner.
    virtual void Clear();

    Ref<WebRequest> GetWWWLoader() const { return loader; }
    void OnWebGLErrorHandler();
    /// The class name used in log lines.
    virtual const char* KindName() const { return "BaseLoader"; }

    /// The lower-cased last extension of a URL (".ogg"), or empty.
    static std::string LastExtension(const std::string& url);

protected:
    /// Sends the current request and starts `ListenerLoad` on the owner.
    virtual void ExecuteLoad();
    virtual Routine ListenerLoad();
    /// Opens the downloaded bundle (unscrambling it first in the scrambled form).
    virtual Routine OnFileLoaded();
    virtual void OnAsyncLoaded(AsyncOperation* operation);
    virtual void OnCompleteHandler();
    virtual void OnIOErrorHandler();

    /// Waits for a bundle download, then opens it (the bundle kinds' `ListenerLoad`).
    Routine ListenForBundle();
    /// A GET request for `loadUrl`, downloading as a bundle or as raw bytes.
    void CreateBundleRequest();
    /// Runs `routine` on the owner; a transfer whose owner is gone fails at once.
    void StartOnOwner(Routine routine);
    bool RequestFailed() const;
    /// The failure event, once.
    void RaiseError(std::string text);

    std::string firstUrl_;
    std::string error_;  // why the current attempt failed, when the request does not say
    bool finished_ = false;
};

/// ".mavo3d" items: the bundle, or its main asset (see `DecodeAssetBundle`).
class AssetBundleLoader : public BaseLoader {
public:
    void Load(const std::string& url) override;
    const char* KindName() const override { return "AssetBundleLoader"; }

    /// Folders (lower case) whose bundles are cached as bundles.
    static void AddKeepBundle(const std::string& url);
    /// Folders (lower case) whose bundles are cached as their only picture or template.
    static void AddAutoDecodeUrl(const std::string& url);
    static bool IsKeepBundleFolder(const std::string& folder);
    static bool IsAutoDecodeFolder(const std::string& folder);
    /// Forgets both folder sets (tests).
    static void ResetFolders();
    /// The file-name part of a URL up to its first ".".
    static std::string GetFileName(const std::string& url);

protected:
    Routine ListenerLoad() override;
    void OnCompleteHandler() override;

private:
    /// The asset to take out of the bundle, or empty to cache the bundle itself.
    std::string DecodeAssetBundle();
    Routine LoadAssetAsync(std::string assetName);
    void AllComplete();
};

/// ".bundle.mavo3d" items: every template of the bundle in an `AssetContainer`.
class AssetContainerLoader : public BaseLoader {
public:
    void Load(const std::string& url) override;
    const char* KindName() const override { return "AssetContainerLoader"; }

protected:
    Routine ListenerLoad() override;
    void OnCompleteHandler() override;

private:
    Routine LoadTemplates();
};

/// Everything else: sounds, pictures, bundles and raw bytes, by the URL's last extension.
class UniversalLoader : public BaseLoader {
public:
    void Load(const std::string& url) override;
    const char* KindName() const override { return "UniversalLoader"; }
    static std::string GetFileName(const std::string& url);

protected:
    Routine ListenerLoad() override;
    void OnCompleteHandler() override;
};

}  // namespace mavo
