/*
 * Turns enabled renderers into draw list items for cameras and shadow maps. `BeginFrame` advances
 * a shared counter; the first collect after it runs a renderer's `PrepareFrame`, then each collect
 * refreshes the world matrix and bounds, culls, and adds one item per material slot. Skinned
 * meshes are posed on the CPU during that preparation, straight into world space, so they are
 * drawn with an identity matrix. Materials and meshes stay shared until someone asks for the
 * renderer's own copy.
 */
#include "platform/graphics/renderer.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/registry.h"

namespace mavo {

namespace {
Registry<Renderer>& Renderers() {
    static Registry<Renderer> r;
    return r;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // The box of the transformed box: centre moves, extents add up per axis.
    Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Absolute values give the largest reach along each world axis, whatever the rotation.
        // Extents (2, 1, 0) turned 90 degrees about z become (1, 2, 0).
        e[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                 std::fabs(m(row, 2)) * local.extents.z;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Ref<Material> Instance(const Ref<Material>& shared) {
    if (!shared) return {};
    auto copy = Material::Copy(*shared);
    copy->SetName(shared->name() + " (Instance)");
    return copy;
}
}  // namespace

void Renderer::OnEnable() {
    Renderers().Add(this, slot_);
}
void Renderer::OnDisable() {
    Renderers().Remove(slot_);
}
const std::vector<Renderer*>& Renderer::All() {
    return Renderers().items();
}
void Renderer::BeginFrame() {
    ++currentFrame_;
}

void Renderer::SetSharedMaterial(Material* material) {
    // Only slot 0 is replaced; further slots keep their materials.
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = Ref<Material>(material);
    ownMaterials_ = false;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = false;
}

const std::vector<Ref<Material>>& Renderer::materials() {
    // The first call swaps every slot for a copy, so edits to the result touch this renderer
    // alone. Later calls return the same copies until shared materials are set again.
    if (!ownMaterials_) {
        for (auto& m : materials_) m = Instance(m);
        ownMaterials_ = true;
    }
    return materials_;
}

Material* Renderer::material() {
    const auto& list = materials();
    return list.empty() ? nullptr : list[0].Get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block.sheet();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block.sheet() = block_;
}

void Renderer::Refresh() {
    // Vertices already in world space can move while the transform stands still, so this box is
    // taken again on each call instead of relying on the transform's version.
    if (worldSpaceGeometry()) {
        world_ = Matrix4x4::identity();
        bounds_ = LocalBounds();
        return;
    }
    uint32_t version = transform().WorldVersion();
    if (version == placedVersion_) return;
    placedVersion_ = version;
    world_ = transform().localToWorldMatrix();
    bounds_ = TransformBounds(LocalBounds(), world_);
}

const Bounds& Renderer::bounds() {
    Refresh();
    return bounds_;
}

void Renderer::Collect(const Camera& camera, DrawList& list) {
    // Several cameras and the shadow pass may collect the same renderer in one frame; the work is
    // done for the first one only. It must come before `Refresh`, because posing changes the
    // geometry the bounds are read from.
    if (preparedFrame_ != currentFrame_) {
        preparedFrame_ = currentFrame_;
        PrepareFrame();
    }
    Refresh();
    if (!camera.IsVisible(bounds_)) return;
    // Marked only here, so a renderer that merely casts a shadow into view does not count as
    // visible.
    visibleFrame_ = currentFrame_;
    AddDraws(camera, list);
}

// Culls against the light's view, not the camera's: something outside the picture can still throw
// a shadow into it. The camera is passed on for the sort depth.
void Renderer::CollectForShadows(const Camera& camera, const Matrix4x4& lightViewProjection, DrawList& list) {
    if (shadowCastingMode == ShadowCastingMode::Off) return;
    if (preparedFrame_ != currentFrame_) {
        preparedFrame_ = currentFrame_;
        PrepareFrame();
    }
    Refresh();
    if (!BoundsInView(lightViewProjection, bounds_)) return;
    AddDraws(camera, list);
}

void Renderer::AddMeshDraws(Mesh& mesh, const Matrix4x4& matrix, DrawList& list, const Camera& camera) {
    int submeshes = std::max(mesh.subMeshCount(), 1);
    // At least one slot, so a renderer without materials still adds an item, with a null material
    // and the Geometry queue.
    size_t slots = std::max<size_t>(materials_.size(), 1);
    // Distance along the view direction, not straight to the camera: from the origin looking along
    // (0, 0, 1), a centre at (3, 4, 10) has depth 10. All slots share it.
    float depth = Vector3::Dot(bounds_.center - camera.transform().position(), camera.transform().forward());
    for (size_t i = 0; i < slots; ++i) {
        Material* m = i < materials_.size() ? materials_[i].Get() : nullptr;
        RenderQueueItem item;
        item.material = m;
        item.mesh = &mesh;
        // Extra materials draw the last submesh again: three materials on two submeshes give 0, 1,
        // 1. With fewer materials than submeshes, the remaining submeshes get no item.
        item.submesh = std::min(static_cast<int>(i), submeshes - 1);
        item.matrix = matrix;
        // Points into this renderer, so the item is valid only while the renderer lives.
        item.properties = block_.empty() ? nullptr : &block_;
        item.queue = m ? m->renderQueue() : RenderQueue::Geometry;
        item.sortingOrder = sortingOrder;
        item.depth = depth;
        item.receiveShadows = receiveShadows;
        item.castShadows = shadowCastingMode != ShadowCastingMode::Off;
        list.Add(item);
    }
}

// --- MeshFilter, MeshRenderer ------------------------------------------------------------

Mesh* MeshFilter::mesh() {
    // The first call replaces the shared mesh with a full copy, so edits leave other users of the
    // asset alone; later calls return that copy.
    if (!own_ && mesh_) {
        auto copy = Make<Mesh>();
        const Mesh& src = *mesh_;
        copy->SetName(src.name() + " Instance");
        copy->SetVertices(src.vertices());
        copy->SetNormals(src.normals());
        copy->SetUVs(src.uv());
        copy->SetColors(src.colors());
        for (int i = 0; i < src.subMeshCount(); ++i)
            copy->SetTriangles(src.GetTriangles(i), i, src.GetTopology(i));
        copy->SetBindposes(src.bindposes());
        copy->SetBoneWeights(src.boneWeights());
        mesh_ = copy;
    }
    own_ = true;
    return mesh_.Get();
}

Bounds MeshRenderer::LocalBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter && filter->sharedMesh() ? filter->sharedMesh()->bounds() : Bounds();
}

void MeshRenderer::AddDraws(const Camera& camera, DrawList& list) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    AddMeshDraws(*filter->sharedMesh(), worldMatrix(), list, camera);
}

// --- SkinnedMeshRenderer -----------------------------------------------------------------

uint32_t SkinnedMeshRenderer::BonesVersion() const {
    // Folds the mesh, the bones and this transform into one number that changes when the pose may
    // have changed. Multiplying by 31 at each step makes bone order count, and unsigned overflow
    // simply wraps. This transform is included because vertices without usable weights follow it.
    uint32_t v = mesh_ ? mesh_->version() * 2654435761u : 0;
    for (const auto& b : bones) {
        if (Transform* t = b.Get()) v = v * 31u + t->WorldVersion();
    }
    return v + transform().WorldVersion();
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    // The posed mesh gives world-space bounds; the source mesh's bounds serve only until the first
    // pose exists.
    if (skinned_ && skinned_->vertexCount() > 0) return skinned_->bounds();
    return mesh_ ? mesh_->bounds() : Bounds();
}

void SkinnedMeshRenderer::PrepareFrame() {
    if (!mesh_) return;
    uint32_t version = BonesVersion();
    if (skinned_ && version == skinnedVersion_) return;
    skinnedVersion_ = version;
    const Mesh& src = *mesh_;
    if (!skinned_) {
        skinned_ = Make<Mesh>();
        skinned_->SetName(src.name() + " (skinned)");
        skinned_->MarkDynamic();
    }
    // A new pose changes only positions and normals, so the rest is copied again only when the
    // source mesh itself changed.
    if (skinnedMeshVersion_ != src.version()) {
        skinnedMeshVersion_ = src.version();
        skinned_->SetUVs(src.uv());
        skinned_->SetColors(src.colors());
        skinned_->SetSubMeshCount(src.subMeshCount());
        for (int i = 0; i < src.subMeshCount(); ++i)
            skinned_->SetTriangles(src.GetTriangles(i), i, src.GetTopology(i));
    }

    // Bone matrices: where each bone is now, times the inverse of where it was at bind time.
    const auto& poses = src.bindposes();
    const Matrix4x4 rootMatrix = transform().localToWorldMatrix();
    palette_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = bones[i].Get();
        // A missing bone is replaced by the renderer's own matrix, which keeps the palette aligned
        // with the bone indices in the weights.
        Matrix4x4 boneWorld = bone ? bone->localToWorldMatrix() : rootMatrix;
        // For a bone bound at x = 1 and now at x = 3, the bind pose takes a vertex at 1.5 to 0.5
        // and the bone's matrix brings it to 3.5.
        palette_[i] = i < poses.size() ? boneWorld * poses[i] : boneWorld;
    }

