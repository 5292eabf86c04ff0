#pragma once
// Meshes: vertex streams, submeshes of 32-bit indices, bounds, and for skinning the bind
// poses and per-vertex bone weights. A mesh made or changed at run time uploads itself
// again the next time it is drawn.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/content/asset.h"
#include "platform/runtime/maths.h"

namespace mavo {

struct BoneWeight {
    int boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    friend bool operator==(const BoneWeight&, const BoneWeight&) = default;
};

enum class MeshTopology { Triangles = 0, Lines = 3, Points = 5 };

struct GpuMesh;

class Mesh final : public Asset {
public:
    Mesh();
    ~Mesh() override;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    /// Indices of one submesh; each must be below the vertex count (checked at upload).
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0,
                      MeshTopology topology = MeshTopology::Triangles);
    void SetIndices(std::vector<uint32_t> indices, MeshTopology topology, int submesh = 0) {
        SetTriangles(std::move(indices), submesh, topology);
    }
    const std::vector<uint32_t>& GetTriangles(int submesh = 0) const;
    MeshTopology GetTopology(int submesh = 0) const;
    /// All submeshes' indices in order.
    std::vector<uint32_t> triangles() const;

    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> poses) { bindposes_ = std::move(poses); }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights) { boneWeights_ = std::move(weights); }

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();
    /// Keeps a vertex buffer meant to change every frame.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    // In-place editing for meshes rebuilt every frame (keeps the vectors' memory); call
    // `EndEdit` afterwards.
    std::vector<Vector3>& EditVertices() { return vertices_; }
    std::vector<Vector3>& EditNormals() { return normals_; }
    std::vector<Vector2>& EditUVs() { return uv_; }
    std::vector<Color>& EditColors() { return colors_; }
    std::vector<uint32_t>& EditIndices(int submesh = 0);
    void EndEdit(bool recalculateBounds = true) {
        if (recalculateBounds) RecalculateBounds();
        Touch();
    }

    /// Bumped on every change; the GPU copy follows it.
    uint32_t version() const { return version_; }

    /// Uploads if needed and binds the vertex array; returns false for an empty mesh.
    /// Throws `ContentError` naming the mesh when an index points past the vertices; the
    /// mesh then draws nothing (and says nothing more) until it is changed.
    bool Bind();
    /// Draws one submesh of the bound mesh.
    void DrawSubmesh(int submesh);

    // Built-in shapes, made once.
    static Mesh& Quad();    // 1x1 in the xy plane facing -z
    static Mesh& Cube();    // 1x1x1
    static Mesh& Sphere();  // diameter 1

private:
    struct Submesh {
        std::vector<uint32_t> indices;
        MeshTopology topology = MeshTopology::Triangles;
    };
    void Touch() { ++version_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Submesh> submeshes_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<BoneWeight> boneWeights_;
    Bounds bounds_;
    bool dynamic_ = false;
    uint32_t version_ = 1;
    uint32_t brokenVersion_ = 0;
    std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace mavo
