#pragma once
// Pixels the toolkit owns on the CPU side: atlas pages, glyph atlases, mask textures.
//
// The drawing layer uploads a bitmap when its `version` moved on; the toolkit reads pixels
// back for alpha hit tests. Pixels are RGBA8, rows bottom to top.

#include <cstdint>
#include <vector>

#include "platform/content/asset.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UIBitmap : public Asset {
public:
    UIBitmap() = default;
    UIBitmap(int width, int height) { Resize(width, height); }

    /// What the toolkit draws for a picture: a bitmap as it is, a 2D texture's pixels (one
    /// readable copy shared while it is shown), a render texture live; null for null, an
    /// empty texture or an object that is no picture.
    static Ref<UIBitmap> Of(Object* picture);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes whenever pixels change, so uploads and caches can tell.
    uint32_t version() const { return version_; }
    /// True when the pixels may be read (alpha hit tests need it).
    bool isReadable = true;
    /// A texture of the drawing layer shown in place of the pixels: a render texture that a
    /// camera, a blit or a video draws into. The pixels are not used while it is set.
    Ref<Object> liveTexture;

    void Resize(int width, int height);
    /// Shows `texture` (a drawing-layer texture of that size) in place of pixels: the bitmap
    /// lets its pixels go and is not readable from then on.
    void ShowLive(Ref<Object> texture, int width, int height);
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() {
        ++version_;
        return pixels_;
    }
    void Touch() { ++version_; }

private:
    int width_ = 0, height_ = 0;
    uint32_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace mavo
