/*
 * Holds mesh data on the CPU and mirrors it to OpenGL on demand. Setters change the vectors and
 * call Touch; nothing reaches the GPU until Bind, which compares versions and uploads everything
 * again when they differ. DrawSubmesh then draws from the index ranges that Bind recorded, so Bind
 * has to succeed first. The built-in quad, cube and sphere are made through the same setters.
 */
#include "platform/graphics/mesh.h"

#include <epoxy/gl.h>

#include <cmath>

#include "platform/graphics/graphics_device.h"

namespace mavo {

/// The GPU copy: one interleaved vertex buffer and all submeshes' indices in one buffer.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    // The mesh version last uploaded; Bind skips the upload while it equals the mesh's version_.
    uint32_t version = 0;
    // Buffer sizes in bytes, not in elements.
    size_t vertexCapacity = 0, indexCapacity = 0;
    std::vector<std::pair<size_t, size_t>> ranges;  // (first index, count) per submesh
    std::vector<float> scratch;
    std::vector<uint32_t> indexScratch;
    // The device generation that the GL names belong to. Names from another generation must be
    // neither used nor deleted.
    uint32_t generation = 0;

    ~GpuMesh() {
        auto& device = GraphicsDevice::Instance();
        // Without a context there is nothing to call GL on, and after a change of generation the
        // same numbers could name objects of the new context.
        if (!device.hasContext() || generation != device.generation()) return;
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ebo) glDeleteBuffers(1, &ebo);
    }
};

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

// Starts with one empty submesh, so that submesh 0 can be edited or read straight away.
Mesh::Mesh() {
    submeshes_.resize(1);
}
Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Bounds follow the new vertices here, but normals do not: call RecalculateNormals when the
    // shape has changed.
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

namespace {
// Each sub-mesh is a draw of its own; a count beyond this is a mistake, not a model.
constexpr int kMaxSubMeshes = 65536;
}  // namespace

void Mesh::SetSubMeshCount(int count) {
    if (count < 0 || count > kMaxSubMeshes)
        throw ArgumentError(fmt::format("subMeshCount {} is not within 0 to {}", count, kMaxSubMeshes));
    submeshes_.resize(static_cast<size_t>(count));
    Touch();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh, MeshTopology topology) {
    if (submesh < 0 || submesh >= kMaxSubMeshes) throw ArgumentError(fmt::format("submesh {} out of range", submesh));
    // Writing past the last submesh adds empty ones in between: setting submesh 3 on a new mesh
    // leaves 1 and 2 without indices, and DrawSubmesh skips those.
    if (static_cast<size_t>(submesh) >= submeshes_.size())
        submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = {std::move(indices), topology};
    Touch();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || static_cast<size_t>(submesh) >= submeshes_.size()) {
        throw ArgumentError(fmt::format("submesh {} out of range (mesh has {})", submesh, submeshes_.size()));
    }
    return submeshes_[static_cast<size_t>(submesh)].indices;
}

std::vector<uint32_t>& Mesh::EditIndices(int submesh) {
    // Called for its range check alone, which throws on a bad submesh. Handing out the reference
    // does not mark the mesh as changed; finish the edits with EndEdit, as BuildRibbon does.
    GetTriangles(submesh);
    return submeshes_[static_cast<size_t>(submesh)].indices;
}

MeshTopology Mesh::GetTopology(int submesh) const {
    GetTriangles(submesh);
    return submeshes_[static_cast<size_t>(submesh)].topology;
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    // Indices can be joined without an offset because all submeshes index the same vertex array.
    // Topology is not considered, so line and point indices are included too.
    for (const auto& s : submeshes_) all.insert(all.end(), s.indices.begin(), s.indices.end());
    return all;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_ = Bounds((lo + hi) * 0.5f, hi - lo);
}

