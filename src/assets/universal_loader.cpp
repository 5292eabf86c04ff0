/*
 * Downloads an item and turns it into an object chosen by the URL's extension. Load attaches a
 * decoder for sounds and pictures before the request starts; ListenerLoad waits for the request,
 * sends bundles through OnFileLoaded and finishes other items in OnCompleteHandler, which fills
 * `data`. Both ends read `isAssetBundleEncrypt`, so it must not change while a load is running.
 */
#include "assets/base_loader.h"
#include "core/game_vars.h"
#include "platform/content/image_data.h"
#include "platform/media/audio_clip.h"

namespace mavo {

namespace {

enum class Form { Audio, Texture, Bundle, Bytes };

// Other extensions, such as ".txt", and a missing one mean raw bytes.
Form FormOf(const std::string& url) {
    std::string extension = BaseLoader::LastExtension(url);
    if (extension == ".mp3" || extension == ".wav" || extension == ".ogg") return Form::Audio;
    if (extension == ".jpg" || extension == ".png" || extension == ".tga" || extension == ".psd") return Form::Texture;
    if (extension == ".mavo3d") return Form::Bundle;
    return Form::Bytes;
}

// Lets a reader that expects a context decode a lone picture: every reference resolves to null.
class NoReferences final : public AssetContext {
public:
    explicit NoReferences(std::string path) : path_(std::move(path)) {}
    const std::string& CurrentPath() const override { return path_; }
    Ref<Asset> Resolve(std::string_view) override { return {}; }

private:
    std::string path_;
};

AssetDecoder AudioDecoder(std::string url) {
    // The URL is captured by value because decoding happens after Load has returned. An exception
    // becomes the error text and a null result.
    return [url](const Bytes& bytes, std::string& error) -> Ref<Object> {
        try {
            return AudioClip::Decode(bytes, url);
        } catch (const std::exception& e) {
            error = e.what();
            return {};
        }
    };
}

AssetDecoder TextureDecoder(std::string url) {
    return [url](const Bytes& bytes, std::string& error) -> Ref<Object> {
        try {
            // The drawing layer registers its own picture reader; without it the decoded
            // picture itself stands for the texture.
            if (const AssetReader* reader = AssetReaders::Find(BaseLoader::LastExtension(url))) {
                NoReferences context(url);
                return (*reader)(bytes, context);
            }
            return DecodeImage(bytes, url);
        } catch (const std::exception& e) {
            error = e.what();
            return {};
        }
    };
}

}  // namespace

void UniversalLoader::Load(const std::string& url) {
    BaseLoader::Load(url);
    loader = WebRequest::Get(loadUrl);
    if (!GameVars::isAssetBundleEncrypt) {
        switch (FormOf(loadUrl)) {
            case Form::Audio: loader->DownloadAsAsset(AudioDecoder(loadUrl)); break;
            case Form::Texture: loader->DownloadAsAsset(TextureDecoder(loadUrl)); break;
            case Form::Bundle:
            case Form::Bytes: break;
        }
    }
    ExecuteLoad();
}

Routine UniversalLoader::ListenerLoad() {
    // Keeps this loader alive while the routine is suspended.
    Ref<BaseLoader> self(this);
    Ref<WebRequest> request = loader;
    co_await Ref<AsyncOperation>(request);
    // Another Load may have replaced `loader` during the wait; the old request's result is then
    // dropped without calling a handler.
    if (request != loader) co_return;
    if (RequestFailed()) {
        OnIOErrorHandler();
    } else if (FormOf(loadUrl) == Form::Bundle) {
        co_await OnFileLoaded();
    } else {
        OnCompleteHandler();
    }
}

void UniversalLoader::OnCompleteHandler() {
    switch (FormOf(loadUrl)) {
        case Form::Audio:
        case Form::Texture:
            // With the flag set no decoder was attached, so only the bytes are available.
            data = GameVars::isAssetBundleEncrypt ? Ref<Object>(Make<ByteArray>(loader->Data())) : loader->Asset();
            break;
        case Form::Bundle: data = assetBundle; break;
        case Form::Bytes: data = Make<ByteArray>(loader->Data()); break;
    }
    // Only after `data` has taken its reference, or a bundle's result would be null.
    assetBundle.Reset();
    bundleCreateRequest.Reset();
    BaseLoader::OnCompleteHandler();
}

}  // namespace mavo
