/*
 * Manages CPU pixels and the GL objects behind textures, render targets and sampled depth copies.
 * GL names are made on demand and stamped with the device's context generation; when that number
 * has moved on, the names are forgotten instead of deleted, and the next use that needs them makes
 * new ones. Dirty flags separate changes, which need no context, from uploads, which happen in
 * NativeHandle. Render targets can also be borrowed from a static pool, whose idle entries expire
 * by frame number.
 */
#include "platform/graphics/texture.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/graphics/graphics_device.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Rounds to the nearest step after clamping: 0.5 becomes 127.5 and then 128, and 3.0 becomes 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

void Texture::SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    samplingDirty_ = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrapMode_ = mode;
    samplingDirty_ = true;
}

// Sampling state lives in the GL texture object, so it is sent only after a change. When it is
// sent, the texture stays bound to the current unit.
void Texture::ApplySampling(uint32_t handle, bool mipmaps) {
    if (!samplingDirty_) return;
    glBindTexture(GL_TEXTURE_2D, handle);
    GLint mag = filterMode_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint min = mag;
    // A mipmap filter on a texture without mip levels would make it incomplete, so those filters
    // are chosen only when a chain exists. Bilinear and Trilinear come out the same here.
    if (mipmaps) min = filterMode_ == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(wrapMode_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(wrapMode_));
    samplingDirty_ = false;
}

// --- Texture2D ---------------------------------------------------------------------------

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    Resize(width, height);
}

Texture2D::~Texture2D() {
    auto& device = GraphicsDevice::Instance();
    // A name from an earlier context may by now belong to another object, so it is deleted only
    // while its own context is current.
    if (handle_ && device.hasContext() && generation_ == device.generation()) glDeleteTextures(1, &handle_);
}

void Texture2D::Resize(int width, int height) {
    if (width < 0 || height < 0)
        throw ArgumentError(fmt::format("texture size {}x{} is negative", width, height));
    if (width > kMaxTextureSize || height > kMaxTextureSize)
        throw ArgumentError(fmt::format("texture size {}x{} is above {} a side", width, height, kMaxTextureSize));
    width_ = width;
    height_ = height;
    // Storage is 4 bytes a pixel whatever format_ says, so 100 by 50 takes 20000 bytes. Old
    // contents are dropped and each pixel becomes opaque white.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    dirty_ = true;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    int w = 0, h = 0, channels = 0;
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    // The last argument forces four channels in the output, while `channels` still reports how
    // many the file had. Nothing in the texture is touched until decoding has succeeded.
    uint8_t* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return false;
    width_ = w;
    height_ = h;
    pixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Pictures are stored top down; textures keep rows from the bottom up, as GL samples them.
    size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, source row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels_[static_cast<size_t>(h - 1 - y) * row], data + static_cast<size_t>(y) * row, row);
    }
    stbi_image_free(data);
    // This only records where the pixels came from; an RGB picture is still held as RGBA with
    // alpha 255.
    format_ = channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    dirty_ = true;
    return true;
}

Ref<Texture2D> Texture2D::Decode(std::span<const uint8_t> bytes, const std::string& source) {
    auto texture = Make<Texture2D>();
    if (!texture->LoadImage(bytes)) {
        // Empty input is turned down before the decoder runs, so there may be no reason to quote.
        const char* reason = stbi_failure_reason();
        throw ContentError(
            fmt::format("{}: not a readable picture ({})", source, reason ? reason : "no data"));
    }
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
    // This has to come before the clamps, whose upper bound would be -1 for an empty texture.
    // Coordinates outside the picture read the nearest edge pixel, whereas SetPixel ignores them.
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Changes the CPU copy only. Call Apply after a batch of edits, or a texture that is already
// uploaded keeps showing the old pixels.
void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p =
        &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// The words are copied as raw bytes, red first in memory; on a little-endian machine 0xFF0000FF is
// opaque red. As with SetPixel, Apply is what schedules the upload.
void Texture2D::SetPixels32(std::span<const uint32_t> rgba) {
    if (rgba.size() * 4 != pixels_.size()) {
        throw ArgumentError(
            fmt::format("SetPixels32: {} pixels for a {}x{} texture", rgba.size(), width_, height_));
    }
    std::memcpy(pixels_.data(), rgba.data(), pixels_.size());
}

// The argument has no effect: mipmaps are regenerated at upload whenever the texture was made with
// a chain.
void Texture2D::Apply(bool) {
    dirty_ = true;
}

uint32_t Texture2D::NativeHandle() {
    if (generation_ != GraphicsDevice::Instance().generation()) handle_ = 0;
    if (!handle_) {
        generation_ = GraphicsDevice::Instance().generation();
        glGenTextures(1, &handle_);
        // A new GL name has no image and GL's default sampling state, so both must be sent even if
        // nothing changed on the CPU side.
        samplingDirty_ = true;
        dirty_ = true;
    }
    if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, handle_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.empty() ? nullptr : pixels_.data());
        if (mipChain_) glGenerateMipmap(GL_TEXTURE_2D);
        dirty_ = false;
        samplingDirty_ = true;
    }
    ApplySampling(handle_, mipChain_);
    return handle_;
}

