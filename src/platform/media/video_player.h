#pragma once
// `VideoPlayer`: plays a video (a file by `url`, or a `clip` held in memory) into a frame
// of RGBA pixels, shown in its target texture.
//
// Decoding runs on a worker thread a few frames ahead; the player takes each frame on the
// main thread when its time comes, at `playbackSpeed` times real time. The drawing layer
// uploads frames into its textures through the presenter it installs, so this folder never
// depends on it. In runs with a fixed frame step the player waits for the frames it needs,
// so playback is the same however fast frames are made.
//
// Events: `prepareCompleted` once the video is open, `loopPointReached` each time the end
// is reached (playback then stops unless looping), `errorReceived` when it cannot be read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/media/video_clip.h"

namespace mavo {

namespace media {
class VideoDecoder;
}

/// One decoded picture: rows from the top, four bytes (red, green, blue, alpha) per pixel.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    /// Seconds from the start of the video.
    double time = 0;
    /// Frame number from the start (-1: none yet).
    int64_t index = -1;
};

class VideoPlayer final : public Behaviour {
public:
    using Presenter = std::function<void(Object& target, const VideoFrame& frame)>;
    /// Installs what puts a frame into a target texture (the drawing layer does).
    static void SetPresenter(Presenter presenter);

    VideoPlayer();
    ~VideoPlayer() override;

    /// A file path; used when no clip is set. Changing the source stops playback.
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);
    const Ref<VideoClip>& clip() const { return clip_; }
    void SetClip(Ref<VideoClip> clip);

    /// Where frames are shown (a texture of the drawing layer), or null.
    Ref<Object> targetTexture;
    bool isLooping = false;
    float playbackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float speed);

    /// Opens the video on the worker thread; `prepareCompleted` follows on a later frame.
    void Prepare();
    /// Plays (preparing first when needed); after the end it starts again from the beginning.
    void Play();
    void Pause();
    /// Stops and closes the video: the next `Play` prepares it again.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    /// Seconds into the video.
    double time() const { return time_; }
    /// Jumps to `seconds` (once prepared).
    void SetTime(double seconds);
    double length() const { return length_; }
    /// The number of the frame shown (-1 before the first).
    int64_t frame() const { return current_.index; }
    int64_t frameCount() const { return frameCount_; }
    float frameRate() const { return static_cast<float>(frameRate_); }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The frame shown now.
    const VideoFrame& currentFrame() const { return current_; }

    Callback<void(VideoPlayer*)> prepareCompleted;
    Callback<void(VideoPlayer*)> loopPointReached;
    Callback<void(VideoPlayer*, const std::string&)> errorReceived;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FinishPreparing();
    void Present();
    void ReachEnd();
    void Fail(const std::string& message);

    std::string url_;
    Ref<VideoClip> clip_;
    float playbackSpeed_ = 1;
    std::unique_ptr<media::VideoDecoder> decoder_;
    bool prepared_ = false, playing_ = false, paused_ = false, playWhenPrepared_ = false, ended_ = false;
    double time_ = 0, length_ = 0, frameRate_ = 0;
    int64_t frameCount_ = 0;
    int width_ = 0, height_ = 0;
    VideoFrame current_;
    VideoFrame incoming_;
};

}  // namespace mavo
