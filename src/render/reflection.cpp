#include "render/reflection.h"

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
/// True while any reflection draws: a reflection never starts inside another one, so a
/// reflection camera that sees the water (or another mirror) does not recurse.
bool g_drawingReflection = false;

int EveryLayerButWater() {
    int water = LayerMask::NameToLayer("Water");
    return water < 0 ? -1 : ~static_cast<int>(1u << water);
}
}  // namespace

Matrix4x4 Reflection::ReflectionMatrix(Vector3 n, Vector3 p) {
    float d = -Vector3::Dot(n, p);
    Matrix4x4 m = Matrix4x4::identity();
    m(0, 0) = 1 - 2 * n.x * n.x;
    m(0, 1) = -2 * n.x * n.y;
    m(0, 2) = -2 * n.x * n.z;
    m(0, 3) = -2 * d * n.x;
    m(1, 0) = -2 * n.y * n.x;
    m(1, 1) = 1 - 2 * n.y * n.y;
    m(1, 2) = -2 * n.y * n.z;
    m(1, 3) = -2 * d * n.y;
    m(2, 0) = -2 * n.z * n.x;
    m(2, 1) = -2 * n.z * n.y;
    m(2, 2) = 1 - 2 * n.z * n.z;
    m(2, 3) = -2 * d * n.z;
    return m;
}

void Reflection::OnStart() {
    Camera* main = Camera::main();
    if (!RefCamera) {
        Ref<SceneObject> made = SceneObject::Create("refCamera");
        if (Transform* parent = transform().parent()) made->transform().SetParent(parent, false);
        ownCamera_ = made.Get();
        Camera& camera = made->AddComponent<Camera>();
        if (main) {
            camera.SetFieldOfView(main->fieldOfView());
            camera.nearClipPlane = main->nearClipPlane;
            camera.farClipPlane = main->farClipPlane;
            camera.clearFlags = main->clearFlags;
            camera.backgroundColor = main->backgroundColor;
            camera.orthographic = main->orthographic;
            camera.orthographicSize = main->orthographicSize;
            camera.depth = main->depth;
        }
        camera.cullingMask = m_initLayer == -1 ? EveryLayerButWater() : m_initLayer;
        RefCamera = &camera;
    }
    if (!RefMat) {
        if (Renderer* water = sceneObject().GetComponent<Renderer>()) RefMat = Ref<Material>(water->sharedMaterial());
    }
    if (!Panel) Panel = &transform();
    Camera& camera = *RefCamera;
    int width = main ? main->pixelWidth() : 256;
    int height = main ? main->pixelHeight() : 256;
    texture_ = Make<RenderTexture>(std::max(1, width), std::max(1, height), 24);
    texture_->SetName("refTexture");
    camera.targetTexture = texture_;
    // It draws on demand, for the cameras that show the water, not in the frame's pass. It is
    // a viewer too: with the water in its mask it would reflect again, which the guard stops.
    camera.SetEnabled(false);
    camera.onPreRender.Add(this, &Reflection::OnWillRenderObject);
    HookViewers();
}

void Reflection::HookViewers() {
    for (Camera* viewer : Camera::allCameras()) viewer->onPreRender.Add(this, &Reflection::OnWillRenderObject);
}

void Reflection::Update() {
    // Cameras come and go with views; each is hooked once.
    HookViewers();
    if (Input::GetKeyDown(KeyCode::A) && RefCamera) {
        Log::Info("RefCamera.cullingMask : " + std::to_string(RefCamera->cullingMask));
    }
}

void Reflection::OnWillRenderObject(Camera* viewerPtr) {
    if (!viewerPtr || !IsActiveAndEnabled()) return;
    Camera& viewer = *viewerPtr;
    Camera* camera = RefCamera.Get();
    if (!camera || !Panel || g_drawingReflection) return;
    // Only when this viewer is about to draw the water.
    Renderer* water = sceneObject().GetComponent<Renderer>();
    if (!water || !water->IsActiveAndEnabled()) return;
    if (!(viewer.cullingMask & (1 << water->layer())) || !viewer.IsVisible(water->bounds())) return;

    g_drawingReflection = true;
    Vector3 n = Panel->up();
    Vector3 p = Panel->position();
    Matrix4x4 mirror = ReflectionMatrix(n, p);
    Transform& eye = camera->transform();
    eye.SetPositionAndRotation(mirror.MultiplyPoint(viewer.transform().position()), viewer.transform().rotation());
    camera->SetFieldOfView(viewer.fieldOfView());
    camera->SetWorldToCameraMatrix(viewer.worldToCameraMatrix() * mirror);
    // The mirror reverses the winding of every triangle.
    GraphicsDevice& device = GraphicsDevice::Instance();
    device.SetInvertCulling(true);
    try {
        camera->Render();
    } catch (const std::exception& e) {
        Log::Error("reflection of \"{}\": {}", name(), e.what());
    }
    device.SetInvertCulling(false);
    g_drawingReflection = false;
    texture_->SetWrapMode(TextureWrapMode::Repeat);
    if (RefMat) RefMat->SetTexture("_RefTexture", texture_);
}

void Reflection::OnDestroy() {
    for (Camera* viewer : Camera::allCameras()) viewer->onPreRender.Remove(this, &Reflection::OnWillRenderObject);
    if (Camera* own = RefCamera.Get()) own->onPreRender.Remove(this, &Reflection::OnWillRenderObject);
    if (SceneObject* own = ownCamera_.Get()) DestroyImmediate(own);
}

}  // namespace mavo