namespace {
// Fills the slot on the first call and returns the same texture afterwards. No Apply is needed,
// since a new texture starts out dirty. Callers share the object, so changing it changes it for
// all of them.
Texture2D& Solid(Ref<Texture2D>& slot, Color c, const char* name) {
    if (!slot) {
        slot = Make<Texture2D>(4, 4);
        slot->SetName(name);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) slot->SetPixel(x, y, c);
    }
    return *slot;
}
}  // namespace

Texture2D& Texture2D::whiteTexture() {
    static Ref<Texture2D> t;
    return Solid(t, Color::white(), "white");
}
Texture2D& Texture2D::blackTexture() {
    static Ref<Texture2D> t;
    return Solid(t, Color::black(), "black");
}
Texture2D& Texture2D::grayTexture() {
    static Ref<Texture2D> t;
    return Solid(t, Color::gray(), "grey");
}
Texture2D& Texture2D::normalTexture() {
    static Ref<Texture2D> t;
    // Stored as bytes 128, 128, 255, which a normal map decodes to about (0, 0, 1), a surface
    // without bumps.
    return Solid(t, Color(0.5f, 0.5f, 1, 1), "bump");
}

// --- RenderTexture -----------------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : depth_(depth), format_(format) {
    // Unlike Texture2D, zero is refused, because a framebuffer with an empty attachment is never
    // complete.
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw ArgumentError(fmt::format("render texture size {}x{} must be positive and at most {} a side",
                                        width, height, kMaxTextureSize));
    width_ = width;
    height_ = height;
    wrapMode_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    ReleaseBuffers();
}

bool RenderTexture::isHdr() const {
    return format_ == RenderTextureFormat::ARGBHalf || format_ == RenderTextureFormat::DefaultHDR ||
           format_ == RenderTextureFormat::RGB111110Float;
}

void RenderTexture::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw ArgumentError(fmt::format("render texture size {}x{} must be positive and at most {} a side",
                                        width, height, kMaxTextureSize));
    if (width == width_ && height == height_) return;
    // Must run before the new size is stored and used; the buffers come back at that size on the
    // next Create.
    ReleaseBuffers();
    width_ = width;
    height_ = height;
}

// Does nothing when the framebuffer already exists. When it has to build one, it leaves that
// framebuffer bound, so callers should bind what they need afterwards and not count on either
// outcome.
bool RenderTexture::Create() {
    if (generation_ != GraphicsDevice::Instance().generation()) framebuffer_ = depthBuffer_ = color_ = 0;
    if (framebuffer_) return true;
    generation_ = GraphicsDevice::Instance().generation();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The three HDR formats share half-float RGBA storage, and the others get 8 bits a channel.
    if (isHdr()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width_, height_, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    samplingDirty_ = true;
    ApplySampling(color_, false);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // A depth of 0 means no depth buffer, 1 to 16 gives 16-bit depth alone, and anything above
    // gives 24-bit depth with stencil. The attachment point below has to match that choice.
    if (depth_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        glRenderbufferStorage(GL_RENDERBUFFER, depth_ > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                              width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  depth_ > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depthBuffer_);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render texture {}x{}: framebuffer incomplete (0x{:x})", width_, height_, status);
        // Clears the names too, so IsCreated stays false and a later call tries again.
        ReleaseBuffers();
        return false;
    }
    return true;
}

// Also safe to call twice or before Create, as the names are zeroed and zero names are skipped.
// Without the right context the names are just dropped.
void RenderTexture::ReleaseBuffers() {
    auto& device = GraphicsDevice::Instance();
    if (!device.hasContext() || generation_ != device.generation()) {
        framebuffer_ = depthBuffer_ = color_ = 0;
        return;
    }
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (color_) glDeleteTextures(1, &color_);
    framebuffer_ = depthBuffer_ = color_ = 0;
}

uint32_t RenderTexture::NativeHandle() {
    Create();
    // Create returns early for an existing target, so filter or wrap changes made since then are
    // sent here.
    ApplySampling(color_, false);
    return color_;
}

uint32_t RenderTexture::Framebuffer() {
    Create();
    return framebuffer_;
}

std::vector<uint8_t> RenderTexture::ReadPixels() {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // On failure the caller still gets a buffer of the full size, filled with zeros.
    if (!Create()) return out;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (isHdr()) {
        // Half-float images read back as floats, clamped to bytes.
        std::vector<float> f(out.size());
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_FLOAT, f.data());
        for (size_t i = 0; i < f.size(); ++i) out[i] = ToByte(f[i]);
    } else {
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

namespace {
// The pool holds its own reference, so a texture survives after its borrower lets go. `inUse` is
// what stops it from being lent twice.
struct PoolEntry {
    Ref<RenderTexture> texture;
    bool inUse = false;
    int lastUsed = 0;
};
std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}
// The frame last passed to ReleaseUnusedTemporaries; borrowing and returning stamp entries with
// it.
int poolFrame = 0;
RenderTexture* activeTarget = nullptr;
}  // namespace

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format) {
    for (auto& e : Pool()) {
        auto& t = *e.texture;
        // Only an exact match is reused, and nothing is reset: the borrower gets the old contents
        // and sampling settings and should clear or overwrite them.
        if (!e.inUse && t.width() == width && t.height() == height && t.depth() == depth &&
            t.format() == format) {
            e.inUse = true;
            e.lastUsed = poolFrame;
            return e.texture;
        }
    }
    auto texture = Make<RenderTexture>(width, height, depth, format);
    texture->SetName("temporary");
    Pool().push_back({texture, true, poolFrame});
    return texture;
}

