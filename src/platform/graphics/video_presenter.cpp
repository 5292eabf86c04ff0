/*
 * Copies decoded video frames into the texture a player draws to. The installed callback drops
 * frames whose buffer is too short, then tells the two texture kinds apart by cast. A `Texture2D`
 * gets its CPU pixels rewritten and applied, while a `RenderTexture` is written directly through
 * GL. Both paths turn the rows upside down first.
 */
#include "platform/graphics/video_presenter.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/graphics/graphics_device.h"
#include "platform/graphics/texture.h"
#include "platform/media/video_player.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
/// Frames come top down; textures keep rows from the bottom up.
void CopyFlipped(const VideoFrame& frame, uint8_t* out) {
    const size_t row = static_cast<size_t>(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y) {
        // With a height of 3, source rows 0, 1 and 2 land in rows 2, 1 and 0.
        std::memcpy(out + static_cast<size_t>(frame.height - 1 - y) * row,
                    frame.pixels.data() + static_cast<size_t>(y) * row, row);
    }
}

void Present(Object& target, const VideoFrame& frame) {
    // The row copies trust the frame's size, so its bytes must cover it: 4 by 2 pixels need at
    // least 32 bytes, or the copy would read past the end.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() < static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4) {
        return;
    }
    if (auto* texture = dynamic_cast<Texture2D*>(&target)) {
        if (texture->width() != frame.width || texture->height() != frame.height)
            texture->Resize(frame.width, frame.height);
        CopyFlipped(frame, texture->MutablePixels().data());
        texture->Apply(false);
        return;
    }
    if (auto* texture = dynamic_cast<RenderTexture*>(&target)) {
        if (!GraphicsDevice::Instance().hasContext()) return;
        texture->SetSize(frame.width, frame.height);
        // Kept between calls so that frames of one size reuse the memory. Being shared, it allows
        // one caller at a time.
        static std::vector<uint8_t> flipped;
        flipped.resize(frame.pixels.size());
        CopyFlipped(frame, flipped.data());
        glBindTexture(GL_TEXTURE_2D, texture->NativeHandle());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture->isHdr()) {
            // Half-float images take floats; bytes become values from 0 to 1.
            static std::vector<float> values;
            values.resize(flipped.size());
            for (size_t i = 0; i < flipped.size(); ++i) values[i] = static_cast<float>(flipped[i]) / 255.0f;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_FLOAT,
                            values.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            flipped.data());
        }
        return;
    }
    Log::Warning("video frame for {}: not a texture", target.Describe());
}
}  // namespace

void InstallVideoPresenter() {
    VideoPlayer::SetPresenter(&Present);
}

}  // namespace mavo
