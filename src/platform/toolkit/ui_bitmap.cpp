#include "platform/toolkit/ui_bitmap.h"

#include <unordered_map>

#include "platform/graphics/texture.h"

namespace mavo {

namespace {

struct Copy {
    Ref<Texture2D> texture;  // kept, so its address is never reused by another picture
    Ref<UIBitmap> bitmap;
};

// One bitmap per picture, shared by every widget that shows it, for as long as one does.
std::unordered_map<const Texture2D*, Copy>& Copies() {
    static std::unordered_map<const Texture2D*, Copy> copies;
    return copies;
}

}  // namespace

Ref<UIBitmap> UIBitmap::Of(Object* picture) {
    if (!picture) return {};
    if (auto* bitmap = dynamic_cast<UIBitmap*>(picture)) return Ref<UIBitmap>(bitmap);
    if (auto* texture = dynamic_cast<Texture2D*>(picture)) {
        if (texture->width() <= 0 || texture->height() <= 0) return {};
        auto& copies = Copies();
        std::erase_if(copies, [](const auto& entry) { return entry.second.bitmap->RefCount() == 1; });
        Copy& copy = copies[texture];
        if (!copy.bitmap) {
            copy.texture = Ref<Texture2D>(texture);
            copy.bitmap = Make<UIBitmap>(texture->width(), texture->height());
            // Both keep their rows from the bottom up, four bytes a pixel.
            copy.bitmap->MutablePixels() = texture->Pixels();
            copy.bitmap->SetName(texture->name());
        }
        return copy.bitmap;
    }
    if (auto* texture = dynamic_cast<Texture*>(picture)) {
        // A render texture is drawn into on the GPU: the bitmap shows it live.
        auto bitmap = Make<UIBitmap>();
        bitmap->ShowLive(Ref<Object>(texture), texture->width(), texture->height());
        bitmap->SetName(texture->name());
        return bitmap;
    }
    return {};
}

void UIBitmap::Resize(int width, int height) {
    if (width > kMaxTextureSize || height > kMaxTextureSize)
        throw ArgumentError(fmt::format("bitmap size {}x{} is above {} a side", width, height, kMaxTextureSize));
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

void UIBitmap::ShowLive(Ref<Object> texture, int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    std::vector<uint8_t>().swap(pixels_);
    isReadable = false;
    liveTexture = std::move(texture);
    ++version_;
}

Color UIBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void UIBitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
    ++version_;
}

}  // namespace mavo