// Makes the entry available again without freeing it. A texture that is not in the pool is
// ignored.
void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (auto& e : Pool()) {
        if (e.texture.Get() == texture) {
            e.inUse = false;
            e.lastUsed = poolFrame;
        }
    }
}

void RenderTexture::ReleaseUnusedTemporaries(int frame) {
    poolFrame = frame;
    auto& pool = Pool();
    // An entry last used in frame 100 is kept through frame 115 and dropped at 116. Entries still
    // on loan do not expire, however old.
    std::erase_if(pool, [&](const PoolEntry& e) { return !e.inUse && frame - e.lastUsed > 15; });
}

// --- DepthTexture ------------------------------------------------------------------------

DepthTexture::~DepthTexture() {
    Free();
}

void DepthTexture::Free() {
    auto& device = GraphicsDevice::Instance();
    if (device.hasContext() && generation_ == device.generation()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
    }
    texture_ = framebuffer_ = 0;
}

bool DepthTexture::CopyFrom(RenderTexture& source) {
    // Above 16 bits the source has a 24-bit depth and stencil buffer, the format allocated below;
    // a depth blit needs both sides to match.
    if (source.depth() <= 16) return false;
    auto& device = GraphicsDevice::Instance();
    // Stale names are cleared first, so the size check below cannot take a texture from a lost
    // context for a usable one.
    if (generation_ != device.generation()) texture_ = framebuffer_ = 0;
    // This may build the source's buffers, and gives 0 when that fails.
    GLuint from = source.Framebuffer();
    if (!from) return false;
    // Storage is kept between copies and made again only on first use, after a context change or
    // when the source's size differs.
    if (!texture_ || width_ != source.width() || height_ != source.height()) {
        Free();
        generation_ = device.generation();
        width_ = source.width();
        height_ = source.height();
        // The same format as the source's depth buffer, so the copy is a plain blit.
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width_, height_, 0, GL_DEPTH_STENCIL,
                     GL_UNSIGNED_INT_24_8, nullptr);
        // Depth is sampled unfiltered, since blending neighbouring depths would invent surfaces
        // between them. These settings are fixed here; NativeHandle does not apply the filter and
        // wrap fields.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        // There is no colour attachment, so colour drawing and reading are turned off; some GL
        // versions call the framebuffer incomplete otherwise.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("depth texture {}x{}: framebuffer incomplete", width_, height_);
            Free();
            return false;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // Both rectangles have the same size, and GL accepts only nearest filtering for depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Binds the source for both reading and drawing, so that later draws go on into it and not
    // into the copy.
    glBindFramebuffer(GL_FRAMEBUFFER, from);
    return true;
}

// Never creates anything: the result is 0 until a CopyFrom has succeeded in the current context.
uint32_t DepthTexture::NativeHandle() {
    if (generation_ != GraphicsDevice::Instance().generation()) texture_ = framebuffer_ = 0;
    return texture_;
}

RenderTexture* RenderTexture::active() {
    return activeTarget;
}
// Stores a bare pointer without taking a reference, so the texture must stay alive until another
// target or null is set.
void RenderTexture::SetActive(RenderTexture* texture) {
    activeTarget = texture;
}

}  // namespace mavo