// Sums the face normals at each vertex and normalizes at the end. The cross product's length is
// twice the triangle's area, so larger faces pull the result more. Vertices shared between faces
// come out smooth; a hard edge needs separate vertices.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& s : submeshes_) {
        if (s.topology != MeshTopology::Triangles) continue;
        // Writing the test as i + 2 < size leaves out an incomplete last triple and avoids
        // unsigned underflow on an empty list.
        for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
            uint32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
            // Bad indices are passed over here; Bind is the one that reports them.
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            // Clockwise front faces (left-handed): (b - a) x (c - a) points out of the front.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    for (auto& v : n) v = v.Normalized();
    normals_ = std::move(n);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bindposes_.clear();
    boneWeights_.clear();
    bounds_ = Bounds();
    Touch();
}

// Leaves the mesh's vertex array bound and its buffers up to date, or returns false when there is
// nothing to draw. Data found broken is refused without another check until version_ changes, so
// the error is thrown once per version and not on every frame.
bool Mesh::Bind() {
    if (vertices_.empty() || brokenVersion_ == version_) return false;
    if (!gpu_) gpu_ = std::make_unique<GpuMesh>();
    GpuMesh& g = *gpu_;
    if (g.generation != GraphicsDevice::Instance().generation()) {
        // The old names are dropped without deleting them, since they belong to an earlier
        // generation. Zero capacities force fresh storage below.
        g.vao = g.vbo = g.ebo = 0;
        g.version = 0;
        g.vertexCapacity = g.indexCapacity = 0;
        g.generation = GraphicsDevice::Instance().generation();
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        // The vertex array records the attribute layout and the index buffer binding, so it must
        // be bound before both. Later calls then need only the one bind in the else branch.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    } else {
        glBindVertexArray(g.vao);
    }
    if (g.version == version_) return true;

    const size_t count = vertices_.size();
    // Checked before any upload, so the GPU never gets an index from here that reads past the
    // vertex buffer.
    for (const auto& s : submeshes_) {
        for (uint32_t i : s.indices) {
            if (i >= count) {
                brokenVersion_ = version_;
                throw ContentError(
                    fmt::format("mesh \"{}\": index {} points past its {} vertices", name(), i, count));
            }
        }
    }
    g.scratch.resize(count * kFloatsPerVertex);
    for (size_t i = 0; i < count; ++i) {
        float* v = &g.scratch[i * kFloatsPerVertex];
        v[0] = vertices_[i].x, v[1] = vertices_[i].y, v[2] = vertices_[i].z;
        // Arrays shorter than the vertices are filled up with defaults: a normal towards -z, a
        // zero uv and white.
        Vector3 n = i < normals_.size() ? normals_[i] : Vector3(0, 0, -1);
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        Vector2 t = i < uv_.size() ? uv_[i] : Vector2();
        v[6] = t.x, v[7] = t.y;
        Color c = i < colors_.size() ? colors_[i] : Color::white();
        v[8] = c.r, v[9] = c.g, v[10] = c.b, v[11] = c.a;
    }
    g.indexScratch.clear();
    g.ranges.clear();
    for (const auto& s : submeshes_) {
        // Submeshes of 6 and 3 indices give the ranges (0, 6) and (6, 3) in the shared buffer.
        g.ranges.emplace_back(g.indexScratch.size(), s.indices.size());
        g.indexScratch.insert(g.indexScratch.end(), s.indices.begin(), s.indices.end());
    }
    // The array buffer binding is not part of the vertex array's state, so it has to be set again
    // here. The index buffer came along with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    size_t vbytes = g.scratch.size() * sizeof(float);
    // Storage grows but never shrinks. A vertex takes 48 bytes, so after 100 vertices (4800 bytes)
    // a mesh of 50 overwrites the first 2400 and keeps the rest unused; the ranges keep draws away
    // from stale indices.
    if (vbytes > g.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), g.scratch.data(), usage);
        g.vertexCapacity = vbytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), g.scratch.data());
    }
    size_t ibytes = g.indexScratch.size() * sizeof(uint32_t);
    if (ibytes > g.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), g.indexScratch.data(), usage);
        g.indexCapacity = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), g.indexScratch.data());
    }
    g.version = version_;
    return true;
}

