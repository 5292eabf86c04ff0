#pragma once
// The frame's drawing, run in the frame loop's Draw phase: cameras in depth order, each
// base camera followed by its overlay stack; per camera: cull by layer mask and bounds,
// one list sorted by render queue (opaque front to back, transparent back to front), the
// passes after opaque geometry, then post-processing.
//
// The lists and sort keys are kept between frames, so a steady frame allocates nothing.

#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/camera.h"
#include "platform/graphics/draw_list.h"
#include "platform/runtime/object.h"

namespace mavo {

class Material;
struct ShadowMap;

enum class RenderPassEvent { AfterOpaque = 0, AfterTransparent = 1 };

/// What a custom pass sees while it runs.
struct RenderContext {
    Camera* camera = nullptr;
    /// The image being drawn: the camera's colour target.
    RenderTexture* colorTarget = nullptr;
    /// Draws `source` through the material's pass into `destination` (which may be the source:
    /// the pass goes through a temporary).
    void Blit(RenderTexture& source, RenderTexture& destination, Material* material, int pass) const;
};

/// A pass of a render feature: queued per camera by `Setup`, run at its event.
class RenderPass : public Object {
public:
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterOpaque;
    /// Whether to run for this camera this frame.
    virtual bool Setup(Camera& camera) { return true; }
    virtual void Execute(RenderContext& context) = 0;
};

class RenderPipeline {
public:
    static RenderPipeline& Instance();
    RenderPipeline();
    ~RenderPipeline();

    /// Hooks the pass into the frame loop's Draw phase (once).
    void Install();
    /// Draws every enabled camera; with none, clears the screen.
    void RenderFrame();
    /// Draws one camera (and, for a base camera, its stack) now.
    void RenderCamera(Camera& camera);

    void AddPass(Ref<RenderPass> pass);
    void RemovePass(RenderPass& pass);

    /// Culls and sorts for a camera without drawing (benchmarks, tests); returns the list.
    const DrawList& Prepare(Camera& camera);
    /// Indices into the prepared list in the order they are drawn.
    const std::vector<uint32_t>& DrawOrder() const { return order_; }
    /// Items drawn in the last frame.
    int lastItemCount = 0;

private:
    void DrawStack(Camera& base);
    /// Draws the depth seen from the first directional light that casts shadows, around what
    /// the camera looks at; or turns shadows off.
    void RenderShadows(Camera& camera);
    void DrawCamera(Camera& camera, RenderTexture* target, bool clear);
    void Submit(Camera& camera, bool opaque, bool transparent);
    void RunPasses(Camera& camera, RenderPassEvent event, RenderTexture* target);
    void RunPostEffects(Camera& camera, RenderTexture& image);

    DrawList list_;
    DrawList shadowList_;
    std::unique_ptr<ShadowMap> shadow_;
    Ref<DepthTexture> depth_;
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> order_;
    std::vector<Camera*> cameras_;
    std::vector<Ref<RenderPass>> passes_;
    std::vector<RenderPass*> queued_;
    int phase_ = 0;
    int frameCounter_ = 0;
    bool drawing_ = false;      // inside the frame's camera loop
    bool skipShadows_ = false;  // a camera drawn inside another keeps that one's shadow map
};

class Graphics {
public:
    /// Draws `source` through `material` into `destination` (null: the screen).
    static void Blit(Texture* source, RenderTexture* destination, Material* material = nullptr,
                     int pass = -1);
    /// Queues a mesh for the next frame's cameras (layer 0).
    static void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int layer = 0);
};

}  // namespace mavo
