#pragma once
// Pictures and frame clips loaded by item name into a view: `AutoLoadImage` shows a loaded
// picture on the texture widget of its object, `AutoLoadMovieClip` puts a loaded clip
// template under itself and plays it. Only the last requested picture is shown.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class Transform;
class UITexture;
class UIMovieClip;

class AutoLoadImage final : public Behaviour {
public:
    std::string url;
    bool isInit = false;
    bool isDestroy = false;
    Handle<UITexture> uiTexture;
    std::string loadPath;
    bool pixelPerfect = true;
    Callback<void()> fnOnLoadComplete;

    /// A new child of `parent` carrying an `AutoLoadImage`.
    static AutoLoadImage* Create(Transform* parent);
    void Init();
    void Load(const std::string& url);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Complete(const std::string& item);
};

class AutoLoadMovieClip final : public Behaviour {
public:
    std::string url;
    Handle<UIMovieClip> movieClip;
    bool isPlaying = false;
    bool isLoop = false;
    bool isDestroy = false;
    bool isAutoDestroy = false;
    Callback<void()> fnPlayComplete;
    Callback<void()> fnIOError;
    std::string loadPath;
    bool autoPlay = true;
    int32_t depth = -1;
    bool defaultLoop = true;

    static AutoLoadMovieClip* Create(Transform* parent);
    void Load(const std::string& url);
    void Play() { Play(true); }
    void Play(bool loop);
    void Stop();
    /// Gives the clip's widget the `depth` field (the argument is not used).
    void ApplyDepth(int32_t unused);

    void OnStart() override;
    void OnDestroy() override;

private:
    void Complete(const std::string& item);
    void HandlerPlayComplete();
};

}  // namespace mavo
