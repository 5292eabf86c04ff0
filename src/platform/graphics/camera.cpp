/*
 * Keeps a shared list of enabled cameras and converts points between world, viewport and screen.
 * The pixel rectangle feeds the aspect, which feeds the projection, and these are worked out
 * afresh on each call, so a new target or viewport counts at once. Conversions back to the world
 * pass from screen to viewport, then along a ray through the inverse view-projection. Drawing
 * itself is handed to the render pipeline.
 */
#include "platform/graphics/camera.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/registry.h"
#include "platform/graphics/render_pipeline.h"

namespace mavo {

namespace {
// Built on first use, so it exists before the first camera registers.
Registry<Camera>& Cameras() {
    static Registry<Camera> r;
    return r;
}
}  // namespace

void Camera::OnEnable() {
    Cameras().Add(this, slot_);
}
void Camera::OnDisable() {
    Cameras().Remove(slot_);
}
void Camera::OnDestroy() {
    Cameras().Remove(slot_);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Cameras().items();
}

// With several tagged cameras the first in registry order wins, whatever their depth.
Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

bool Camera::StackNeedsPostProcessing() const {
    if (PostProcessingActive()) return true;
    for (const auto& h : stack_) {
        Camera* c = h.Get();
        if (c && c->renderType == CameraRenderType::Overlay && c->PostProcessingActive()) return true;
    }
    return false;
}

// Clamps the edges, not the size, so a part hanging outside is cut off: x -0.25 with width 0.5 on
// 800 pixels gives x 0 and width 200.
Rect Camera::pixelRect() const {
    float w =
        targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    float h =
        targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    Rect r = rect;
    float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// At least 1, which keeps aspect() from dividing by zero on an empty viewport.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(pixelRect().width));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(pixelRect().height));
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Unit scale keeps the object's own scaling out of the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
    if (hasCustomView_) return customView_;
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).Inverse();
}

// Follows the transform even while a custom view is set.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane, farClipPlane);
}

// z is the world distance along the forward axis, not clip depth, which is what
// ViewportToWorldPoint expects back. A point 5 units straight ahead gives (0.5, 0.5, 5).
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 clip = ViewProjection() * Vector4(world.x, world.y, world.z, 1);
    float w = clip.w != 0 ? clip.w : 1e-6f;
    float depthAlong = Vector3::Dot(world - transform().position(), transform().forward());
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, depthAlong};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    return {(screen.x - r.x) / std::max(r.width, 1.0f), (screen.y - r.y) / std::max(r.height, 1.0f),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// Clip z -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
// eye.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Matrix4x4 inverse = ViewProjection().Inverse();
    float nx = viewport.x * 2 - 1, ny = viewport.y * 2 - 1;
    Vector3 nearPoint = inverse.MultiplyPoint({nx, ny, -1});
    Vector3 farPoint = inverse.MultiplyPoint({nx, ny, 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Ray ray = ViewportPointToRay(viewport);
    Vector3 forward = transform().forward();
    Vector3 eye = transform().position();
    if (orthographic) {
        // The ray starts on the near plane; move along the view axis to the asked distance.
        float along = Vector3::Dot(ray.origin - eye, forward);
        return ray.origin + forward * (viewport.z - along);
    }
    float cos = Vector3::Dot(ray.direction, forward);
    if (std::fabs(cos) < 1e-6f) return eye;
    Vector3 dir = (ray.origin - eye).Normalized();
    float c2 = Vector3::Dot(dir, forward);
    // Dividing by the cosine turns depth into length along the slanted ray: depth 10 at cosine 0.8
    // needs 12.5 units.
    return eye + dir * (viewport.z / (c2 != 0 ? c2 : cos));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

bool Camera::IsVisible(const Bounds& b) const {
    return BoundsInView(ViewProjection(), b);
}

// Comparing with w before any division also handles corners behind the eye, where w is negative.
// The test errs towards visible: a box outside the volume but not wholly beyond one plane still
// passes.
bool BoundsInView(const Matrix4x4& vp, const Bounds& b) {
    Vector3 lo = b.min(), hi = b.max();
    // A box is outside when all eight corners are beyond the same clip plane.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        Vector3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vector4 c = vp * Vector4(p.x, p.y, p.z, 1);
        if (c.x < -c.w) ++outside[0];
        if (c.x > c.w) ++outside[1];
        if (c.y < -c.w) ++outside[2];
        if (c.y > c.w) ++outside[3];
        if (c.z < -c.w) ++outside[4];
        if (c.z > c.w) ++outside[5];
    }
    for (int n : outside) {
        if (n == 8) return false;
    }
    return true;
}

void Camera::Render() {
    RenderPipeline::Instance().RenderCamera(*this);
}

}  // namespace mavo
