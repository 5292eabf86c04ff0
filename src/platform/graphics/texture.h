#pragma once
// Textures: pictures the GPU samples. `Texture2D` keeps its RGBA8 pixels on the CPU side
// (for `GetPixel`, `Apply` and re-upload) and uploads them on first use; `RenderTexture`
// is a colour buffer with an optional depth buffer that cameras and blits draw into.
//
// GPU objects are made lazily, when something draws with them, so textures can be made
// and filled where there is no GL context (logic tests, loading threads hand-off).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/runtime/maths.h"

namespace mavo {

/// The largest side of a texture, the usual limit of GL drivers; larger sizes are refused.
constexpr int kMaxTextureSize = 16384;

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    DefaultHDR = 9,
    RGB111110Float = 22,
    Default = 7
};

class Texture : public Asset {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);
    int anisoLevel = 1;

    /// The GL name of the texture, made (or refreshed) on demand; needs a current context.
    virtual uint32_t NativeHandle() = 0;

protected:
    void ApplySampling(uint32_t handle, bool mipmaps);
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
    bool samplingDirty_ = true;
    uint32_t generation_ = 0;  // of the context the GPU names belong to
};

class Texture2D final : public Texture {
public:
    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    ~Texture2D() override;

    /// Decodes PNG or JPEG bytes and replaces size and pixels; false (texture unchanged)
    /// when the bytes are no picture.
    bool LoadImage(std::span<const uint8_t> bytes);
    /// Reads a picture file's bytes; throws `ContentError` naming `source` when undecodable.
    static Ref<Texture2D> Decode(std::span<const uint8_t> bytes, const std::string& source);

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipChain_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void SetPixels32(std::span<const uint32_t> rgba);
    /// Rows from the bottom up, 4 bytes a pixel.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() { return pixels_; }
    void Resize(int width, int height);
    /// Marks the pixels for upload on next use.
    void Apply(bool updateMipmaps = true);

    uint32_t NativeHandle() override;

    /// Shared 4x4 textures for material defaults.
    static Texture2D& whiteTexture();
    static Texture2D& blackTexture();
    static Texture2D& grayTexture();
    static Texture2D& normalTexture();

private:
    std::vector<uint8_t> pixels_;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    bool dirty_ = true;
    uint32_t handle_ = 0;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    bool isHdr() const;
    /// Changing size or format of a created texture releases it first.
    void SetSize(int width, int height);
    bool Create();
    /// Frees the GPU buffers (`Release` to scripts; the name `Release` is the reference count's).
    void ReleaseBuffers();
    bool IsCreated() const { return framebuffer_ != 0; }

    uint32_t NativeHandle() override;
    /// The framebuffer, created on demand.
    uint32_t Framebuffer();

    /// Reads the colour buffer back as RGBA8, rows from the bottom up.
    std::vector<uint8_t> ReadPixels();

    /// Temporaries: pooled by size, depth and format, reused across frames.
    static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(RenderTexture* texture);
    /// Frees the pooled textures that were not used for a few frames.
    static void ReleaseUnusedTemporaries(int frame);
    /// The target that draws go to when no camera has one; null for the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

private:
    int depth_;
    RenderTextureFormat format_;
    uint32_t color_ = 0;
    uint32_t depthBuffer_ = 0;
    uint32_t framebuffer_ = 0;
};

/// A copy of a render texture's depth that shaders can sample (as "_CameraDepthTexture"):
/// window depth from 0 (near) to 1 (far) in the red channel.
class DepthTexture final : public Texture {
public:
    ~DepthTexture() override;
    /// Copies the depth of `source` (a render texture with a 24-bit depth buffer), taking its size.
    bool CopyFrom(RenderTexture& source);
    uint32_t NativeHandle() override;

private:
    void Free();
    uint32_t texture_ = 0;
    uint32_t framebuffer_ = 0;
};

}  // namespace mavo