// Relies on the vertex array that Bind left bound, and on the ranges from its last upload. An
// unknown submesh or an empty one draws nothing.
void Mesh::DrawSubmesh(int submesh) {
    if (!gpu_ || submesh < 0 || static_cast<size_t>(submesh) >= gpu_->ranges.size()) return;
    auto [first, count] = gpu_->ranges[static_cast<size_t>(submesh)];
    if (count == 0) return;
    GLenum mode = GL_TRIANGLES;
    switch (submeshes_[static_cast<size_t>(submesh)].topology) {
        case MeshTopology::Lines:
            mode = GL_LINES;
            break;
        case MeshTopology::Points:
            mode = GL_POINTS;
            break;
        default:
            break;
    }
    // With an index buffer bound, the last argument is a byte offset and not a pointer: first = 6
    // becomes 24.
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(uint32_t)));
}

namespace {
Ref<Mesh> MakeQuad() {
    auto m = Make<Mesh>();
    m->SetName("Quad");
    m->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Clockwise seen from the front (from -z).
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// Each face has four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal and the edges would look rounded.
Ref<Mesh> MakeCube() {
    auto m = Make<Mesh>();
    m->SetName("Cube");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& face : axes) {
        // Two axes spanning the face, ordered so the quad winds clockwise seen from outside.
        Vector3 up = std::fabs(face.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        // For the face towards -z, with up = +y, this gives right = +x, the same corner order as
        // in MakeQuad.
        Vector3 right = Vector3::Cross(face, up);
        auto base = static_cast<uint32_t>(v.size());
        Vector3 c = face * 0.5f;
        v.push_back(c - right * 0.5f - up * 0.5f);
        v.push_back(c - right * 0.5f + up * 0.5f);
        v.push_back(c + right * 0.5f + up * 0.5f);
        v.push_back(c + right * 0.5f - up * 0.5f);
        for (int i = 0; i < 4; ++i) n.push_back(face);
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(idx));
    return m;
}

Ref<Mesh> MakeSphere() {
    auto m = Make<Mesh>();
    m->SetName("Sphere");
    const int rings = 16, segments = 24;
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;
    for (int r = 0; r <= rings; ++r) {
        // Rings go from the bottom pole (phi = 0, y = -1) to the top one, and v of the uv rises
        // with them from 0 to 1.
        float phi = Mathf::PI * static_cast<float>(r) / rings;
        // The inclusive bound repeats the first column at the end, with u = 1 instead of 0, so the
        // texture does not run backwards across the seam. That makes 17 rows of 25 vertices, 425
        // in all.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * Mathf::PI * static_cast<float>(s) / segments;
            Vector3 p(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
            // p has length 1, so it serves as the normal as it is; halving it gives a sphere of
            // diameter 1, in line with the size of the cube.
            v.push_back(p * 0.5f);
            n.push_back(p);
            uv.emplace_back(static_cast<float>(s) / segments, static_cast<float>(r) / rings);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // A row holds segments + 1 = 25 vertices: for r = 1 and s = 2, a is 27 and b, straight
            // above it in the next ring, is 52.
            auto a = static_cast<uint32_t>(r * (segments + 1) + s);
            auto b = a + static_cast<uint32_t>(segments + 1);
            idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(idx));
    return m;
}
}  // namespace

// Built on the first call and shared by all callers after that, so changing the returned mesh
// changes it for everyone. The same goes for Cube and Sphere.
Mesh& Mesh::Quad() {
    static Ref<Mesh> m = MakeQuad();
    return *m;
}
Mesh& Mesh::Cube() {
    static Ref<Mesh> m = MakeCube();
    return *m;
}
Mesh& Mesh::Sphere() {
    static Ref<Mesh> m = MakeSphere();
    return *m;
}

}  // namespace mavo
