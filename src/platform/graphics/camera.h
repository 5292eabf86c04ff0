#pragma once
// Cameras: where the pass draws from and into. A base camera clears and draws its target
// (the screen or `targetTexture`); the overlay cameras of its stack draw over the same
// image afterwards, keeping its colour and clearing depth. Cameras draw in `depth` order.
//
// Image effects: the enabled `PostEffect` components on a camera's object run after it has
// drawn, in component order, whatever its post-processing switch says.
// Post-processing (`renderPostProcessing` on and `filterRenderPostProcessing` off) governs
// the pipeline's own passes that ask for it. A stack needs post-processing when its base
// camera or one of its overlays counts: an overlay counts only when its switch is on and the
// filter flag is clear.

#include <vector>

#include "platform/engine/component.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Material;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraRenderType { Base = 0, Overlay = 1 };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

class Camera final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Projection.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    /// Width over height of the camera's pixels (its viewport rectangle of its target).
    float aspect() const;
    /// A fixed aspect; 0 follows the target.
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    // What and where.
    float depth = 0;
    int cullingMask = -1;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = {0.19f, 0.30f, 0.47f, 0};
    /// Normalised viewport rectangle.
    Rect rect = {0, 0, 1, 1};
    Ref<RenderTexture> targetTexture;
    bool allowHDR = true;
    bool allowMSAA = false;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    bool useOcclusionCulling = true;

    // The stack.
    CameraRenderType renderType = CameraRenderType::Base;
    std::vector<Handle<Camera>>& cameraStack() { return stack_; }
    const std::vector<Handle<Camera>>& cameraStack() const { return stack_; }
    bool renderPostProcessing = false;
    bool filterRenderPostProcessing = false;
    /// The layers whose post-processing volumes this camera blends.
    int volumeLayerMask = 1;
    /// Post-processing runs for this camera.
    bool PostProcessingActive() const { return renderPostProcessing && !filterRenderPostProcessing; }
    /// Whether the stack of this base camera needs post-processing at all.
    bool StackNeedsPostProcessing() const;

    // Matrices and conversions.
    Matrix4x4 worldToCameraMatrix() const;
    /// Replaces the view made from the transform (a mirrored view, say) until reset.
    void SetWorldToCameraMatrix(const Matrix4x4& view) { customView_ = view; hasCustomView_ = true; }
    void ResetWorldToCameraMatrix() { hasCustomView_ = false; }
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
    /// Size in pixels of the camera's viewport on its target (the screen when none).
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    /// `z` of the point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    /// Whether a world box lies at least partly inside the view volume.
    bool IsVisible(const Bounds& worldBounds) const;

    /// Draws this camera now, outside the frame's pass (render on demand).
    void Render();

    /// Raised before and after the camera draws.
    Callback<void(Camera*)> onPreRender;
    Callback<void(Camera*)> onPostRender;

    /// The enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

private:
    float fieldOfView_ = 60.0f;
    float aspect_ = 0;
    Matrix4x4 customView_;
    bool hasCustomView_ = false;
    std::vector<Handle<Camera>> stack_;
    int slot_ = -1;
};

/// Whether a world box lies at least partly inside the clip volume of a view-projection.
bool BoundsInView(const Matrix4x4& viewProjection, const Bounds& worldBounds);

/// A full-screen effect on a camera's image: reads `source`, writes `destination` (the
/// next image of the chain, or the camera's output).
class PostEffect : public Behaviour {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace mavo
