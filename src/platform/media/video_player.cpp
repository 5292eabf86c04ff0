#include "platform/media/video_player.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/media/video_decoder.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
VideoPlayer::Presenter& CurrentPresenter() {
    static VideoPlayer::Presenter presenter;
    return presenter;
}
// How long a fixed-step run waits for the decoder's next frame before it goes on without it:
// long enough for decoding on a machine busy with other work, so that such a run shows the same
// frames as on an idle one; the bound only ends the wait on a decoder that stalls.
constexpr double kFrameWait = 30.0;
}  // namespace

void VideoPlayer::SetPresenter(Presenter presenter) { CurrentPresenter() = std::move(presenter); }

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

void VideoPlayer::SetClip(Ref<VideoClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
    playbackSpeed_ = std::isfinite(speed) ? std::clamp(speed, 0.0f, 10.0f) : 1.0f;
}

void VideoPlayer::Prepare() {
    if (decoder_) return;
    if (!clip_ && url_.empty()) {
        Fail("VideoPlayer on " + Describe() + ": no url or clip to play");
        return;
    }
    // Errors name the clip's file, or the url.
    std::string name = url_;
    if (clip_) name = clip_->path().empty() ? clip_->name() : clip_->path();
    decoder_ = std::make_unique<media::VideoDecoder>(clip_ ? clip_->bytes() : nullptr, std::move(name));
    prepared_ = false;
    ended_ = false;
    time_ = 0;
    current_ = VideoFrame();
}

void VideoPlayer::Play() {
    paused_ = false;
    if (!decoder_) Prepare();
    if (!decoder_) return;
    if (!prepared_) {
        playWhenPrepared_ = true;
        return;
    }
    if (ended_) {
        ended_ = false;
        time_ = 0;
        decoder_->Seek(0);
    }
    playing_ = true;
}

void VideoPlayer::Pause() {
    if (!decoder_) return;
    playWhenPrepared_ = false;
    if (playing_) paused_ = true;
    playing_ = false;
}

void VideoPlayer::Stop() {
    decoder_.reset();
    prepared_ = playing_ = paused_ = playWhenPrepared_ = ended_ = false;
    time_ = 0;
    current_ = VideoFrame();
}

void VideoPlayer::SetTime(double seconds) {
    if (!prepared_ || !std::isfinite(seconds)) return;
    time_ = std::clamp(seconds, 0.0, length_);
    ended_ = false;
    decoder_->Seek(time_);
}

void VideoPlayer::Fail(const std::string& message) {
    Log::Error(message);
    decoder_.reset();
    prepared_ = playing_ = playWhenPrepared_ = false;
    errorReceived(this, message);
}

void VideoPlayer::FinishPreparing() {
    auto info = decoder_->info();
    width_ = info.width;
    height_ = info.height;
    length_ = info.length;
    frameRate_ = info.frameRate;
    frameCount_ = info.frameCount;
    prepared_ = true;
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
    }
    prepareCompleted(this);
}

void VideoPlayer::Present() {
    bool wait = Time::FixedFrameStep() > 0;
    bool changed = false;
    while (true) {
        while (decoder_->PopUpTo(time_, incoming_)) {
            std::swap(current_, incoming_);
            changed = true;
        }
        // With a fixed frame step, frames come faster than real time: wait for the decoder.
        if (!wait || decoder_->Ended() || !decoder_->WaitForFrame(kFrameWait)) break;
        if (!decoder_->PopUpTo(time_, incoming_)) break;
        std::swap(current_, incoming_);
        changed = true;
    }
    if (changed && targetTexture && CurrentPresenter()) CurrentPresenter()(*targetTexture, current_);
}

void VideoPlayer::ReachEnd() {
    if (isLooping) {
        time_ = length_ > 0 ? std::fmod(time_, length_) : 0;
        decoder_->Seek(0);
    } else {
        playing_ = false;
        ended_ = true;
        time_ = length_;
    }
    loopPointReached(this);
}

void VideoPlayer::Update() {
    if (!decoder_) return;
    if (!prepared_) {
        if (Time::FixedFrameStep() > 0) decoder_->WaitForFrame(kFrameWait);
        switch (decoder_->state()) {
            case media::VideoDecoder::State::Opening: return;
            case media::VideoDecoder::State::Failed: Fail(decoder_->error()); return;
            case media::VideoDecoder::State::Ready: FinishPreparing(); break;
        }
        // The first frame shows as soon as it is decoded.
        if (decoder_) Present();
        return;
    }
    if (decoder_->state() == media::VideoDecoder::State::Failed) {
        Fail(decoder_->error());
        return;
    }
    if (!playing_) return;
    // Video keeps to real time, whatever the game's time scale.
    time_ += static_cast<double>(Time::unscaledDeltaTime()) * playbackSpeed_;
    Present();
    if (time_ >= length_ && decoder_->Ended()) ReachEnd();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { Stop(); }

}  // namespace mavo