    const auto& verts = src.vertices();
    const auto& norms = src.normals();
    const auto& weights = src.boneWeights();
    auto& out = skinned_->EditVertices();
    auto& outNormals = skinned_->EditNormals();
    out.resize(verts.size());
    outNormals.resize(norms.size());
    const int boneCount = static_cast<int>(palette_.size());
    const int influences = quality == SkinWeights::None ? 4 : std::min(4, static_cast<int>(quality));
    for (size_t v = 0; v < verts.size(); ++v) {
        // Without weights or bones the vertex follows the renderer rigidly.
        if (v >= weights.size() || boneCount == 0) {
            out[v] = rootMatrix.MultiplyPoint3x4(verts[v]);
            if (v < norms.size()) outNormals[v] = rootMatrix.MultiplyVector(norms[v]).Normalized();
            continue;
        }
        const BoneWeight& w = weights[v];
        const int index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        Vector3 p, n;
        float total = 0;
        for (int k = 0; k < influences; ++k) {
            // Unusable influences are left out of both the sum and `total`, so an index outside
            // the palette is never read.
            if (weight[k] <= 0 || index[k] < 0 || index[k] >= boneCount) continue;
            const Matrix4x4& m = palette_[static_cast<size_t>(index[k])];
            p += m.MultiplyPoint3x4(verts[v]) * weight[k];
            if (v < norms.size()) n += m.MultiplyVector(norms[v]) * weight[k];
            total += weight[k];
        }
        if (total <= 0) {
            out[v] = rootMatrix.MultiplyPoint3x4(verts[v]);
            if (v < norms.size()) outNormals[v] = rootMatrix.MultiplyVector(norms[v]).Normalized();
        } else {
            // Divides by the weight actually used; otherwise dropped influences would pull the
            // vertex towards the world origin. Weights 0.5 and 0.3 sum to 0.8 and count as 0.625
            // and 0.375. Normals need only normalising, as their length carries nothing.
            out[v] = p * (1.0f / total);
            if (v < norms.size()) outNormals[v] = n.Normalized();
        }
    }
    skinned_->EndEdit();
}

void SkinnedMeshRenderer::AddDraws(const Camera& camera, DrawList& list) {
    if (!skinned_) return;
    AddMeshDraws(*skinned_, Matrix4x4::identity(), list, camera);
}

}  // namespace mavo
