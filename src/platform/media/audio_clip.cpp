/*
 * Turns a sound file's bytes into 16-bit mono or stereo samples and wraps them in a clip. `Decode`
 * finds the audio stream, sends its packets through the decoder, and converts each resulting frame
 * into one growing sample list at the file's own rate. Once the packets run out, the decoder and
 * then the converter are emptied, as both may hold samples back. Failures are thrown as
 * `ContentError`, with the FFmpeg objects freed by their holder's destructor.
 */
#include "platform/media/audio_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "platform/media/audio_engine.h"
#include "platform/media/media_input.h"

namespace mavo {

// `samples_` is computed from `pcm_` and `channels_`, so those must stay declared before it. Ten
// stereo values make 5 frames. Channels are held to 1 or 2 and the frequency to at least 1, which
// keeps the divisions from meeting zero.
AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency)
    : pcm_(std::move(samples)), channels_(std::clamp(channels, 1, 2)), frequency_(std::max(frequency, 1)),
      samples_(static_cast<int>(pcm_.size() / static_cast<size_t>(channels_))) {}

// The engine keeps a plain pointer to a clip that has a mixer buffer, so it must forget the clip
// before the memory goes.
AudioClip::~AudioClip() { AudioEngine::Instance().ReleaseBuffer(*this); }

int AudioClip::GetData(std::span<float> out, int offset) const {
    // `offset` counts frames, but the result counts single samples: in a stereo clip of 10
    // samples, offset 2 starts at sample 4 and yields at most 6. A negative offset means 0; one
    // past the end yields 0 and leaves `out` untouched.
    size_t first = static_cast<size_t>(std::max(offset, 0)) * static_cast<size_t>(channels_);
    size_t n = first < pcm_.size() ? std::min(out.size(), pcm_.size() - first) : 0;
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(pcm_[first + i]) / 32768.0f;
    return static_cast<int>(n);
}

namespace {

// The pieces of one decode, freed together whatever way it ends.
struct Decoding {
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    // Either allocation may give null; `Decode` checks for that, and the free functions accept
    // null.
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Decoding() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        avcodec_free_context(&codec);
    }
};

// Takes either slash and cuts at the last dot: "sounds/hit.big.wav" gives "hit.big".
std::string FileName(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace

Ref<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, std::string_view path) {
    // The input shares ownership of this copy, so reading does not depend on the caller's span.
    auto copy = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    media::MediaInput input(std::move(copy), std::string(path));
    AVFormatContext* format = input.context();
    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) throw ContentError(input.Describe("no sound stream"));

    Decoding d;
    d.codec = avcodec_alloc_context3(decoder);
    if (!d.codec || !d.packet || !d.frame) throw ContentError(input.Describe("out of memory"));
    if (avcodec_parameters_to_context(d.codec, format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(d.codec, decoder, nullptr) < 0) {
        throw ContentError(input.Describe("cannot open the sound decoder"));
    }
    int rate = d.codec->sample_rate;
    int inChannels = d.codec->ch_layout.nb_channels;
    if (rate <= 0 || inChannels <= 0) throw ContentError(input.Describe("no sample rate or channels"));
    // More than two channels are mixed down to stereo.
    int channels = inChannels == 1 ? 1 : 2;
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    // Input and output rates are equal, so just the sample format and the channel layout are
    // converted.
    if (swr_alloc_set_opts2(&d.resampler, &outLayout, AV_SAMPLE_FMT_S16, rate, &d.codec->ch_layout,
                            d.codec->sample_fmt, rate, 0, nullptr) < 0 ||
        swr_init(d.resampler) < 0) {
        throw ContentError(input.Describe("cannot convert its samples"));
    }

    std::vector<int16_t> pcm;
    auto convert = [&](const uint8_t** in, int count) {
        // This is an upper bound, so the list grows by it and is then cut to what came out. With
        // room for 1200 stereo frames and 1152 produced, it grows by 2400 values and shrinks to
        // 2304.
        int room = swr_get_out_samples(d.resampler, count);
        if (room <= 0) return;
        size_t at = pcm.size();
        pcm.resize(at + static_cast<size_t>(room) * static_cast<size_t>(channels));
        uint8_t* out = reinterpret_cast<uint8_t*>(pcm.data() + at);
        int got = swr_convert(d.resampler, &out, room, in, count);
        if (got < 0) throw ContentError(input.Describe("cannot convert its samples"));
        pcm.resize(at + static_cast<size_t>(got) * static_cast<size_t>(channels));
    };
    auto drain = [&] {
        while (true) {
            // EAGAIN means the decoder wants another packet, and EOF that it has been emptied;
            // both end the loop normally. One packet may yield no frame or several.
            int r = avcodec_receive_frame(d.codec, d.frame);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return;
            if (r < 0) throw ContentError(input.Describe("broken sound data (" + media::ErrorText(r) + ")"));
            convert(const_cast<const uint8_t**>(d.frame->extended_data), d.frame->nb_samples);
            av_frame_unref(d.frame);
        }
    };
    int badPackets = 0;
    while (av_read_frame(format, d.packet) >= 0) {
        if (d.packet->stream_index == stream) {
            // A damaged packet here and there is skipped, as players do; a file of them is broken.
            if (avcodec_send_packet(d.codec, d.packet) < 0) ++badPackets;
            drain();
        }
        // Done for packets of other streams too, since each read hands over a new reference.
        av_packet_unref(d.packet);
    }
    // A null packet tells the decoder that no more follow, which releases frames it held back. The
    // converter is flushed after that, by a null input, because those frames still pass through
    // it.
    avcodec_send_packet(d.codec, nullptr);
    drain();
    convert(nullptr, 0);
    if (pcm.empty()) {
        throw ContentError(input.Describe(badPackets ? "broken sound data" : "the sound has no samples"));
    }
    auto clip = Make<AudioClip>(std::move(pcm), channels, rate);
    clip->SetName(FileName(path));
    return clip;
}

}  // namespace mavo
