#pragma once
// `AudioClip`: a decoded sound, 16-bit samples interleaved by channel (one or two
// channels), ready for the mixer. Clips are read from WAV, Ogg and MP3 files; a file that
// cannot be decoded is a `ContentError` that names it.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"

namespace mavo {

class AudioClip final : public Asset {
public:
    /// A clip of `frames` sample frames from interleaved samples.
    AudioClip(std::vector<int16_t> samples, int channels, int frequency);
    ~AudioClip() override;

    /// Decodes a sound file's bytes; `path` names it in errors and gives the clip its name.
    static Ref<AudioClip> Decode(std::span<const uint8_t> bytes, std::string_view path);

    /// Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Sample frames (one sample per channel each).
    int samples() const { return samples_; }
    std::span<const int16_t> data() const { return pcm_; }
    /// Samples as floats in [-1, 1) from frame `offset` on, interleaved; fills what fits in `out`.
    int GetData(std::span<float> out, int offset) const;

    /// The mixer's buffer for this clip (0 until the engine makes one).
    unsigned mixerBuffer = 0;

private:
    std::vector<int16_t> pcm_;
    int channels_;
    int frequency_;
    int samples_;
};

}  // namespace mavo
