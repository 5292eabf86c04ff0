#pragma once
// Renderers: what the pass draws. Each keeps its world bounds and matrix cached against
// its transform's world version, so an object that does not move costs no update.
//
// `sharedMaterials` are the asset materials; `material()`/`materials()` give the
// renderer's own copies, made on first request, which replace its slots from then on.
// A property block set on a renderer is copied into it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/graphics/draw_list.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"

namespace mavo {

class Camera;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].Get(); }
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    /// The renderer's own copy of the first material, made on first call.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    /// Own copies of every slot, made on first call.
    const std::vector<Ref<Material>>& materials();
    void SetMaterials(std::vector<Ref<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    int sortingOrder = 0;
    int sortingLayerID = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(std::nullptr_t) { block_.Clear(); }
    /// Copies the renderer's overrides into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !block_.empty(); }

    /// World-space bounds, refreshed when the object moved.
    const Bounds& bounds();
    /// True when some camera drew it in the last frame.
    bool isVisible() const { return visibleFrame_ + 1 >= currentFrame_; }

    /// Refreshes cached placement (once per frame) and adds this renderer's draws.
    void Collect(const Camera& camera, DrawList& list);
    /// The same for a shadow map: culled by the light's view instead of the camera's.
    void CollectForShadows(const Camera& camera, const Matrix4x4& lightViewProjection, DrawList& list);

    static const std::vector<Renderer*>& All();
    /// Advances the frame counter used by `isVisible` and per-frame work.
    static void BeginFrame();
    static int frame() { return currentFrame_; }

protected:
    /// Local bounds of what this renderer draws.
    virtual Bounds LocalBounds() const = 0;
    /// Adds draws with the renderer's world matrix; called only when visible to the camera.
    virtual void AddDraws(const Camera& camera, DrawList& list) = 0;
    /// Runs once a frame before the first camera collects (simulation, skinning).
    virtual void PrepareFrame() {}
    /// Drawn with world-space vertices (lines, particles, skinned meshes): bounds are world.
    virtual bool worldSpaceGeometry() const { return false; }

    const Matrix4x4& worldMatrix() const { return world_; }
    const PropertySheet& propertyBlock() const { return block_; }
    void AddMeshDraws(Mesh& mesh, const Matrix4x4& matrix, DrawList& list, const Camera& camera);
    void InvalidateBounds() { placedVersion_ = 0; }

private:
    void Refresh();
    std::vector<Ref<Material>> materials_;
    bool ownMaterials_ = false;
    PropertySheet block_;
    Bounds bounds_;
    Matrix4x4 world_;
    uint32_t placedVersion_ = 0;
    int preparedFrame_ = -1;
    int visibleFrame_ = -10;
    int slot_ = -1;
    static inline int currentFrame_ = 0;
};

/// Holds the mesh a mesh renderer draws.
class MeshFilter final : public Component {
public:
    Mesh* sharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Ref<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The filter's own copy of the mesh, made on first call.
    Mesh* mesh();
    void SetMesh(Ref<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    Ref<Mesh> mesh_;
    bool own_ = false;
};

class MeshRenderer final : public Renderer {
protected:
    Bounds LocalBounds() const override;
    void AddDraws(const Camera& camera, DrawList& list) override;
};

/// How many bones may move one vertex: the mesh's first weights are used, renormalised.
enum class SkinWeights { None = 0, OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

/// Draws a mesh deformed by bones: each vertex follows up to four bones by weight, with
/// bone matrices from the bones' transforms times the mesh's bind poses.
class SkinnedMeshRenderer final : public Renderer {
public:
    /// Fewer bones per vertex are cheaper; `None` and `Unlimited` use all four a mesh stores.
    SkinWeights quality = SkinWeights::FourBones;
    Mesh* sharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Ref<Mesh> mesh) {
        mesh_ = std::move(mesh);
        InvalidateBounds();
    }
    std::vector<Handle<Transform>> bones;
    Handle<Transform> rootBone;
    bool updateWhenOffscreen = true;

    /// The skinned vertices of the last frame (world space).
    Mesh* skinnedMesh() { return skinned_.Get(); }

protected:
    Bounds LocalBounds() const override;
    void AddDraws(const Camera& camera, DrawList& list) override;
    void PrepareFrame() override;
    bool worldSpaceGeometry() const override { return true; }

private:
    uint32_t BonesVersion() const;
    Ref<Mesh> mesh_;
    Ref<Mesh> skinned_;
    std::vector<Matrix4x4> palette_;
    std::vector<Vector3> positions_, normals_;
    uint32_t skinnedVersion_ = 0;
    uint32_t skinnedMeshVersion_ = 0;
};

}  // namespace mavo
