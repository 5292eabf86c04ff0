#pragma once
// `VideoClip`: a video file held in memory for `VideoPlayer`, with what its container
// says about it. Reading one checks that it holds a video stream; a file that does not is
// a `ContentError` naming it.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"

namespace mavo {

class VideoClip final : public Asset {
public:
    static Ref<VideoClip> Read(std::span<const uint8_t> bytes, std::string_view path);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Seconds.
    double length() const { return length_; }
    double frameRate() const { return frameRate_; }
    const std::shared_ptr<const std::vector<uint8_t>>& bytes() const { return bytes_; }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    int width_ = 0, height_ = 0;
    double length_ = 0, frameRate_ = 0;
};

}  // namespace mavo
