#pragma once
// `Reflection`: a planar reflection for a water object. A camera of its own draws the scene
// mirrored across the water plane into a texture the water material reads as "_RefTexture",
// just before a camera draws the water. The reflection camera never draws the water object
// itself: even when its mask includes the water's layer, a reflection does not start while
// one is being drawn.

#include "platform/engine/component.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/maths.h"

namespace mavo {

class Camera;
class Material;
class Renderer;
class SceneObject;

class Reflection final : public Behaviour {
public:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    /// Draws the reflection for `viewer` now (the water is about to be drawn by it).
    void OnWillRenderObject(Camera* viewer);
    /// The mirror matrix across the plane through `p` with normal `n`.
    static Matrix4x4 ReflectionMatrix(Vector3 n, Vector3 p);

    Handle<Transform> Panel;
    Handle<Camera> RefCamera;
    Ref<Material> RefMat;
    int m_initLayer = -1;

private:
    void HookViewers();
    Handle<SceneObject> ownCamera_;  // the reflection camera this component made
    Ref<RenderTexture> texture_;
    bool rendering_ = false;
};

}  // namespace mavo
