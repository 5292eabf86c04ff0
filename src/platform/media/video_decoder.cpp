/*
 * Runs one worker thread that opens a video, decodes it, converts its pictures to RGBA and queues
 * them with their times, while the owner's thread takes them out. One mutex guards the queue, the
 * spare pixel buffers, the state and the seek and stop requests; the demuxer and codec belong to
 * the worker, so a seek is only requested from outside and carried out by the worker. The worker
 * sleeps while the queue is full or the stream has ended, and taking a frame, seeking or
 * destroying the decoder wakes it.
 */
#include "platform/media/video_decoder.h"

#include <chrono>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/content/asset.h"
#include "platform/media/media_input.h"

namespace mavo::media {

namespace {
constexpr size_t kQueueLength = 3;

// The decoding state that lives on the worker thread only.
struct Stream {
    // The destructor body runs before members are destroyed, so the codec is freed while the input
    // still exists.
    std::unique_ptr<MediaInput> input;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* picture = av_frame_alloc();
    int index = -1;
    double timeBase = 0;
    int64_t startTime = 0;
    // Set once the codec has been told that no more packets come, so that it is told once per pass
    // through the stream.
    bool flushed = false;
    ~Stream() {
        av_frame_free(&picture);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        avcodec_free_context(&codec);
    }
};
}  // namespace

// The thread may run before this constructor returns. That works because `worker_` is the last
// member declared, so the mutex, queue and flags it uses already exist.
VideoDecoder::VideoDecoder(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string path)
    : bytes_(std::move(bytes)), path_(std::move(path)), worker_([this] { Run(); }) {}

// The worker looks at `stop_` only between pictures, so the join can last as long as opening the
// file or finishing the current picture.
VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

VideoDecoder::State VideoDecoder::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

VideoDecoder::Info VideoDecoder::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::string VideoDecoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// Takes one frame per call, so callers loop to catch up: with frames at 0.00, 0.04 and 0.08 queued
// and `time` 0.05, two calls succeed and the third returns false. The buffer that `frame` held
// before goes back to the spares.
bool VideoDecoder::PopUpTo(double time, VideoFrame& frame) {
    std::lock_guard lock(mutex_);
    if (queue_.empty() || seekPending_ || queue_.front().time > time) return false;
    if (!frame.pixels.empty()) spare_.push_back(std::move(frame.pixels));
    frame = std::move(queue_.front());
    queue_.pop_front();
    wake_.notify_all();
    return true;
}

bool VideoDecoder::Ended() const {
    std::lock_guard lock(mutex_);
    // `endOfStream_` stays set until the worker handles a seek, so a pending seek has to count as
    // not ended.
    return state_ == State::Failed || (endOfStream_ && queue_.empty() && !seekPending_);
}

bool VideoDecoder::WaitForFrame(double seconds) {
    std::unique_lock lock(mutex_);
    // False means the time ran out. Failure and the end also return true, so the caller must still
    // check whether there is a frame.
    return frameReady_.wait_for(lock, std::chrono::duration<double>(seconds), [this] {
        return (!queue_.empty() && !seekPending_) || state_ == State::Failed || (endOfStream_ && !seekPending_);
    });
}

void VideoDecoder::Seek(double time) {
    {
        std::lock_guard lock(mutex_);
        // Until the worker clears this flag, `PopUpTo` gives nothing out, so no frame from before
        // the jump is shown after it. A second seek made before then simply replaces the target.
        seekPending_ = true;
        seekTo_ = std::max(0.0, time);
        for (auto& f : queue_) spare_.push_back(std::move(f.pixels));
        queue_.clear();
    }
    wake_.notify_all();
}

void VideoDecoder::Recycle(std::vector<uint8_t> pixels) {
    std::lock_guard lock(mutex_);
    // Surplus buffers are freed here rather than kept: with a queue of 3, none is added once 5 are
    // spare.
    if (spare_.size() < kQueueLength + 2) spare_.push_back(std::move(pixels));
}

void VideoDecoder::Run() {
    try {
        Decode();
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        state_ = State::Failed;
        error_ = e.what();
    }
    frameReady_.notify_all();
}

void VideoDecoder::Decode() {
    Stream s;
    s.input = std::make_unique<MediaInput>(bytes_, path_);
    AVFormatContext* format = s.input->context();
    const AVCodec* decoder = nullptr;
    s.index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.index < 0 || !decoder) throw ContentError(s.input->Describe("no video stream"));
    AVStream* stream = format->streams[s.index];
    s.codec = avcodec_alloc_context3(decoder);
    if (!s.codec || !s.packet || !s.picture) throw ContentError(s.input->Describe("out of memory"));
    s.codec->thread_count = 2;
    if (avcodec_parameters_to_context(s.codec, stream->codecpar) < 0 || avcodec_open2(s.codec, decoder, nullptr) < 0) {
        throw ContentError(s.input->Describe("cannot open the video decoder"));
    }
    if (s.codec->width <= 0 || s.codec->height <= 0) throw ContentError(s.input->Describe("the video has no size"));
    s.timeBase = av_q2d(stream->time_base);
    // Some streams do not start at zero; subtracting this offset makes frame times count from the
    // start of the video.
    s.startTime = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;

