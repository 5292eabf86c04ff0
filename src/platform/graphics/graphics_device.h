#pragma once
// The GL device: state kept to skip redundant calls, drawing one queue item, full-screen
// blits, and reading pixels back for tests and screenshots. Everything here needs the
// window's (or an off-screen) GL context to be current.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/draw_list.h"
#include "platform/graphics/shader.h"
#include "platform/graphics/texture.h"

namespace mavo {

class Camera;
class GpuProgram;
class Material;

/// What a draw sees of the camera (matrices, position, time).
struct FrameConstants {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
};

class GraphicsDevice {
public:
    static GraphicsDevice& Instance();

    /// True once a context was made current (`Window` calls `Attach`).
    bool hasContext() const { return context_; }
    /// Changes with every context: GPU names made under an earlier one are forgotten, not
    /// deleted, and made again.
    uint32_t generation() const { return generation_; }
    void Attach();
    void Detach();
    const std::string& version() const { return version_; }
    const std::string& renderer() const { return renderer_; }
    const std::string& vendor() const { return vendor_; }

    /// Binds a target (null: the default framebuffer of `screenWidth` x `screenHeight`).
    void SetRenderTarget(RenderTexture* target);
    RenderTexture* renderTarget() const { return target_; }
    void SetViewport(int x, int y, int width, int height);
    void SetScissor(const Rect* rect);
    void Clear(bool color, bool depth, Color background);

    void BeginCamera(const FrameConstants& constants);
    const FrameConstants& frameConstants() const { return constants_; }
    /// Draws a queue item with the camera set by `BeginCamera`; returns draws issued.
    int Draw(const RenderQueueItem& item);
    /// Draws `source` through `material`'s pass (all passes for -1) into `destination`
    /// (null: the screen); the source is "_MainTex". A null material copies; a null source
    /// is a copy of what the current target shows, also given as "_GrabTexture".
    void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr, int pass = -1);

    /// A temporary copy of what the current target shows; release it with `ReleaseTemporary`.
    Ref<RenderTexture> Grab();
    /// The current target's pixels as RGBA8, rows top down.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);
    /// Writes RGBA8 rows (top down) as a PNG; false when the file cannot be written.
    static bool WritePng(const std::filesystem::path& path, int width, int height,
                         const std::vector<uint8_t>& rgba);

    int screenWidth = 720;
    int screenHeight = 1280;
    /// Draw calls issued since the counter was last reset (statistics overlay, tests).
    int drawCalls = 0;

    /// The shadow map lit shaders sample for the first directional light; `texture` 0 turns
    /// shadows off.
    void SetShadow(uint32_t texture, const Matrix4x4& worldToShadow, float strength, float bias);

    /// Swaps front and back face culling (drawing a mirrored view, whose winding is reversed).
    void SetInvertCulling(bool invert);
    bool invertCulling() const { return invertCulling_; }

    /// Waits until the GPU has done everything submitted (benchmarks).
    void Finish();

    /// Sets the uniforms of the lights, ambient and fog for this frame.
    void SetEnvironment(const Vector3& cameraPosition);

private:
    void ApplyState(const RenderState& state);
    /// Gives the program the environment's lights chosen for one draw (bits of candidates).
    void UploadLights(const GpuProgram& program, uint32_t lights);
    bool context_ = false;
    uint32_t generation_ = 0;
    std::string version_, renderer_, vendor_;
    RenderTexture* target_ = nullptr;
    FrameConstants constants_;
    RenderState state_;
    bool stateKnown_ = false;
    bool invertCulling_ = false;
    uint32_t program_ = 0;
    bool scissor_ = false;
    uint32_t shadowTexture_ = 0;
    Matrix4x4 shadowMatrix_;
    float shadowStrength_ = 1, shadowBias_ = 0.002f;
};

}  // namespace mavo
