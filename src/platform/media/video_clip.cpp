/*
 * Copies an encoded video into memory, opens the copy to check that it has a video stream with a
 * positive size, and records what the container says of it. No picture is decoded here, and the
 * clip goes on sharing the bytes after the input is gone.
 */
#include "platform/media/video_clip.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/media/media_input.h"

namespace mavo {

Ref<VideoClip> VideoClip::Read(std::span<const uint8_t> bytes, std::string_view path) {
    auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    media::MediaInput input(data, std::string(path));
    AVFormatContext* format = input.context();
    int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) throw ContentError(input.Describe("no video stream"));
    AVStream* stream = format->streams[index];
    if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0) {
        throw ContentError(input.Describe("the video has no size"));
    }
    auto clip = Make<VideoClip>();
    clip->bytes_ = std::move(data);
    clip->width_ = stream->codecpar->width;
    clip->height_ = stream->codecpar->height;
    AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    // Zero stands for an unknown rate.
    clip->frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    if (stream->duration != AV_NOPTS_VALUE) {
        // Durations count time base ticks: 90000 ticks of 1/30000 s give 3 s. When neither stream
        // nor container has one, the length stays 0.
        clip->length_ = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    } else if (format->duration != AV_NOPTS_VALUE) {
        clip->length_ = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "a/intro.v2.mp4" becomes "intro.v2"; a name without a dot is kept whole.
    clip->SetName(std::string(file.substr(0, file.rfind('.'))));
    return clip;
}

}  // namespace mavo
