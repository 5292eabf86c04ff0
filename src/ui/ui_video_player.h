#pragma once
// `UIVideoPlayer`: plays a video item into a render texture shown on a texture widget and
// announces the start ("VIDEO_PLAYER_START", to the scripts) and the end
// ("VIDEO_PLAYER_END", to the facade and the scripts). A video whose local copy is outdated
// is downloaded into the cache first and then played from there.

#include <string>

#include "platform/engine/component.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/callback.h"

namespace mavo {

class UITexture;
class VideoPlayer;

class UIVideoPlayer final : public Behaviour {
public:
    Handle<UITexture> targetRenderTexture;
    Handle<VideoPlayer> videoPlayer;
    /// The address last given to the video player, or the remote address of a pending download.
    std::string url;
    bool finishHide = true;
    Callback<void()> endCallBack;

    void Play(const std::string& path);
    void PlayEnd();
    void Pause();
    void Continue();
    void SetSpeed(float value);
    void SetFinishHide(bool value) { finishHide = value; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void PrepareCompleted(VideoPlayer* player);
    void ReachedEnd(VideoPlayer* player);
    /// Plays a file by its address (the cache or the package).
    void PlayFile(const std::string& address);
    void DownloadCompleted(const std::string& item);

    Ref<RenderTexture> texture_;
    /// Between the start of playback and its end.
    bool playing_ = false;
    std::string pendingItem_;
};

}  // namespace mavo