    Info info;
    info.width = s.codec->width;
    info.height = s.codec->height;
    AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    // The rate is a divisor further down, so an unknown one must not be zero.
    info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
    if (stream->duration != AV_NOPTS_VALUE) {
        info.length = static_cast<double>(stream->duration) * s.timeBase;
    } else if (format->duration != AV_NOPTS_VALUE) {
        info.length = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    // Containers that store no frame count report 0; the count is then estimated, so 2.5 s at 30
    // frames per second gives 75.
    info.frameCount = stream->nb_frames > 0 ? stream->nb_frames
                                            : static_cast<int64_t>(std::llround(info.length * info.frameRate));
    {
        // Info and state change under one lock, so whoever sees `Ready` also reads complete info.
        std::lock_guard lock(mutex_);
        info_ = info;
        state_ = State::Ready;
    }
    frameReady_.notify_all();

    double skipUntil = -1;  // after a seek: frames before the target are decoded but not shown
    int64_t counted = 0;    // frames since the last seek, for streams without times
    while (true) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || seekPending_ || (queue_.size() < kQueueLength && !endOfStream_); });
            if (stop_) return;
            if (seekPending_) {
                // Seconds become stream ticks: 2 s with a time base of 1/1000 and a start of 500
                // gives 2500.
                auto target = static_cast<int64_t>(seekTo_ / s.timeBase) + s.startTime;
                // Decoding can only begin at a key frame, so the seek goes to one at or before the
                // target and `skipUntil` drops the pictures in between.
                av_seek_frame(format, s.index, target, AVSEEK_FLAG_BACKWARD);
                // Discards pictures from the old position and also ends draining; without it a
                // codec that had reached the end would accept no more packets.
                avcodec_flush_buffers(s.codec);
                s.flushed = false;
                // Half a frame of tolerance absorbs rounding: at 25 frames per second a seek to
                // 2.0 s sets 1.98, so the frame at 1.96 is dropped and the one at 2.00 kept.
                skipUntil = seekTo_ - 0.5 / info.frameRate;
                counted = static_cast<int64_t>(std::llround(seekTo_ * info.frameRate));
                endOfStream_ = false;
                seekPending_ = false;
            }
        }
        // Next picture: feed packets until the decoder gives one, or the stream ends.
        int received = avcodec_receive_frame(s.codec, s.picture);
        while (received == AVERROR(EAGAIN)) {
            if (av_read_frame(format, s.packet) >= 0) {
                if (s.packet->stream_index == s.index) avcodec_send_packet(s.codec, s.packet);
                av_packet_unref(s.packet);
            } else if (!s.flushed) {
                // A null packet starts draining: the codec now hands out the pictures it was
                // holding back for reordering.
                avcodec_send_packet(s.codec, nullptr);
                s.flushed = true;
            } else {
                break;
            }
            received = avcodec_receive_frame(s.codec, s.picture);
        }
        if (received < 0) {
            // The end, or damage the decoder cannot get past: what was shown stands.
            std::lock_guard lock(mutex_);
            // Parks the worker at the wait above until a seek or the stop.
            endOfStream_ = true;
            frameReady_.notify_all();
            continue;
        }
        int64_t stamp = s.picture->best_effort_timestamp;
        double time = stamp == AV_NOPTS_VALUE ? static_cast<double>(counted) / info.frameRate
                                              : static_cast<double>(stamp - s.startTime) * s.timeBase;
        ++counted;
        if (time < skipUntil) {
            av_frame_unref(s.picture);
            continue;
        }
        VideoFrame frame;
        frame.width = s.picture->width;
        frame.height = s.picture->height;
        frame.time = time;
        // Derived from the time rather than counted, so it holds after a seek too: 2.0 s at 25
        // frames per second is frame 50.
        frame.index = static_cast<int64_t>(std::llround(time * info.frameRate));
        {
            // The lock covers only the buffer's handover; the slow conversion below runs without
            // it, so the owner's calls are not held up.
            std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                frame.pixels = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        frame.pixels.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
        // Returns the same scaler while size and pixel format stay the same, and replaces it when
        // they change in mid-stream.
        s.scaler = sws_getCachedContext(s.scaler, frame.width, frame.height,
                                        static_cast<AVPixelFormat>(s.picture->format), frame.width, frame.height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!s.scaler) throw ContentError(s.input->Describe("cannot convert its pictures"));
        uint8_t* planes[1] = {frame.pixels.data()};
        int strides[1] = {frame.width * 4};
        sws_scale(s.scaler, s.picture->data, s.picture->linesize, 0, frame.height, planes, strides);
        av_frame_unref(s.picture);
        {
            std::lock_guard lock(mutex_);
            if (seekPending_) continue;  // decoded before the seek: not wanted any more
            queue_.push_back(std::move(frame));
        }
        frameReady_.notify_all();
    }
}

}  // namespace mavo::media
