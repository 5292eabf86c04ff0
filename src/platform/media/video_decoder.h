#pragma once
// Decodes a video on a worker thread into a short queue of RGBA frames that the player
// takes on the main thread as their time comes. Internal to the media folder.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/video_player.h"

namespace mavo::media {

class VideoDecoder {
public:
    struct Info {
        int width = 0, height = 0;
        double length = 0, frameRate = 0;
        int64_t frameCount = 0;
    };
    enum class State { Opening, Ready, Failed };

    /// Decodes `bytes`, or the file `path` when there are none; opening starts at once.
    VideoDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string path);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State state() const;
    Info info() const;
    std::string error() const;

    /// Moves the earliest decoded frame into `frame` when its time is at most `time`.
    bool PopUpTo(double time, VideoFrame& frame);
    /// True once every frame up to the end has been taken.
    bool Ended() const;
    /// Waits (at most `seconds`) until a frame is ready, the end is reached or opening failed.
    bool WaitForFrame(double seconds);
    /// Starts decoding again at `time` seconds; queued frames are dropped.
    void Seek(double time);
    /// Hands back a frame's pixel buffer for reuse.
    void Recycle(std::vector<uint8_t> pixels);

private:
    void Run();
    void Decode();

    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    std::string path_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the worker waits for room, a seek or the stop
    std::condition_variable frameReady_;
    std::deque<VideoFrame> queue_;
    std::vector<std::vector<uint8_t>> spare_;
    State state_ = State::Opening;
    Info info_;
    std::string error_;
    bool stop_ = false;
    bool endOfStream_ = false;
    bool seekPending_ = false;
    double seekTo_ = 0;
    std::thread worker_;
};

}  // namespace mavo::media
