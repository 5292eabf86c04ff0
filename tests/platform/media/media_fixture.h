/*
 * Builds test sounds in memory, moves bytes to and from disk, runs ffmpeg and steps the frame
 * loop, then reduces sample buffers to numbers a test can compare. Rms and ToneFrequency treat
 * their input as one channel, so interleaved stereo goes through Channel first. Nothing here keeps
 * state between calls; RunFor acts on the one shared FrameLoop.
 */
#pragma once
// What the media tests share: sounds and videos made on the spot, frames on a fixed clock,
// and measures of mixed sound.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "scratch.h"

namespace mavo::testing_media {

using ::mavo::testing::ScratchFolder;

/// A 16-bit PCM WAV file of a sine wave.
inline std::vector<uint8_t> SineWav(float frequency, float seconds, int rate = 44100, int channels = 1) {
    auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::vector<uint8_t> out;
    // Low byte first, as WAV requires, whatever the byte order of the host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
    };
    text("RIFF");
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    text("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        // Computed from the index, not from a running phase, so rounding does not build up over a
        // long tone.
        auto sample = static_cast<int16_t>(std::lround(16000.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
        for (int c = 0; c < channels; ++c) u16(static_cast<uint16_t>(sample));
    }
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs the ffmpeg tool; false when it fails.
inline bool Ffmpeg(const std::string& arguments) {
    return std::system(("ffmpeg -hide_banner -loglevel error -y " + arguments).c_str()) == 0;
}

/// Runs whole frames of `step` seconds for `seconds`.
inline void RunFor(double seconds, double step) {
    // Rounded, not truncated: 0.35 / 0.05 can come out just under 7 and would lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / step)); i < n; ++i) FrameLoop::Instance().RunFrame(step);
}

/// One channel of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel, size_t from = 0) {
    std::vector<float> out;
    // `from` counts stereo frames, not floats: from 100 on channel 1 starts at index 201.
    for (size_t i = from * 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

inline float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// The frequency of a tone from its zero crossings.
inline double ToneFrequency(const std::vector<float>& samples, int rate) {
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    }
    // A cycle crosses zero twice: 880 crossings in 44100 samples at 44100 Hz give 440 Hz.
    return samples.empty() ? 0 : crossings / 2.0 * rate / static_cast<double>(samples.size());
}

}  // namespace mavo::testing_media
